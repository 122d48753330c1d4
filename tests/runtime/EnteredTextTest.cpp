// New text loses the twelve codes that the OEM repair would take for letters.
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "runtime/ESmall.h"
#include "runtime/EnteredText.h"

namespace {

TEST(EnteredText, ReplacesTheTwelveCodes) {
  struct Case { std::string in, want; };
  const Case cases[] = {
      {"\x91" "a\x92", "'a'"},
      {"\x84" "citat\x94", "\"citat\""},
      {"a\x82 b", "a, b"},
      {"\x86 1900", "+ 1900"},
      {"Brand\x99", "BrandTM"},
      {"\x8A" "ko\x9A" "ka \x8E" "agreb", "\x8A" "ko" "ska Zagreb"},  // Š (8A) is kept
      {"a\x81\x8F\x90z", "az"},
      {W("Åsa Öberg, Västerås – 50 €"), W("Åsa Öberg, Västerås – 50 €")},
      {"", ""},
  };
  for (const Case& c : cases) {
    const std::string got = CleanEnteredText(c.in);
    EXPECT_EQ(got, c.want);
    // What the repair then does to it: nothing.
    EXPECT_EQ(OemToAnsiStr(got), got);
  }
  EXPECT_EQ(CleanEnteredText(QString::fromUtf8("”Åke” ’s")), W("\"Åke\" 's"));
}

}  // namespace
