// The edit-mask notation of the grid's column table, translated for a Qt
// line edit, and what a user typing digits into such an edit leaves as the
// cell's text.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QtTest/QTest>

#include "clubforms/EditMask.h"

namespace {

TEST(EditMask, TranslatesTheNotation) {
  struct Case {
    const char* mask;
    const char* qt;
    bool keep;
  };
  const Case cases[] = {
      {"000:00;1; ", "000:00; ", true},   {"00:00;1; ", "00:00; ", true},
      {"#000;0; ", "#000; ", false},      {"0000;0; ", "0000; ", false},
      {"00000;0; ", "00000; ", false},    {"99-0", "00-0;_", true},          // defaults: keep, "_"
      {">LL<l<>c;1;*", ">aa<a!x;*", true}, {"\\0A\\;0/_a;0;_", "\\0n\\;0- n;_", false},
      {"!X9;1;_", "\\X0;_", true},  // "X" is a literal here, "!" has no counterpart
  };
  for (const Case& c : cases) {
    const TEditMask m = TranslateEditMask(c.mask);
    EXPECT_EQ(m.qtMask, c.qt) << c.mask;
    EXPECT_EQ(m.keepLiterals, c.keep) << c.mask;
  }
  EXPECT_TRUE(TranslateEditMask("").empty());
  EXPECT_TRUE(TranslateEditMask(";1; ").empty());
}

TEST(EditMask, TextsThatFitTheMask) {
  const TEditMask time = TranslateEditMask("000:00;1; ");
  const TEditMask plac = TranslateEditMask("#000;0; ");
  EXPECT_TRUE(TextFitsMask(time, "045:30"));
  EXPECT_TRUE(TextFitsMask(time, "060"));
  EXPECT_TRUE(TextFitsMask(time, ""));
  EXPECT_FALSE(TextFitsMask(time, "1000:00")) << "too long";
  EXPECT_FALSE(TextFitsMask(time, "45:30")) << "the colon would move";
  EXPECT_FALSE(TextFitsMask(time, "-05:00"));
  EXPECT_TRUE(TextFitsMask(plac, "-5"));
  EXPECT_TRUE(TextFitsMask(plac, "9999"));
  EXPECT_FALSE(TextFitsMask(plac, "-1000"));
  EXPECT_FALSE(TextFitsMask(plac, "5-"));
  EXPECT_FALSE(TextFitsMask(plac, "12.5"));
  EXPECT_TRUE(TextFitsMask(TEditMask{}, "anything"));
}

// Digits typed from the start of an edit, as a user types them.
TEST(EditMask, TypedDigitsTakeTheirPlaces) {
  struct Case {
    const char* mask;
    const char* typed;
    const char* text;
  };
  const Case cases[] = {
      {"000:00;1; ", "04530", "045:30"}, {"000:00;1; ", "4530", "453:0"},
      {"000:00;1; ", "12000", "120:00"}, {"000:00;1; ", "0603099", "060:30"},
      {"000:00;1; ", "ab", ":"},         {"000:00;1; ", "45:30", "45:30"},  // ":" jumps to the seconds         {"00:00;1; ", "1030", "10:30"},
      {"00:00;1; ", "5", "5:"},          {"#000;0; ", "-5", "-5"},
      {"#000;0; ", "12", "12"},          {"#000;0; ", "-1234", "-123"},
      {"#000;0; ", "x1", "1"},           {"0000;0; ", "12345", "1234"},
      {"00000;0; ", "123456", "12345"},  {"00-00;0;_", "1234", "1234"},  // the literal is not kept
  };
  for (const Case& c : cases) {
    QLineEdit edit;
    const TEditMask m = TranslateEditMask(c.mask);
    ApplyEditMask(edit, m);
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, c.typed);
    EXPECT_EQ(MaskedText(edit, m).toStdString(), c.text) << c.mask << " " << c.typed;
    // Left-out digits never hold the editor open.
    EXPECT_TRUE(edit.hasAcceptableInput()) << c.mask << " " << c.typed;
  }
}

}  // namespace
