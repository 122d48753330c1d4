// The grid view: a window that a report view fills cell by cell and that
// stays open beside the main window, from which the table is printed or
// saved as HTML, as XML with its XSL stylesheet, or as PDF.
//
// A view fills the newest window through the builder operations, in this
// order: GridCreate, rows of GridAddCell ended by GridNewLine,
// GridMarkHeadingRow where wanted, GridStatus, GridShow. Every cell holds
// two blanks, the text and four blanks (Windows-1252, at most 255 bytes),
// and the exports read the cells as they stand. Row 0 holds the column
// headings; a heading row shows the headings of row 0 on the fixed colour,
// although its own cells stay empty.
//
// The window deletes itself when closed and is registered with the
// platform's list of modeless windows while it exists.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTableView;
class TGridModel;

// The grid's font and the width of a column no cell has widened; both enter
// the PDF export (font size, page width) and the print.
inline constexpr int kGridFontPoints = 8;
inline constexpr int kGridDefaultColWidth = 64;
inline constexpr int kGridMaxHeads = 512;

// The grid scale of a window-scale percentage: the scale itself up to 100,
// above it four fifths of it, but never below 100 (150 gives 120).
int GridScaleOf(int formScale);

// What the builder wrote and the exports read.
struct TGridData {
  std::vector<std::vector<std::string>> cells;  // [row][column], every row maxx + 1 wide
  std::vector<int> widths;                      // column widths in pixels
  std::array<std::int32_t, kGridMaxHeads + 1> heads{};  // heading rows; entry 0 stays 0
  std::int32_t headc = 0;
  std::string caption;  // Windows-1252
  int fontPoints = kGridFontPoints;
  // The builder's column and row, and the largest ones addressed so far.
  int xx = 0, yy = 0, maxx = 1, maxy = 1;

  int Rows() const { return static_cast<int>(cells.size()); }
  int Cols() const { return widths.empty() ? 0 : static_cast<int>(widths.size()); }
  const std::string& Cell(int row, int col) const;
  bool IsHeadingRow(int row) const;
};

class Tgridform final : public QWidget {
  Q_OBJECT

 public:
  explicit Tgridform(QWidget* owner);
  ~Tgridform() override;

  const TGridData& Data() const { return data_; }
  TGridData& Data() { return data_; }
  // The caption as Windows-1252 text.
  void SetCaption(std::string_view w1252);
  // The status bar text (plain text).
  void SetStatus(std::string_view w1252);
  std::string StatusText() const;
  int GridScale() const { return gridScale_; }
  // Shows the builder's cells and widths.
  void Refresh();

  QTableView* estringgrid = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* statusLabel = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QPushButton* printBtn = nullptr;
  QPushButton* bnHtm = nullptr;
  QPushButton* bnXml = nullptr;
  QPushButton* bnPdf = nullptr;
  QPushButton* bnJpg = nullptr;

 public slots:
  void BitBtn1Click();
  void printBtnClick();
  void webdokumenthtm1Click();
  void extendedmarkuplanguagexml1Click();
  void bnPdfClick();
  void bnJpgClick();

 private:
  void FormCreate();
  void BuildComponents();
  void ColumnResized(int section, int newSize);
  bool eventFilter(QObject* watched, QEvent* event) override;

  TGridData data_;
  TGridModel* model_ = nullptr;
  int gridScale_ = 100;
};

// ---- builder operations on the newest grid window

// A new grid window owned by owner with that caption: 3 columns and 4 rows,
// at column 0 of row 0, the wait cursor until GridShow. False when no
// window was made.
bool GridCreate(QWidget* owner, std::string_view caption);
void GridSetCol(int col);
void GridSetRow(int row);
void GridAddCell(std::string_view text);
void GridNewLine(std::string_view text);
void GridMarkHeadingRow();
void GridStatus(std::string_view text);
void GridShow();
// The newest grid window, nullptr once it is closed.
Tgridform* NewestGrid();
// The builder's position (column, row) and largest column and row so far.
struct GridPos {
  int xx, yy, maxx, maxy;
};
GridPos GridPosition();
