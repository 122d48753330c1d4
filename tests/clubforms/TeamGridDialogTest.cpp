// The team entry grid as a user meets it: a refused OK, editors opened and
// left, the team text's length, and the texts and columns at the default
// size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>
#include <cstring>

#include "clubdata/QXBuffers.h"
#include "clubforms/qxlagform1.h"
#include "platform/CodePage.h"
#include "sharedforms/PanelBar.h"
#include "support/UiScript.h"

namespace {

class TeamGridDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(static_cast<void*>(&Buf::LagRec), 0, sizeof Buf::LagRec);
    for (int i = 0; i <= 8; ++i) Buf::InfoRec.anmFormData2[i] = static_cast<std::int8_t>(i);
    laganmRec& t = Buf::LagRec.L[1];
    t.count = 1;
    t.text = "Stafettlaget";
    t.fee = 300;
    t.plac = -11;
    t.nstart = 31;
    t.ltid = 5730;
    t.segrartid = 5400;
  }
  std::unique_ptr<TlagAnmDlg1> Open() {
    auto dlg = std::make_unique<TlagAnmDlg1>(nullptr);
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    QCoreApplication::processEvents();
    return dlg;
  }
  static QLineEdit* OpenCell(TlagAnmDlg1& dlg, int row, int col) {
    if (dlg.StringGrid1->openEditor && dlg.StringGrid1->currentRow() == row - 1 &&
        dlg.StringGrid1->currentColumn() == col)
      return qobject_cast<QLineEdit*>(dlg.StringGrid1->openEditor.data());  // open already
    dlg.StringGrid1->setCurrentCell(row - 1, col);
    dlg.StringGrid1->editItem(dlg.StringGrid1->item(row - 1, col));
    return qobject_cast<QLineEdit*>(dlg.StringGrid1->openEditor.data());
  }
  static void TypeInCell(TlagAnmDlg1& dlg, int row, int col, const char* keys) {
    QLineEdit* editor = OpenCell(dlg, row, col);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, keys);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  UiScript script_;
};

TEST_F(TeamGridDialog, ARefusedFeeKeepsWhatWasTypedUntilItIsMended) {
  auto dlg = Open();
  TypeInCell(*dlg, 1, 3, "abc");
  for (int attempt = 1; attempt <= 2; ++attempt) {
    dlg->BitBtn1Click();
    EXPECT_TRUE(dlg->isVisible()) << attempt;
    auto* editor = qobject_cast<QLineEdit*>(dlg->StringGrid1->openEditor.data());
    ASSERT_NE(editor, nullptr) << attempt;
    EXPECT_EQ(editor->text(), "abc") << attempt;
    EXPECT_TRUE(editor->hasFocus()) << attempt;
    EXPECT_EQ(dlg->StatusText(4), W("fel i inmatningen, avgift (kronor, t.ex. 12,50)")) << attempt;
    EXPECT_DOUBLE_EQ(Buf::LagRec.L[1].fee, 300) << attempt;
  }
  auto* editor = qobject_cast<QLineEdit*>(dlg->StringGrid1->openEditor.data());
  editor->selectAll();
  QTest::keyClicks(editor, "12,50");
  dlg->BitBtn1Click();
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_DOUBLE_EQ(Buf::LagRec.L[1].fee, 12.5);
}

TEST_F(TeamGridDialog, EditorsOpenedAndLeftChangeNothing) {
  const LagRec before = Buf::LagRec;
  auto dlg = Open();
  for (int c = 1; c < TLagGridModel::kCols; ++c) {
    const QString shown = dlg->StringGrid1->item(0, c)->text();
    QLineEdit* editor = OpenCell(*dlg, 1, c);
    ASSERT_NE(editor, nullptr) << c;
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg->StringGrid1->item(0, c)->text(), shown) << c;
  }
  dlg->BitBtn1Click();
  ASSERT_FALSE(dlg->isVisible());
  EXPECT_EQ(std::memcmp(&Buf::LagRec, &before, sizeof before), 0);
}

TEST_F(TeamGridDialog, TheTeamTextTakesNoMoreThanTheRecordKeeps) {
  auto dlg = Open();
  QLineEdit* editor = OpenCell(*dlg, 2, 2);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->maxLength(), 30);
  QTest::keyClicks(editor, "Lag ");
  editor->insert(QString::fromUtf8("från Östra Göinge, långa laget"));
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(Buf::LagRec.L[2].text.str(), W("Lag från Östra Göinge, långa l"));
  EXPECT_EQ(+Buf::LagRec.L[2].count, 1);
}

// A name typed into an empty row stays in its cell when Return closes the
// editor, and the row keeps it.
TEST_F(TeamGridDialog, ATypedTeamNameShowsInItsCellAfterReturn) {
  for (const char* typed : {"Stafettlag 2", "Skogsmården H21"}) {
    auto dlg = Open();
    QLineEdit* editor = OpenCell(*dlg, 2, 2);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QString::fromUtf8(typed));
    EXPECT_EQ(editor->text(), QString::fromUtf8(typed));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg->StringGrid1->item(1, 2)->text(), QString::fromUtf8(typed));
    EXPECT_EQ(dlg->StringGrid1->item(1, 1)->text(), "+");
    dlg->BitBtn1Click();
    EXPECT_EQ(Buf::LagRec.L[2].text.str(), W(typed));
  }
}

TEST_F(TeamGridDialog, ColumnsFollowTheLetterRuleAndEveryHintFits) {
  auto dlg = Open();
  TLagGrid& grid = *dlg->StringGrid1;
  const QFontMetrics fm(grid.font());
  EXPECT_EQ(grid.columnWidth(0), std::max(fm.horizontalAdvance("XXXX"), grid.LetterColumnWidth(0, "rad")));
  EXPECT_EQ(grid.columnWidth(2), fm.horizontalAdvance(QString(31, 'X')));
  EXPECT_EQ(grid.columnWidth(6), fm.horizontalAdvance(QString(7, 'X')));
  for (int c = 0; c < TLagGridModel::kCols; ++c)
    EXPECT_LE(grid.columnViewportPosition(c) + grid.columnWidth(c), grid.viewport()->width()) << c;
  auto* panel = dlg->StatusBar1->findChild<QLabel*>(QStringLiteral("panel4"));
  ASSERT_NE(panel, nullptr);
  for (int c = 1; c < TLagGridModel::kCols; ++c) {
    ASSERT_NE(OpenCell(*dlg, 1, c), nullptr);
    // On one line, or wrapped into a panel tall enough for it.
    const QRect r = panel->contentsRect();
    if (panel->wordWrap()) {
      EXPECT_LE(panel->heightForWidth(panel->width()), panel->height()) << panel->text().toStdString();
    } else {
      EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), r.width()) << panel->text().toStdString();
    }
  }
  ASSERT_NE(grid.FixedView(), nullptr);
  EXPECT_EQ(grid.FixedView()->width(), grid.columnWidth(0));
}

}  // namespace
