// The individual entry grid as a user meets it: masked cells typed digit
// by digit, the badge keys, a refused OK, editors opened and left, the
// class editor's length and the columns at the default size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest/QTest>
#include <cstring>
#include <memory>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXMisc.h"
#include "clubforms/QxAnmForm1.h"
#include "platform/CodePage.h"
#include "sharedforms/FormScaling.h"
#include "support/UiScript.h"

using namespace anmgrid;

namespace {

class AnmGridDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(static_cast<void*>(&Buf::AnmRec), 0, sizeof Buf::AnmRec);
    for (int i = 0; i <= 18; ++i) Buf::InfoRec.anmFormData1[i] = static_cast<std::int8_t>(i);
    AnmRec& a = Buf::AnmRec;
    a.avge = 100;
    a.avgu = 50;
    a.avgo = 80;
    a.efaktor = "*1.5";
    a.mtabell = 12;
  }
  void TearDown() override { FormScale = 100; }

  static persanmRec& Entry(int slot, const char* last = "Berg") {
    persanmRec& e = Buf::AnmRec.persAnm[slot];
    e.prec = static_cast<std::int16_t>(slot);
    e.lastname = last;
    e.firstname = "Anna";
    e.klass = "H21";
    return e;
  }
  std::unique_ptr<TanmDlg1> Open() {
    auto dlg = std::make_unique<TanmDlg1>(nullptr);
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    dlg->StringGrid1->setFocus();
    return dlg;
  }
  static int Col(TanmDlg1& dlg, int id) { return dlg.rules().ColumnOfId(id); }
  static QString Shown(TanmDlg1& dlg, int slot, int id) { return dlg.StringGrid1->item(slot - 1, Col(dlg, id))->text(); }
  // Opens the cell's editor; nullptr when the cell has none.
  static QLineEdit* OpenCell(TanmDlg1& dlg, int slot, int col) {
    if (!(dlg.StringGrid1->item(slot - 1, col)->flags() & Qt::ItemIsEditable)) return nullptr;
    dlg.StringGrid1->setCurrentCell(slot - 1, col);
    dlg.StringGrid1->editItem(dlg.StringGrid1->item(slot - 1, col));
    return dlg.OpenEditor();
  }
  // Types into the cell from its first place, as a user who selected it all.
  static void TypeInCell(TanmDlg1& dlg, int slot, int id, const char* keys) {
    QLineEdit* editor = OpenCell(dlg, slot, Col(dlg, id));
    ASSERT_NE(editor, nullptr) << id;
    editor->selectAll();
    QTest::keyClicks(editor, keys);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  UiScript script_;
};

TEST_F(AnmGridDialog, DigitsTypedIntoMaskedCellsTakeTheirPlaces) {
  struct Case {
    int id;
    const char* typed;
    std::int64_t stored;
  };
  const Case cases[] = {
      {kStid, "1030", 630},      {kStid, "5", 300},         {kLtid, "04530", 2730},
      {kLtid, "12000", 7200},    {kSegrtid, "06000", 3600}, {kPlac, "-5", -5},
      {kPlac, "12", 12},         {kPlac, "-1234", -123},    {kNstart, "12345", 1234},
      {kBansize, "123456", 12345},
  };
  for (const Case& c : cases) {
    SetUp();
    Entry(1);
    auto dlg = Open();
    TypeInCell(*dlg, 1, c.id, c.typed);
    int row = 0, col = 0;
    ASSERT_TRUE(dlg->rules().AnmGridToRec(row, col)) << c.typed;
    const persanmRec& e = Buf::AnmRec.persAnm[1];
    const std::int64_t stored = c.id == kStid      ? e.stid
                                : c.id == kLtid    ? e.ltid
                                : c.id == kSegrtid ? e.segrtid
                                : c.id == kPlac    ? e.plats
                                : c.id == kNstart  ? e.startande
                                                   : static_cast<std::int64_t>(e.bansize);
    EXPECT_EQ(stored, c.stored) << c.id << " " << c.typed;
    dlg->reject();
  }
}

