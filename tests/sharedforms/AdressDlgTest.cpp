// The address editor: the lines shown in the text box, the lines stored on
// OK, the typing limit, and Cancel, through a scripted user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <cstring>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "sharedforms/AdressDlg.h"
#include "support/UiScript.h"

namespace {

// Builds an address from at most five lines; TAdress counts from 1, so lines[0] goes to a[1].
// Starting from zeros gives the unused bytes a known value for the byte comparison.
TAdress Lines(const std::vector<std::string>& lines) {
  TAdress a{};
  for (std::size_t i = 0; i < lines.size(); ++i) a[static_cast<int>(i) + 1] = lines[i];
  return a;
}

// Every byte, so that a stray length or text byte past a line shows.
void ExpectSameBytes(const TAdress& got, const TAdress& want) {
  // The text comparison comes first to name the line that differs, which the byte comparison alone
  // wouldn't tell.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(got[i].str(), want[i].str()) << "line " << i;
  EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0);
}

TEST(AdressText, LinesOfTheTextBox) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string text;
  };
  const Case cases[] = {
      {"trailing empty lines are not shown", {"Box 5", "7"}, "Box 5\n7"},
      {"an empty line between stays", {"Box 5", "", "7"}, "Box 5\n\n7"},
      {"all five", {"a", "b", "c", "d", "e"}, "a\nb\nc\nd\ne"},
      {"blank lines are not empty", {"a", " "}, "a\n "},
      {"empty address, empty box", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AdressToText(Lines(c.lines)), c.text);
    TAdress back;
    // The pattern makes any byte that AdressFromText leaves unwritten show up in the byte
    // comparison.
    std::memset(static_cast<void*>(&back), 0x5A, sizeof back);
    AdressFromText(c.text, back);
    ExpectSameBytes(back, Lines(c.lines));
  }
}

