// Numbered messages: the table, the boxes of the classes and ErrorMsg.
#include <gtest/gtest.h>
#include <string>

#include "platform/CodePage.h"
#include "runtime/EMsg.h"
#include "runtime/OvkTypes.h"
#include "support/UiScript.h"

namespace {

TEST(MsgText, TableTextsPrefixesAndDefaults) {
  struct Case {
    int number;
    const char* utf8;
  };
  // The number in the fallback texts is right-aligned to six places, so 7 gets five blanks, while
  // 1000000 needs seven places and is not cut. The pairs 9499 and 9500, 10499 and 10500 mark the
  // limits of the range that answers with "Btree:" texts.
  const Case cases[] = {
      {0, "Inget fel!"},
      {4, "För många öppna filer"},
      {99, "."},
      {162, "Hårdvarufel"},
      {324, "Datafiler saknas/ ej i aktuellt bibliotek"},
      {504, "Befintliga datafiler kommer att förstöras. OK?"},
      {513, " kopierad till "},
      {518, "Kan ej \"Rename\" fil "},
      {522, "Kan ej bygga ytterligare index om inte \"TzBas\" vald!"},
      {9500, "Btree: IOresult=  0"},
      {10000, "Btree: GetPageStack: Storleken av @ är mindre än MaxHeight"},
      {10150, "Btree: Ogiltigt \"opening mode\""},
      {10412, "Btree: Reorg: Dataposten större än 65535"},
      {10130, "Btree: errornr= 10130"},
      {9501, "Btree: errornr=  9501"},
      {10499, "Btree: errornr= 10499"},
      {7, "Okänt nummer i msgtextanrop=     7"},
      {10500, "Okänt nummer i msgtextanrop= 10500"},
      {9499, "Okänt nummer i msgtextanrop=  9499"},
      {-16, "Okänt nummer i msgtextanrop=   -16"},
      {1000000, "Okänt nummer i msgtextanrop=1000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(MsgText(c.number), W(c.utf8)) << c.number;
}

TEST(MsgText, ExactlyTheListedNumbersHaveTextsOfTheirOwn) {
  int own = 0;
  for (int n = -100; n <= 11000; ++n) {
    const std::string text = MsgText(n);
    // No text may be longer than 100 bytes, the fallbacks included.
    ASSERT_LE(text.size(), 100u);
    // A number counts as having its own text when the result starts with neither of the two
    // fallback wordings.
    const bool fallback = text.rfind(W("Okänt nummer"), 0) == 0 || text.rfind("Btree: errornr=", 0) == 0;
    if (!fallback) ++own;
  }
  // The total catches an entry lost or added by mistake, so it has to follow when the table is
  // changed on purpose.
  EXPECT_EQ(own, 280);
  for (int n : {-15, -1, 6, 8, 12, 15, 17, 200, 216, 251, 287, 301, 379, 401, 546, 990, 995, 9906, 10004})
    EXPECT_EQ(MsgText(n).find(W("Okänt")), std::string::npos) << n;
}

TEST(ShowMsg, EachClassReturnsThePressedButton) {
  struct Case {
    int number;
    int answer;
    int expected;
    const char* title;
  };
  const Case cases[] = {
      {101, idYes, idYes, "??"},   {101, idNo, idNo, "??"},       {150, 0, 0, "??"},
      {201, idOk, idOk, "info"},   {301, idAbort, idAbort, "error"}, {399, idIgnore, idIgnore, "error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    UiScript script;
    script.boxWithText("Radera?", c.answer, c.title);
    EXPECT_EQ(ShowMsg(c.number, "Radera?"), c.expected);
    script.finish();
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].number, c.number);
  }
}

TEST(ShowMsg, ClassZeroGoesToTheMessageLine) {
  UiScript script;  // no box may appear
  MyMsg = "gammalt";
  // Both 16 and the negative -5 replace the text in MyMsg and return 1 without asking the user
  // anything.
  EXPECT_EQ(ShowMsg(16, "nytt meddelande"), 1);
  EXPECT_EQ(MyMsg.str(), "nytt meddelande");
  EXPECT_EQ(ShowMsg(-5, "negativt"), 1);
  EXPECT_EQ(MyMsg.str(), "negativt");
  EXPECT_TRUE(script.boxes().empty());
}

TEST(ShowMsg, TextsAreCutAt160) {
  // The limit holds for both ways out: of 200 characters, 160 reach the box and 160 reach MyMsg.
  UiScript script;
  script.anyBox(idOk);
  ShowMsg(201, std::string(200, 'x'));
  ASSERT_EQ(script.boxes().size(), 1u);
  EXPECT_EQ(script.boxes()[0].text, QString(160, QLatin1Char('x')));
  ShowMsg(1, std::string(200, 'y'));
  EXPECT_EQ(MyMsg.str(), std::string(160, 'y'));
}

TEST(ShowMsg, OnlyTheOemVariantRepairsOemLetters) {
  const std::string oem = "Fr\x94ken";  // 94 is the OEM code of ö
  UiScript script;
  script.anyBox(idOk).anyBox(idOk);
  ShowMsgOem(201, oem);
  // Without the repair, byte 94 is read as Windows-1252, where it is a closing quotation mark and
  // not ö.
  ShowMsg(201, oem);
  ASSERT_EQ(script.boxes().size(), 2u);
  EXPECT_EQ(script.boxes()[0].text, QString::fromUtf8("Fröken"));
  EXPECT_EQ(script.boxes()[1].text, platform::W1252ToQString(oem));
  // Windows-1252 text without the six OEM codes is shown as it is.
  ShowMsgOem(16, W("Åsa Öberg"));
  EXPECT_EQ(MyMsg.str(), W("Åsa Öberg"));
}

TEST(ErrorMsg, StatusNumbersAndAnswers) {
  struct Case {
    int number;
    int answer;         // -1: no box expected
    const char* before; // the caller's text in MyMsg
    const char* after;  // MyMsg afterwards (UTF-8)
    bool result;
  };
  // Numbers below 100 open no box: 7 puts a fixed text in MyMsg, 34 empties it and 16 leaves the
  // caller's text. The boxes leave MyMsg alone and differ in what counts as a refusal: a question
  // is true only for Yes, an error false only for Abort.
  const Case cases[] = {
      {7, -1, "x", "Datafiler saknas/ ej i aktuellt bibliotek", true},
      {31, -1, "x", "Filerna öppna....", true},
      {33, -1, "x", "Filerna stängda..", true},
      {36, -1, "x", "Printerutskriften klar..!", true},
      {39, -1, "x", "Databas ej vald/ datafiler saknas!", true},
      {34, -1, "x", "", true},
      {16, -1, "callerns text", "callerns text", true},
      {101, idYes, "Radera?", "Radera?", true},
      {101, idNo, "Radera?", "Radera?", false},
      {101, 0, "Radera?", "Radera?", false},  // no answer is never Yes
      {201, idOk, "Klart", "Klart", true},
      {301, idAbort, "Fel", "Fel", false},
      {301, idRetry, "Fel", "Fel", true},
      {301, idIgnore, "Fel", "Fel", true},
  };
  for (const Case& c : cases) {
    // Puts number and answer into one figure, so that cases sharing a number can be told apart in
    // a failure: 7 without a box gives 7 * 10 - 1 = 69.
    SCOPED_TRACE(c.number * 10 + c.answer);
    UiScript script;
    // An answer of 0 still expects a box, one left without a button; only -1 means that none may
    // appear.
    if (c.answer >= 0) script.anyBox(c.answer);
    MyMsg = W(c.before);
    EXPECT_EQ(ErrorMsg(c.number), c.result);
    EXPECT_EQ(MyMsg.str(), W(c.after));
    script.finish();
    EXPECT_EQ(script.boxes().size(), c.answer >= 0 ? 1u : 0u);
  }
}

TEST(ErrorMsg, DestructiveQuestionPreparedByNumber) {
  UiScript script;
  script.box(504, idYes).box(504, idNo);
  // The wording comes from message 504 through MyMsg, while the 101 passed to ErrorMsg makes it a
  // Yes/No question. MyMsg is set once for both calls because a question does not change it.
  MyMsg = MsgText(504);
  EXPECT_TRUE(ErrorMsg(101));
  EXPECT_FALSE(ErrorMsg(101));
  EXPECT_EQ(script.boxes()[0].title, QStringLiteral("??"));
}

TEST(TopMostMessageBox, FlagsChooseButtonsAndIcon) {
  UiScript script;
  script.anyBox(idNo);
  // The text goes in as Windows-1252 and must reach the box as Unicode. The two flags are combined
  // in one value and have to be separated into buttons and icon.
  EXPECT_EQ(TopMostMessageBox(W("Fråga"), "titel", mbYesNo | mbIconQuestion), idNo);
  ASSERT_EQ(script.boxes().size(), 1u);
  EXPECT_EQ(script.boxes()[0].buttons, platform::BoxButtons::YesNo);
  EXPECT_EQ(script.boxes()[0].icon, platform::BoxIcon::Question);
  EXPECT_EQ(script.boxes()[0].text, QString::fromUtf8("Fråga"));
  EXPECT_EQ(script.boxes()[0].title, QStringLiteral("titel"));
}

}  // namespace
