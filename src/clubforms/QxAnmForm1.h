// The individual entry grid "tävlingsanmälningsregister": the entries of
// the competition in Buf::AnmRec, one row per slot 1..200, one column per
// entry field in the club's column order (Buf::InfoRec.anmFormData1).
//
// The dialog changes the buffer in place while the user types; OK stores
// the cells, Cancel, Esc and closing put the entries and the column order
// back as they were. The rules live in TAnmGridRules; this class mirrors
// its cells into the table and forwards what the user does.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QUrl>
#include <array>
#include <memory>
#include <string_view>

#include "clubforms/AnmGridRules.h"
#include "clubforms/EntryGrid.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TanmDlg1 : public QDialog {
  Q_OBJECT
 public:
  explicit TanmDlg1(QWidget* owner);
  ~TanmDlg1() override;

  void FormCreate();
  void BitBtn1Click();       // OK
  void BitBtn2Click();       // Cancel
  void BitBtn3Click();       // "www"
  void btnMedlPickClick();   // "hämta medlemmar"
  void reject() override;    // Esc and Cancel restore the entries

  TAnmGridRules& rules() { return *rules_; }
  // Table row and column of slot/grid column (slot 1 is table row 0).
  static int SlotOfRow(int tableRow) { return tableRow + 1; }
  // A text the grid reports for a cell (typing, or the editor closing).
  void CellText(int slot, int col, const QString& text);
  // The status panel 0..4.
  QString Panel(int i) const;
  // Refreshes every table cell from the rules' cells.
  void RefreshCells();
  // The cell editor while one is open, else nullptr.
  QLineEdit* OpenEditor() const { return editor_; }

  TEntryGrid* StringGrid1 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QPushButton* BitBtn3 = nullptr;
  QPushButton* btnMedlPick = nullptr;
  std::array<QLabel*, 5> StatusBar1{};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class AnmCellDelegate;
  void BuildComponents();
  void SetColumnLayout();
  void FitWidth();
  void StringGrid1ColumnMoved(int logical, int oldVisual, int newVisual);
  void CurrentCellChanged(int row, int col);
  void EditorOpened(int slot, int col);
  void SetPanel(int i, std::string_view w1252);
  void GoToCell(int slot, int col, bool edit);

  std::unique_ptr<TAnmGridRules> rules_;
  QPointer<QLineEdit> editor_;  // the open cell editor
  bool restored_ = false;
};

// The address "www" opens for the organiser's web address: an absolute
// http or https URL ("www." gets "http://" in front); invalid otherwise.
QUrl ArrUrlTarget(std::string_view arrurl);

// Runs the entry grid on the competition in Buf::AnmRec: its entries are
// taken out of the club's season counters while it is open, and put back
// (in class order) afterwards.
void ShowAnmDialog(QWidget* owner);