TEST(AdressText, StoringCutsSplitsAndZeroFills) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  };
  const std::string thirty = "123456789012345678901234567890";
  const Case cases[] = {
      {"CR LF breaks", "Box 5\r\n7\r\n", {"Box 5", "7"}},
      {"seven lines keep the first five", "1\n2\n3\n4\n5\n6\n7", {"1", "2", "3", "4", "5"}},
      {"a long line is cut to 22", thirty + "\nx", {thirty.substr(0, 22), "x"}},
      {"trailing breaks", "a\n\n\n\n\n\n\n", {"a"}},
      {"only breaks", "\n\n", {}},
      {"leading empty line stays", "\nb", {"", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TAdress got;
    std::memset(static_cast<void*>(&got), 0xFF, sizeof got);
    AdressFromText(c.text, got);
    ExpectSameBytes(got, Lines(c.lines));
  }
}

// A dialog step that checks what the box shows and then runs act on it.
std::function<void(QDialog&)> OnMemo(const QString& shown, std::function<void(TadressDlg&)> act) {
  // Captures copies, because the step runs after OnMemo has returned and its parameters are gone.
  return [shown, act](QDialog& d) {
    auto* dlg = qobject_cast<TadressDlg*>(&d);
    ASSERT_NE(dlg, nullptr);
    // adressDlg points to the dialog while it is open and must be null again once EditAdress has
    // returned.
    EXPECT_EQ(adressDlg, dlg);
    EXPECT_EQ(dlg->adressMemo->toPlainText(), shown);
    act(*dlg);
  };
}

TEST(AdressDialog, OkStoresTheEditedLinesAndCancelKeepsTheAddress) {
  const TAdress start = Lines({"Box 5", "7"});
  struct Case {
    const char* what;
    std::function<void(TadressDlg&)> act;
    std::vector<std::string> result;
  };
  // BitBtn1 stores the text and BitBtn2 doesn't. W gives the expected Swedish text in the encoding
  // that the address holds.
  const Case cases[] = {
      {"OK without a change", [](TadressDlg& d) { uiscript::Click(d, "BitBtn1"); }, {"Box 5", "7"}},
      {"OK after editing",
       [](TadressDlg& d) {
         // The final break adds no line, and the double space in the third line is kept.
         uiscript::Type(d, "adressMemo", "Storgatan 1\n\n123 45  Göteborg\n");
         uiscript::Click(d, "BitBtn1");
       },
       {"Storgatan 1", "", W("123 45  Göteborg")}},
      {"typed quotes are made plain",
       [](TadressDlg& d) {
         uiscript::Type(d, "adressMemo", "c/o „Ek”\nSödra vägen");
         uiscript::Click(d, "BitBtn1");
       },
       {"c/o \"Ek\"", W("Södra vägen")}},
      {"Cancel after editing",
       [](TadressDlg& d) {
         uiscript::Type(d, "adressMemo", "helt annat");
         uiscript::Click(d, "BitBtn2");
       },
       {"Box 5", "7"}},
      {"Esc after editing",
       [](TadressDlg& d) {
         uiscript::Type(d, "adressMemo", "helt annat");
         // Esc in a QDialog ends in reject, so calling it directly stands for the key.
         d.reject();
       },
       {"Box 5", "7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TAdress a = start;
    {
      UiScript script;
      // With Reject, a dialog that a step leaves open is closed without storing, so a click that
      // doesn't work can't pass for OK.
      script.dialog("TadressDlg", OnMemo("Box 5\n7", c.act), UiScript::IfOpen::Reject);
      EditAdress(nullptr, a);
      script.finish();
    }
    ExpectSameBytes(a, Lines(c.result));
    EXPECT_EQ(adressDlg, nullptr);
  }
}

// Typing stops at 114 characters, a break counting as one; five full lines
// of 22 fit.
TEST(AdressDialog, TypingStopsAtTheLimit) {
  const std::string line(22, 'x');
  TAdress a{};
  UiScript script;
  script.dialog("TadressDlg", OnMemo("", [&](TadressDlg& d) {
    TLimitedMemo* memo = d.adressMemo;
    // Five lines of 22 and four breaks are 5 * 22 + 4 = 114 characters. The fifth Return would be
    // number 115 and is refused, as are the three y.
    for (int i = 0; i < 5; ++i) {
      QTest::keyClicks(memo, QString::fromStdString(line));
      QTest::keyClick(memo, Qt::Key_Return);
    }
    QTest::keyClicks(memo, "yyy");
    EXPECT_EQ(memo->toPlainText().size(), 114);
    // A selection replaced by as many characters fits.
    QTextCursor cur = memo->textCursor();
    cur.movePosition(QTextCursor::Start);
    cur.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 2);
    memo->setTextCursor(cur);
    // The first key removes the two selected characters and leaves 113 in the box, so the second
    // key still fits.
    QTest::keyClicks(memo, "ab");
    // Paste is cut to the room left.
    memo->moveCursor(QTextCursor::End);
    // Two deletions leave room for two characters, so only PA of PASTE goes in and the fifth line
    // becomes 20 x followed by PA.
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QApplication::clipboard()->setText("PASTE");
    memo->paste();
    EXPECT_EQ(memo->toPlainText().size(), 114);
    uiscript::Click(d, "BitBtn1");
  }));
  EditAdress(nullptr, a);
  script.finish();
  EXPECT_EQ(a[1].str(), "ab" + line.substr(2));
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(a[i].str(), line) << "line " << i;
  EXPECT_EQ(a[5].str(), line.substr(0, 20) + "PA");
}

// The text filled in at the start is never cut, even a full address.
TEST(AdressDialog, FullAddressShowsWhole) {
  const std::string line(22, 'z');
  TAdress a = Lines({line, line, line, line, line});
  const TAdress before = a;
  UiScript script;
  script.dialog("TadressDlg", [&](QDialog& d) {
    auto& dlg = static_cast<TadressDlg&>(d);
    EXPECT_EQ(dlg.adressMemo->toPlainText().size(), 114);
    dlg.adressMemo->moveCursor(QTextCursor::End);
    QTest::keyClicks(dlg.adressMemo, "q");  // refused: the box is full
    EXPECT_EQ(dlg.adressMemo->toPlainText().size(), 114);
  });  // left open: the script confirms it
  // The script's confirmation stores the text, so the byte comparison also proves that the refused
  // q changed nothing.
  EditAdress(nullptr, a);
  script.finish();
  ExpectSameBytes(a, before);
}

}  // namespace
