// The code-page tables, cross-checked byte for byte against glibc's iconv.
#include <gtest/gtest.h>
#include <iconv.h>

#include <QString>
#include <optional>
#include <string>

#include "platform/CodePage.h"

namespace {

// Converts with iconv; nullopt when iconv has no mapping or the code page.
std::optional<std::string> Iconv(const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(in.size() * 4 + 4, '\0');
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1)) return std::nullopt;
  out.resize(out.size() - dstLeft);
  return out;
}

std::optional<std::string> IconvAny(const char* to1, const char* to2, const char* from1,
                                    const char* from2, const std::string& in) {
  for (const char* to : {to1, to2})
    for (const char* from : {from1, from2}) {
      iconv_t cd = iconv_open(to, from);
      if (cd == reinterpret_cast<iconv_t>(-1)) continue;
      iconv_close(cd);
      return Iconv(to, from, in);
    }
  ADD_FAILURE() << "iconv knows neither " << from1 << " nor " << from2;
  return std::nullopt;
}

std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

TEST(CodePage, W1252MatchesIconvForEveryDefinedByte) {
  int checked = 0;
  for (int b = 0; b < 256; ++b) {
    const auto ref = IconvAny("UTF-8", "UTF-8", "WINDOWS-1252", "CP1252", Byte(b));
    if (!ref) {
      // Only the five undefined codes lack a mapping; they stand for C1
      // controls of the same value.
      EXPECT_TRUE(b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) << b;
      EXPECT_EQ(platform::W1252ToUnicode(static_cast<unsigned char>(b)), char32_t(b));
      continue;
    }
    ++checked;
    EXPECT_EQ(platform::W1252ToUtf8(Byte(b)), *ref) << "byte " << b;
    EXPECT_EQ(platform::Utf8ToW1252(*ref), Byte(b)) << "byte " << b;
  }
  EXPECT_GE(checked, 251);
}

TEST(CodePage, Cp850MatchesIconvForEveryByte) {
  for (int b = 0; b < 256; ++b) {
    const auto utf8 = IconvAny("UTF-8", "UTF-8", "CP850", "IBM850", Byte(b));
    ASSERT_TRUE(utf8) << b;
    const auto w1252 = IconvAny("WINDOWS-1252", "CP1252", "CP850", "IBM850", Byte(b));
    if (w1252) {
      // Letters and signs both pages have convert exactly, both ways.
      EXPECT_EQ(platform::Cp850ToW1252(Byte(b)), *w1252) << "byte " << b;
      EXPECT_EQ(platform::W1252ToCp850(*w1252), Byte(b)) << "byte " << b;
    } else {
      // Line drawing and the like have no Windows-1252 code: a plain stand-in.
      const std::string got = platform::Cp850ToW1252(Byte(b));
      ASSERT_EQ(got.size(), 1u);
      EXPECT_NE(std::string("-|+#i_?").find(got[0]), std::string::npos) << "byte " << b;
    }
  }
}

TEST(CodePage, SwedishTextsAcrossTheEdges) {
  const std::string w1252 = "\xC5\xC4\xD6\xE5\xE4\xF6 \x80 \x96";  // ÅÄÖåäö € –
  const std::string utf8 = "ÅÄÖåäö € –";
  EXPECT_EQ(platform::W1252ToUtf8(w1252), utf8);
  EXPECT_EQ(platform::Utf8ToW1252(utf8), w1252);
  EXPECT_EQ(platform::W1252ToQString(w1252), QString::fromUtf8(utf8.c_str()));
  EXPECT_EQ(platform::QStringToW1252(QString::fromUtf8(utf8.c_str())), w1252);
  EXPECT_EQ(W("Söndag  ").size(), 8u);
  // OEM ä å ö Å Ä Ö as code page 850 bytes.
  EXPECT_EQ(platform::Cp850ToW1252("\x84\x86\x94\x8F\x8E\x99"), "\xE4\xE5\xF6\xC5\xC4\xD6");
}

TEST(CodePage, CharactersWithoutACodeBecomeQuestionMarks) {
  struct Case { const char* utf8; std::string w1252; };
  const Case cases[] = {
      {"Ł", "?"},                 // a letter outside the page
      {"a😀b", "a?b"},            // outside the basic plane: one mark
      {"\xFF" "x", "?x"},         // a malformed byte
      {"\xE2\x82", "??"},         // a sequence cut short
      {"\xC0\xAF", "??"},         // an overlong '/' is not a slash
  };
  for (const Case& c : cases) EXPECT_EQ(platform::Utf8ToW1252(c.utf8), c.w1252) << c.utf8;
  EXPECT_EQ(platform::QStringToW1252(QString::fromUtf8("a😀b")), "a?b");
  EXPECT_EQ(platform::W1252ToCp850("\x80"), "?");  // no euro sign in code page 850
}

}  // namespace
