// The text helpers: padding, numbers, case, names, the OEM repair, HTML,
// the giro check, Ventura text and the two stacks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/CodePage.h"
#include "runtime/ESmall.h"
#include "support/UiScript.h"

namespace {

TEST(ESmall, PaddingAndTrimming) {
  struct Case { std::string got, want; };
  const Case cases[] = {
      {PadRightCh("abcdef", '*', 3), "abcdef"},  // never cut
      {PadRightCh("ab", '*', 5), "ab***"},
      {PadRight("", 3), "   "},
      {PadLeftCh("7", '0', 3), "007"},
      {PadLeftCh("1234", '0', 3), "1234"},
      {PadLeftCh("x", ' ', -4), "x"},
      {CharStr(3, '-'), "---"},
      {CharStr(0, '-'), ""},
      {CharStr(-2, '-'), ""},
      {TrimRightStr("a  "), "a"},
      {TrimRightStr("   "), " "},  // a text of blanks keeps one
      {TrimRightStr(""), ""},
      {TrimRightStr(" a b "), " a b"},
      {RemoveSpaces(" a b  c "), "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  // Capacity 255.
  EXPECT_EQ(PadRightCh("", '.', 400).size(), 255u);
  EXPECT_EQ(PadLeftCh("abc", '.', 300).size(), 255u);
  EXPECT_EQ(PadLeftCh("abc", '.', 300), std::string(255, '.'));
  EXPECT_EQ(CharStr(1000, 'x').size(), 255u);
}

TEST(ESmall, NumbersFollowTheSignRule) {
  struct Case { std::string got, want; };
  const Case cases[] = {
      {IntToStrW(-5, 4), "-  5"},
      {IntToStrZ(-5, 4), "-005"},
      {IntToStrZ(-123, 2), "-123"},  // no fill: the sign goes in front
      {IntToStrZ(-123, 3), "-123"},
      {IntToStrZ(-123, 4), "-123"},  // the one fill character becomes the sign
      {IntToStrZ(7, 3), "007"},
      {IntToStrW(0, 0), "0"},
      {IntToStrW(-5, 1), "-5"},
      {IntToStrW(12345, 2), "12345"},
      {IntToStrW(42, 6), "    42"},
      {IntToStrW(INT32_MIN, 0), "-2147483648"},
      {IntToStrW(std::numeric_limits<std::int64_t>::min(), 0), "-9223372036854775808"},
      {IntToStrW(1, 40), std::string(32, ' ')},  // cut at 32
      {RealToStr2(12.5, 0), "12.50"},
      {RealToStr2(-5, 7), "-  5.00"},
      {RealToStr2(-0.001, 0), "-0.00"},  // the test is on the value
      {RealToStrZ2(-0.001, 6), "-00.00"},
      {RealToStr2(-0.0, 5), " 0.00"},
      {RealToStrZ2(3.14159, 7), "0003.14"},
      {RealToStrZ0(2.5, 3), "002"},    // halves to even
      {RealToStrZ0(3.5, 3), "004"},
      {RealToStrZ0(-2.5, 3), "-02"},
      {RealToStrZ0(0.4, 0), "0"},
      {RealToStr2(0.125, 0), "0.12"},  // exact half of the binary value
      {RealToStr2(1e300, 0).substr(0, 4), "1000"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(RealToStr2(1e300, 0).size(), 32u);
  EXPECT_LE(RealToStr2(std::nan(""), 0).size(), 32u);
  EXPECT_LE(RealToStrZ0(-INFINITY, 10).size(), 32u);
}

TEST(ESmall, NumbersIgnoreTheUsersLocale) {
  // QApplication took the locale from the environment; force a decimal comma.
  const char* old = std::setlocale(LC_ALL, nullptr);
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "sv_SE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    GTEST_SKIP() << "no decimal-comma locale: the set-up could not generate sv_SE.UTF-8 here";
  EXPECT_EQ(RealToStr2(1234.5, 0), "1234.50");
  EXPECT_EQ(IntToStrW(1234567, 0), "1234567");
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(ESmall, CaseTables) {
  struct Case { const char* utf8In; const char* utf8Up; const char* utf8Low; };
  const Case cases[] = {
      {"åäö éü ñ ç", "ÅÄÖ ÉÜ Ñ Ç", "åäö éü ñ ç"},
      {"àáâ èêë ìíîï òóô ùúû ÿ", "AAA EEE IIII OOO UUU Y", "aaa eee iiii ooo uuu y"},
      {"æ Æ", "Æ Æ", "æ æ"},
      // Unchanged both ways: ã ð õ ø ý þ, and capitals outside the table.
      {"ãðõøýþ", "ãðõøýþ", "ãðõøýþ"},
      {"ÀÈØ", "ÀÈØ", "ÀÈØ"},
      {"Abc-XYZ 09", "ABC-XYZ 09", "abc-xyz 09"},
  };
  for (const Case& c : cases) {
    const std::string in = W(c.utf8In);
    EXPECT_EQ(platform::W1252ToUtf8(UpperStr(in)), c.utf8Up) << c.utf8In;
    EXPECT_EQ(platform::W1252ToUtf8(LowerStr(UpperStr(in))), c.utf8Low) << c.utf8In;
  }
  // Every byte outside the table maps to itself (signed char indexing).
  for (int b = 128; b < 256; ++b) {
    const char c = static_cast<char>(b);
    if (b < 0xE0 && b != 0xC4 && b != 0xC5 && b != 0xC6 && b != 0xC7 && b != 0xC9 &&
        b != 0xD1 && b != 0xD6 && b != 0xDC) {
      EXPECT_EQ(UpCaseSw(c), c) << b;
      EXPECT_EQ(LowCaseSw(c), c) << b;
    }
  }
}

TEST(ESmall, ProperCaseOfNames) {
  struct Case { const char* in; const char* want; };
  const Case cases[] = {
      {"anna-lena", "Anna-Lena"},
      {"o'brien", "O'brien"},  // the apostrophe is no separator
      {"van der berg", "Van Der Berg"},
      {"3b", "3b"},
      {"ANDERSSON, KARL-ERIK", "Andersson, Karl-Erik"},
      {"  östen  ÅBERG", "  Östen  Åberg"},
      {"a.b/c", "A.B/C"},
      {"", ""},
      {"-- ,", "-- ,"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::W1252ToUtf8(ProperStr(W(c.in))), c.want) << c.in;
}

TEST(ESmall, OemRepairOnlyWhenAnOemLetterIsPresent) {
  struct Case { std::string in, want; };
  const Case cases[] = {
      {"K\x84rr", "K\xE4rr"},                        // OEM ä
      {"\x8F" "sa \x99rn \x90lise", "\xC5sa \xD6rn \xC9lise"},
      {"K\xE4rr", "K\xE4rr"},                        // already Windows-1252
      {"", ""},
      // With an OEM letter the whole text is taken as OEM: a Windows-1252 ä
      // (E4 = OEM õ) is converted too.
      {"\x84\xE4", "\xE4\xF5"},
      // Only the twelve letters start the repair; OEM ü alone (81) does.
      {"M\x81ller", "M\xFCller"},
      {"\x80\x83\x85", "\x80\x83\x85"},
  };
  for (const Case& c : cases) EXPECT_EQ(OemToAnsiStr(c.in), c.want);
  EXPECT_EQ(OemToAnsiStr("\x84" + std::string(2000, 'a')).size(), 1024u);
  EXPECT_EQ(OemToAnsiStr(std::string(2000, 'a')).size(), 2000u);
  EXPECT_EQ(AnsiToOemStr("K\xE4rr"), "K\xE4rr");
}

TEST(ESmall, HtmlEntities) {
  struct Case { std::string in, want; };
  const Case cases[] = {
      {W("Åsa Öberg"), "&Aring;sa &Ouml;berg"},
      {W("äåæéöü ÄÆÉÜ"), "&auml;&aring;&aelig;&eacute;&ouml;&uuml; &Auml;&AElig;&Eacute;&Uuml;"},
      {"a<b>&\"c\"", "a&lt;b&gt;&amp;&quot;c&quot;"},
      {"\x80 \xF8", "\x80 \xF8"},  // other bytes kept
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlEntities(c.in), c.want);
  const std::string longText = std::string(250, 'x') + W("ö") + "y";
  EXPECT_EQ(HtmlEntities(longText), std::string(250, 'x'));  // no "&ouml" half
  EXPECT_EQ(HtmlEntities(std::string(300, 'x')).size(), 255u);
}

TEST(ESmall, Mod10Check) {
  struct Case { const char* in; bool valid; };
  const Case cases[] = {
      {"", true}, {"abc", true}, {"18", true}, {"19", false},
      {"0", true}, {"5", false},
      {"79927398713", true}, {"79927398710", false},  // the common Luhn example
      {"1234-5674", true}, {"123 45 67-4", true},     // separators skipped
      {"59", true},                                   // 5*2=10 -> 1, +9
  };
  for (const Case& c : cases) EXPECT_EQ(Mod10Check(c.in), c.valid) << c.in;
}

TEST(ESmall, VenturaChar) {
  struct Case { unsigned char b; std::string want; };
  const Case cases[] = {
      {13, "<R>\r\n"}, {10, ""}, {'<', "<<"}, {'>', ">>"}, {255, "\r\n\r\n"},
      {132, "<132>"}, {129, "<129>"}, {154, "<154>"}, {'a', "a"}, {131, "\x83"},
  };
  for (const Case& c : cases) EXPECT_EQ(VenturaChar(c.b), c.want) << int(c.b);
}

TEST(ESmall, StrToVentura) {
  std::string first = "old", second = "old";
  struct Case { std::string in, first, second; };
  const Case cases[] = {
      {"a<b", "a<<b", ""},
      {std::string(31, '-'), "", ""},         // a rule line is left out
      {std::string(30, '-'), std::string(30, '-'), ""},
      {"a\r\nb", "a<R>\r\nb", ""},
      // The first paragraph break becomes one blank line without "<R>".
      {"a\r\n\r\nb", "a\r\n\r\nb", ""},
      // "<<<<" shrinks to "<" (the clean-up is deliberate).
      {"<<", "<", ""},
      {"x>>y", "x>y", ""},
      {"\x84", "<132>", ""},
  };
  for (const Case& c : cases) {
    StrToVentura(c.in, first, second);
    EXPECT_EQ(first, c.first) << c.in;
    EXPECT_EQ(second, c.second) << c.in;
  }
  // Long texts overflow into the second half.
  std::string longText;
  for (int i = 0; i < 25; ++i) longText += "abcdefghi ";
  StrToVentura(longText, first, second);
  EXPECT_EQ(first, longText.substr(0, 200));
  EXPECT_EQ(second, longText.substr(200));
  // Both halves full: the rest is dropped and the second half says so.
  std::string marks = "ab";
  for (int i = 0; i < 40; ++i) marks += "\x84";  // 5 characters each
  marks += std::string(199, 'x') + "\x84\x84";
  StrToVentura(marks, first, second);
  std::string wantFirst = "ab";
  for (int i = 0; i < 40; ++i) wantFirst += "<132>";
  EXPECT_EQ(first, wantFirst);
  EXPECT_EQ(second, std::string(199, 'x') + "<132> TAPPADE TECKEN!!!");
}

TEST(ESmall, WindowStackSurvivesOverflowAndUnderflow) {
  ResetWinHandles();
  QWidget a, b;
  EXPECT_EQ(TopWinHandle(), nullptr);
  PopWinHandle();  // at depth 0: stays 0
  EXPECT_EQ(WinHandleDepth(), 0);
  PushWinHandle(&a);
  EXPECT_EQ(TopWinHandle(), &a);
  for (int i = 0; i < 40; ++i) PushWinHandle(&b);
  EXPECT_EQ(TopWinHandle(), nullptr);  // deeper than 33: only counted
  for (int i = 0; i < 40; ++i) PopWinHandle();
  EXPECT_EQ(TopWinHandle(), &a);
  for (int i = 0; i < 5; ++i) PopWinHandle();
  EXPECT_EQ(WinHandleDepth(), 0);
  PushWinHandle(&b);
  EXPECT_EQ(TopWinHandle(), &b);
  {
    auto gone = std::make_unique<QWidget>();
    PushWinHandle(gone.get());
  }
  EXPECT_EQ(TopWinHandle(), nullptr);  // a freed window reads as none
  ResetWinHandles();
  EXPECT_EQ(WinHandleDepth(), 0);
}

TEST(ESmall, CursorStackRestoresTheSavedCursor) {
  ASSERT_EQ(ScreenCursor(), kNoScreenCursor);
  PushCursor();
  SetScreenCursor(Qt::WaitCursor);
  PushCursor();
  SetScreenCursor(Qt::BusyCursor);
  PopCursor();
  EXPECT_EQ(ScreenCursor(), Qt::WaitCursor);
  PopCursor();
  EXPECT_EQ(ScreenCursor(), kNoScreenCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  PopCursor();  // at depth 0
  EXPECT_EQ(CursorDepth(), 0);
  for (int i = 0; i < 40; ++i) PushCursor();
  SetScreenCursor(Qt::WaitCursor);
  for (int i = 0; i < 45; ++i) PopCursor();
  EXPECT_EQ(CursorDepth(), 0);
  EXPECT_EQ(ScreenCursor(), kNoScreenCursor);
}

TEST(ESmall, ErrorBeepIs440HzFor100ms) {
  UiScript script;
  ErrorBeep();
  ASSERT_EQ(script.beeps().size(), 1u);
  EXPECT_EQ(script.beeps()[0], std::make_pair(440, 100));
}

TEST(ESmall, GetLongDialog) {
  struct Case { const char* typed; bool confirm; std::int32_t want; };
  const Case cases[] = {
      {"123", true, 123},
      {"-42", true, -42},
      {" 7 ", true, 7},
      {"12ab", true, 10001},  // not a whole number: the default
      {"", true, 10001},
      {"555", false, 10001},  // Esc: the default
  };
  for (const Case& c : cases) {
    UiScript script;
    QString prompt, shown;
    int maxLength = 0;
    auto act = [&](QDialog& d) {
      prompt = d.findChild<QLabel*>("101")->text();
      auto* edit = d.findChild<QLineEdit*>("102");
      shown = edit->text();
      maxLength = edit->maxLength();
      edit->setText(QString::fromUtf8(c.typed));
      if (c.confirm) emit edit->returnPressed();  // Enter confirms
    };
    if (c.confirm) script.dialog("DLG_GETLONG", act, UiScript::IfOpen::Reject);
    else script.cancelDialog("DLG_GETLONG", act);
    EXPECT_EQ(GetLong(nullptr, 10001, W("Ange år:")), c.want) << c.typed;
    EXPECT_EQ(prompt, QString::fromUtf8("Ange år:"));
    EXPECT_EQ(shown, "10001");
    EXPECT_EQ(maxLength, 5);
    script.finish();
  }
  UiScript script;
  QString prompt;
  script.cancelDialog("DLG_GETLONG", [&](QDialog& d) { prompt = d.findChild<QLabel*>("101")->text(); });
  EXPECT_EQ(GetLong(nullptr, 5, ""), 5);
  EXPECT_EQ(prompt, "Ange ett tal:");
}

}  // namespace
