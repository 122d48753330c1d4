// The team entry grid "lagtävlingsanmälningsregister": the relay-team rows
// 1..20 of the program-wide team record Buf::LagRec as a grid, one column
// per field in the club's column order (InfoRec.anmFormData2). The rules
// live in TLagGridModel (LagGridRules.h); this window shows its cells and
// hands it the user's edits.
//
// The competition dialog opens it through ShowLagAnmDialog, which
// recomputes the totals row afterwards, on OK and on Cancel alike. OK
// stores the cells (a number that cannot be read refuses OK with the cursor
// on it); Cancel, Escape and closing the window put the team record and the
// column order back.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QTableWidget>
#include <memory>

#include "clubforms/EntryGrid.h"
#include "clubforms/LagGridRules.h"

class QLabel;
class QPushButton;
class TPanelBar;

// The grid widget: can close an open editor and keep its text.
class TLagGrid : public TEntryGrid {
  Q_OBJECT
 public:
  using TEntryGrid::TEntryGrid;
  // Commits the text of an open cell editor, so that OK sees it.
  void CommitEditor();
  // The editor opened last (set by the grid's delegate).
  QPointer<QWidget> openEditor;
};

class TlagAnmDlg1 : public QDialog {
  Q_OBJECT
 public:
  explicit TlagAnmDlg1(QWidget* owner);
  ~TlagAnmDlg1() override;

  TLagGrid* StringGrid1 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* BitBtn2 = nullptr;  // Cancel
  TPanelBar* StatusBar1 = nullptr;
  QLabel* Image1 = nullptr;

  void BitBtn1Click();  // OK
  void BitBtn2Click();  // Cancel
  // A new text for a cell, as the grid reports it (UTF-8 from Qt).
  void StringGrid1SetEditText(int col, int row, const QString& text);
  QString StringGrid1GetEditText(int col, int row);
  void StringGrid1ColumnMoved(int from, int to);

  void LagGridColumns();
  void LagRecToGrid();
  bool LagGridToRec();

  TLagGridModel& Model() { return *model_; }
  // The status panel's text (Windows-1252).
  std::string StatusText(int panel) const;

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void FitWidth();
  void Refill();
  void PaintRow(int row);
  void GoToCell(int row, int col, bool edit);
  void CellChanged(int row, int col);
  void SectionMoved(int logical, int oldVisual, int newVisual);

  std::unique_ptr<TLagGridModel> model_;
  bool filling_ = false;
  bool cancelled_ = false;
  int startRow_ = 1;
  int startCol_ = 2;
  bool started_ = false;
};

// The dialog currently open, nullptr when none.
extern TlagAnmDlg1* lagAnmDlg1;

// Runs the team entry grid on Buf::LagRec, then recomputes its totals row.
void ShowLagAnmDialog(QWidget* owner);
