// The table both entry grids are built on: columns sized in letters of the
// grid's font, the first columns kept in place while the others scroll
// sideways, and no keyboard search (a typed key either edits the current
// cell or belongs to the dialog, it never moves the cursor to another row).
//
// The fixed columns are a second view over the same model and selection,
// laid over the left edge of the grid; cells of those columns are edited
// in that view, everything else in the grid itself.
#pragma once

#include <QFont>
#include <QTableWidget>

class QAbstractItemDelegate;
class TFixedColumnsView;

class TEntryGrid : public QTableWidget {
  Q_OBJECT
 public:
  // Remembers the grid's font as built, before the window scales itself.
  TEntryGrid(int rows, int columns, QWidget* parent);

  // Keeps columns 0..n-1 in place; their cells are edited through delegate
  // (a delegate of the same kind as the grid's, owned by the caller).
  void SetFixedColumns(int n, QAbstractItemDelegate* delegate);
  int FixedColumns() const { return fixedCount_; }
  QTableView* FixedView() const;

  // A column's width: the width of `letters` letters "X" in the grid's
  // font as built, times the window scale, rounded; never narrower than
  // its heading needs.
  int LetterColumnWidth(int letters, const QString& heading) const;
  // The text height of that font, times the window scale, rounded.
  int ScaledLetterHeight() const;
  // Sets a column's width, in the fixed view too.
  void SetColumnWidth(int column, int width);
  // Sets every row's height, in the fixed view too.
  void SetRowHeight(int height);
  // The width the grid needs to show every column without scrolling.
  int FullWidth() const;

  void keyboardSearch(const QString&) override {}

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;

 private:
  int FixedWidth() const;
  void PlaceFixedView();

  QFont designFont_;
  TFixedColumnsView* fixed_ = nullptr;
  int fixedCount_ = 0;
};

// The lines a status text `textWidth` wide takes when it is wrapped into a
// panel `available` wide (at least 1, at most 4); wrapping at blanks
// leaves part of each line empty, which the count allows for.
int StatusLines(int textWidth, int available);