TEST_F(AnmGridDialog, SpaceAndDeleteChangeTheBadgeOfTheCurrentRowOnly) {
  for (int s = 1; s <= kMaxSlot; ++s) Entry(s).mark = 2;  // " S": every badge text starts with a blank
  auto dlg = Open();
  const int col = Col(*dlg, kMark);
  for (int slot : {1, 2, 200}) {
    dlg->StringGrid1->setCurrentCell(slot - 1, col);
    QTest::keyClick(dlg->StringGrid1, Qt::Key_Space);
    EXPECT_EQ(dlg->StringGrid1->currentRow(), slot - 1) << "the cursor stays";
    for (int s = 1; s <= kMaxSlot; ++s)
      ASSERT_EQ(+Buf::AnmRec.persAnm[s].mark, s == slot ? 3 : 2) << "Space in row " << slot << ", row " << s;
    EXPECT_EQ(Shown(*dlg, slot, kMark), " G");
    QTest::keyClick(dlg->StringGrid1, Qt::Key_Delete);
    EXPECT_EQ(+Buf::AnmRec.persAnm[slot].mark, 0);
    EXPECT_EQ(Shown(*dlg, slot, kMark), "  ");
    Buf::AnmRec.persAnm[slot].mark = 2;
    dlg->RefreshCells();
  }
  // A held key changes the badge once.
  dlg->StringGrid1->setCurrentCell(4, col);
  QTest::sendKeyEvent(QTest::Press, dlg->StringGrid1, Qt::Key_Space, ' ', Qt::NoModifier);
  QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ", true);
  QApplication::sendEvent(dlg->StringGrid1, &repeat);
  QTest::sendKeyEvent(QTest::Release, dlg->StringGrid1, Qt::Key_Space, ' ', Qt::NoModifier);
  EXPECT_EQ(+Buf::AnmRec.persAnm[5].mark, 3);
}

TEST_F(AnmGridDialog, ARefusedCellKeepsWhatWasTypedUntilItIsMended) {
  Entry(1).avgift = 80;
  Entry(2, "Ek");
  auto dlg = Open();
  TypeInCell(*dlg, 1, kAvg, "abc");
  TypeInCell(*dlg, 2, kLtid, "04530");
  const std::size_t beeps = script_.beeps().size();
  for (int attempt = 1; attempt <= 2; ++attempt) {
    dlg->BitBtn1Click();
    EXPECT_TRUE(dlg->isVisible()) << attempt;
    EXPECT_EQ(script_.beeps().size(), beeps + static_cast<std::size_t>(attempt));
    QLineEdit* editor = dlg->OpenEditor();
    ASSERT_NE(editor, nullptr) << attempt;
    EXPECT_EQ(editor->text(), "abc") << attempt;
    EXPECT_EQ(dlg->StringGrid1->currentRow(), 0);
    EXPECT_EQ(dlg->StringGrid1->currentColumn(), Col(*dlg, kAvg));
    EXPECT_TRUE(editor->hasFocus()) << attempt;
    EXPECT_EQ(dlg->Panel(4), QString::fromUtf8("fel i inmatningen, avgift (kronor, t.ex. 12,50)"));
    EXPECT_DOUBLE_EQ(Buf::AnmRec.persAnm[1].avgift, 80) << attempt;
  }
  EXPECT_EQ(+Buf::AnmRec.persAnm[2].ltid, 2730) << "read before the refusal";
  QLineEdit* editor = dlg->OpenEditor();
  editor->selectAll();
  QTest::keyClicks(editor, "12,50");
  dlg->BitBtn1Click();
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_DOUBLE_EQ(Buf::AnmRec.persAnm[1].avgift, 12.5);
}

TEST_F(AnmGridDialog, EditorsOpenedAndLeftChangeNothing) {
  persanmRec& e = Entry(1);
  e.avgift = 80.5;
  e.eavgift = 40;
  e.eavgflag = 1;
  e.avgflag = 2;
  e.logi[2] = 1;
  e.stid = 630;
  e.plats = -5;
  e.startande = 31;
  e.ltid = 3754;
  e.segrtid = 3600;
  e.mark = 2;
  e.bansize = 8000;
  e.kmtid = 469;
  Entry(2, "Ek").eavgift = 0;  // a late fee cell of 0.00 must not become a late entry
  const auto before = std::make_unique<persAnmArr>(Buf::AnmRec.persAnm);
  auto dlg = Open();
  int opened = 0;
  for (int slot : {1, 2}) {
    for (int c = 1; c < kColumns; ++c) {
      const QString shown = dlg->StringGrid1->item(slot - 1, c)->text();
      QLineEdit* editor = OpenCell(*dlg, slot, c);
      if (!editor) continue;
      ++opened;
      QTest::keyClick(editor, Qt::Key_Return);
      QCoreApplication::processEvents();
      EXPECT_EQ(dlg->StringGrid1->item(slot - 1, c)->text(), shown) << "column " << c;
    }
  }
  EXPECT_GE(opened, 2 * 12);
  EXPECT_EQ(Shown(*dlg, 1, kStid), "010:30");
  ASSERT_NE(OpenCell(*dlg, 2, Col(*dlg, kEavg)), nullptr);
  dlg->BitBtn1Click();  // with the late fee's editor still open
  ASSERT_FALSE(dlg->isVisible());
  EXPECT_EQ(std::memcmp(&Buf::AnmRec.persAnm, before.get(), sizeof(persAnmArr)), 0);
  const auto* a = reinterpret_cast<const unsigned char*>(&Buf::AnmRec.persAnm);
  const auto* b = reinterpret_cast<const unsigned char*>(before.get());
  for (std::size_t i = 0; i < sizeof(persAnmArr); ++i)
    if (a[i] != b[i]) ADD_FAILURE() << "byte " << i << " of slot " << i / sizeof(persanmRec) << " at " << i % sizeof(persanmRec) << ": " << +a[i] << " was " << +b[i];
}

