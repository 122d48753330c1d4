// The member sort-order dialog "sorteringsordn": the ten sort fields of the
// club's member lists, each not sorted, ascending or descending, in the
// order of their priority. It edits Buf::InfoRec.SortOrdn.
//
// The rows are kept in SorterRows, without widgets; the table only shows
// them, so that the row order the user sees is always the order stored.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "clubdata/QXDefs.h"

class QPushButton;
class QTableWidget;

namespace sorter {

using SortOrder = PArray<std::int8_t, 1, 10>;

// One row: sort field 1..10 and its choice (0 none, 1 ascending,
// 2 descending).
struct Row {
  int field = 1;
  int choice = 0;
};
using Rows = std::array<Row, 10>;

// The field's key text (padded to 10) and the texts of the three choices.
std::string FieldText(int field);
std::string ChoiceText(int choice);

// The rows of a stored sort order, by priority (unsorted fields last, in
// field order).
Rows RowsOf(const SortOrder& order);
// The sort order of the rows: the row position is the priority.
void StoreRows(const Rows& rows, SortOrder& order);
// Moves row from to position to, the rows between shifting by one.
void MoveRow(Rows& rows, int from, int to);

}  // namespace sorter

class TsorterDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TsorterDlg(QWidget* owner);

  void FormCreate();
  void BitBtn1Click();
  void BitBtn2Click();
  // The arrow buttons: btnup moves the selected row up, btndn down.
  void EUpDown1Click(bool up);
  void reject() override;

  const sorter::Rows& rows() const { return rows_; }

  QTableWidget* ValueListEditor1 = nullptr;
  QPushButton* btnup = nullptr;
  QPushButton* btndn = nullptr;
  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* BitBtn2 = nullptr;  // Cancel

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildComponents();
  void FillRows();
  void FitTable();
  void RowDragged(int logical, int oldVisual, int newVisual);
  void ChoiceChanged(int row, int choice);

  sorter::Rows rows_{};
  sorter::SortOrder saved_{};
};

// Shows the sort-order dialog; true when it was closed with OK.
bool ExecSorterDlg(QWidget* owner);
