// The grid window and its builder: the starting size, cells with their
// blanks, column widths that only grow and follow the grid scale, heading
// rows that show the headings of row 0 while their cells stay empty, the
// window registered while it lives, and its buttons.
#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "sharedforms/FormScaling.h"
#include "sharedforms/GridForm.h"

namespace {

class GridFormTest : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::CloseModelessWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FormScale = 100;
  }
  static QString Shown(int row, int col) {
    const QAbstractItemModel* m = NewestGrid()->estringgrid->model();
    return m->data(m->index(row - 1, col - 1)).toString();
  }
  QWidget owner;
};

TEST_F(GridFormTest, ScaleAboveHundredIsFourFifthsButNeverBelowHundred) {
  const struct {
    int scale, grid;
  } cases[] = {{100, 100}, {110, 100}, {120, 100}, {124, 100}, {125, 100}, {130, 104}, {150, 120}, {200, 160}};
  for (const auto& c : cases) EXPECT_EQ(GridScaleOf(c.scale), c.grid) << c.scale;
}

TEST_F(GridFormTest, BuilderFillsCellsAndWidensColumnsOnly) {
  ASSERT_TRUE(GridCreate(&owner, "titel"));
  // A new grid has three columns and four rows, at column 0 of row 0.
  const GridPos start = GridPosition();
  EXPECT_EQ(start.xx, 0);
  EXPECT_EQ(start.yy, 0);
  EXPECT_EQ(NewestGrid()->Data().Cols(), 3);
  EXPECT_EQ(NewestGrid()->Data().Rows(), 4);

  GridAddCell("A");
  GridAddCell("");
  GridNewLine("sist");
  const TGridData& d = NewestGrid()->Data();
  EXPECT_EQ(d.Cell(0, 0), "  A    ");
  EXPECT_EQ(d.Cell(0, 1), "      ");  // an empty cell still moves on
  EXPECT_EQ(d.Cell(0, 2), "  sist    ");
  EXPECT_EQ(GridPosition().yy, 1);
  EXPECT_EQ(GridPosition().xx, 0);
  // The builder leaves one column after the widest row.
  EXPECT_EQ(d.Cols(), 4);

  const int wide = [&] {
    GridAddCell(std::string(40, 'W'));
    return d.widths[0];
  }();
  EXPECT_GT(wide, kGridDefaultColWidth);
  GridNewLine("");
  GridAddCell("x");
  EXPECT_EQ(d.widths[0], wide) << "a narrower text never shrinks a column";
  EXPECT_EQ(d.widths[3], kGridDefaultColWidth);

  // A cell is at most 255 bytes, blanks included.
  GridAddCell(std::string(300, 'y'));
  EXPECT_EQ(d.Cell(2, 1).size(), 255u);
}

TEST_F(GridFormTest, ColumnWidthsFollowTheGridScale) {
  ASSERT_TRUE(GridCreate(&owner, "a"));
  GridAddCell(std::string(30, 'M'));
  const int at100 = NewestGrid()->Data().widths[0];
  FormScale = 150;
  ASSERT_TRUE(GridCreate(&owner, "b"));
  EXPECT_EQ(NewestGrid()->GridScale(), 120);
  GridAddCell(std::string(30, 'M'));
  EXPECT_NEAR(NewestGrid()->Data().widths[0], at100 * 1.2, 1.0);
}

TEST_F(GridFormTest, HeadingRowsShowTheHeadingsAndKeepTheirCells) {
  ASSERT_TRUE(GridCreate(&owner, "rubriker"));
  GridAddCell("Namn");
  GridAddCell("Klass");
  GridNewLine("");
  GridAddCell("Anna");
  GridAddCell("D21");
  GridNewLine("");
  GridMarkHeadingRow();  // the empty row 2
  GridNewLine("");
  GridAddCell("Bo");
  GridNewLine("");
  GridShow();
  const TGridData& d = NewestGrid()->Data();
  EXPECT_TRUE(d.IsHeadingRow(0));
  EXPECT_TRUE(d.IsHeadingRow(2));
  EXPECT_FALSE(d.IsHeadingRow(1));
  EXPECT_EQ(d.Cell(2, 1), "");  // what the exports read
  EXPECT_EQ(Shown(2, 1), "  Klass    ");
  EXPECT_EQ(Shown(1, 1), "  D21    ");
  QTableView* grid = NewestGrid()->estringgrid;
  EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "  Klass    ");
  EXPECT_EQ(grid->model()->headerData(1, Qt::Vertical).toString(), "  Namn    ");
  EXPECT_EQ(grid->model()->headerData(2, Qt::Vertical).toString(), "  Bo    ");
  EXPECT_TRUE(grid->model()->data(grid->model()->index(1, 0), Qt::BackgroundRole).isValid());
  // The whole window paints, the corner with the heading of column 0.
  EXPECT_FALSE(NewestGrid()->grab().isNull());

  // After 512 heading rows a further mark replaces the 512th.
  for (int i = 0; i < 520; ++i) {
    GridMarkHeadingRow();
    GridNewLine("");
  }
  const TGridData& full = NewestGrid()->Data();
  EXPECT_EQ(full.headc, kGridMaxHeads);
  EXPECT_EQ(full.heads[kGridMaxHeads], GridPosition().yy - 1);
  EXPECT_EQ(full.heads[0], 0);
}

TEST_F(GridFormTest, WindowIsModelessRegisteredAndGoneWhenClosed) {
  ASSERT_TRUE(GridCreate(&owner, W("Medlemmar: Åre")));
  GridStatus("Antal:   2 [  3]");
  GridShow();
  QPointer<Tgridform> form = NewestGrid();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->isModal());
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Medlemmar: Åre"));
  EXPECT_EQ(form->statusLabel->text(), "Antal:   2 [  3]");
  EXPECT_EQ(form->statusLabel->textFormat(), Qt::PlainText);
  ASSERT_EQ(platform::ModelessWindows().size(), 1u);
  EXPECT_EQ(platform::ModelessWindows()[0], form.data());

  form->bnJpg->click();
  EXPECT_EQ(form->statusLabel->text(), QString::fromUtf8("ännu ej implementerat"));
  for (const char* name : {"printBtn", "bnHtm", "bnXml", "bnPdf", "bnJpg", "BitBtn1"}) {
    auto* b = form->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << name;
  }

  form->BitBtn1->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());
  EXPECT_TRUE(platform::ModelessWindows().empty());
  EXPECT_EQ(NewestGrid(), nullptr);
  // The builder on a closed window does nothing.
  GridAddCell("x");
  GridShow();
}

TEST_F(GridFormTest, ShownWidthsAreTheBuildersAndTheUsersWidthsAreKept) {
  ASSERT_TRUE(GridCreate(&owner, "bredd"));
  GridAddCell("Lnr");
  GridAddCell(std::string(20, 'E'));
  GridNewLine("");
  GridShow();
  Tgridform* form = NewestGrid();
  QHeaderView* header = form->estringgrid->horizontalHeader();
  EXPECT_EQ(header->sectionSize(0), form->Data().widths[1]);
  header->resizeSection(0, 300);
  EXPECT_EQ(form->Data().widths[1], 300);
}

}  // namespace