TEST_F(AnmGridDialog, TypingZeroOrEmptyingTheLateFeeGivesTheClassLateFee) {
  for (const char* typed : {"0", ""}) {
    SetUp();
    Entry(1).avgift = 80.5;
    auto dlg = Open();
    QLineEdit* editor = OpenCell(*dlg, 1, Col(*dlg, kEavg));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    if (*typed) QTest::keyClicks(editor, typed);
    else QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    std::uint8_t cat = 0;
    const double late = CalcEntryFee(Buf::AnmRec, 'E', "H21", "H21", cat) - 80.5;
    ASSERT_GT(late, 0);
    EXPECT_DOUBLE_EQ(Buf::AnmRec.persAnm[1].eavgift, late) << "typed: '" << typed << "'";
    EXPECT_EQ(+Buf::AnmRec.persAnm[1].eavgflag, 1);
    dlg->reject();
  }
}

TEST_F(AnmGridDialog, TheClassEditorTakesNoMoreThanTheClassKeeps) {
  Entry(1);
  auto dlg = Open();
  QLineEdit* editor = OpenCell(*dlg, 1, Col(*dlg, kKlass));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->maxLength(), 8);
  editor->selectAll();
  QTest::keyClicks(editor, QString::fromUtf8("Öppen-lång"));
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(Buf::AnmRec.persAnm[1].klass.str(), W("ÖPPEN-LÅ"));
}

TEST_F(AnmGridDialog, AtTheDefaultSizeEveryColumnShowsAndTheFirstTwoStay) {
  Entry(1);
  auto dlg = Open();
  TEntryGrid& grid = *dlg->StringGrid1;
  // The dialog asks for the width of all its columns, as far as the screen
  // allows (the offscreen test screen is narrower than a desktop's) ...
  const QMargins m = dlg->layout()->contentsMargins();
  const int needed = grid.FullWidth() + m.left() + m.right();
  EXPECT_EQ(dlg->width(), std::min(std::max(needed, 900), dlg->screen()->availableGeometry().width()));
  // ... and that width shows every column, unscrolled.
  dlg->resize(std::max(needed, dlg->width()), dlg->height());
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
  for (int id : {kMark, kBansize, kKmtid}) {
    const int c = Col(*dlg, id);
    EXPECT_LE(grid.columnViewportPosition(c) + grid.columnWidth(c), grid.viewport()->width()) << id;
  }
  // The width rule: letters "X" of the grid's font, the one-letter columns
  // included.
  const QFontMetrics fm(grid.font());
  EXPECT_EQ(grid.columnWidth(Col(*dlg, kLogi1)), std::max(fm.horizontalAdvance("XX"), grid.LetterColumnWidth(0, "1")));
  EXPECT_EQ(grid.columnWidth(Col(*dlg, kLastname)), fm.horizontalAdvance(QString(19, 'X')));
  EXPECT_LE(grid.horizontalHeader()->minimumSectionSize(), fm.horizontalAdvance("XX"));
  // Every hint shows whole: on one line, or wrapped in a panel tall enough.
  QLabel& panel = *dlg->StatusBar1[4];
  for (int c = 1; c < kColumns; ++c) {
    if (!OpenCell(*dlg, 1, c)) continue;
    if (panel.wordWrap()) {
      EXPECT_LE(panel.heightForWidth(panel.width()), panel.height()) << c;
    } else {
      EXPECT_LE(panel.fontMetrics().horizontalAdvance(panel.text()), panel.contentsRect().width()) << c;
    }
  }

  // Narrowed, the grid scrolls sideways under the row numbers and "+".
  dlg->resize(400, dlg->height());
  QCoreApplication::processEvents();
  grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
  QTableView* fixed = grid.FixedView();
  ASSERT_NE(fixed, nullptr);
  EXPECT_TRUE(fixed->isVisible());
  EXPECT_EQ(fixed->width(), grid.columnWidth(0) + grid.columnWidth(1));
  EXPECT_FALSE(fixed->isColumnHidden(1));
  EXPECT_TRUE(fixed->isColumnHidden(2));
  EXPECT_EQ(fixed->model()->data(fixed->model()->index(0, 1)).toString(), "+");
  // The "+" cell is edited where it can be seen, and moving back to a
  // scrolled column brings it out from under the fixed ones.
  QLineEdit* editor = OpenCell(*dlg, 1, 1);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(fixed->isAncestorOf(editor));
  QTest::keyClicks(editor, "-");
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(+Buf::AnmRec.persAnm[1].prec, 0);
  grid.setCurrentCell(0, Col(*dlg, kKlass));
  EXPECT_GE(grid.columnViewportPosition(Col(*dlg, kKlass)), fixed->width());
}

}  // namespace
