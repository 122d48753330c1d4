// The register list form: a modal window listing one line per record of one
// record file, with buttons to add, change, delete and print records.
//
// The form knows no record layout. A descendant fills the hooks: how a
// record is read, written, keyed and deleted, how it becomes a list line,
// which edit dialog runs, and when adding or deleting is refused. The list
// is filled once, when the window is first shown (a C++ constructor cannot
// reach the descendant's hooks), and afterwards updated line by line.
//
// Lines stand in the program's own order of their Windows-1252 bytes; each
// line carries the record number of its record.
//
// The change protocol around the edit dialog: before the dialog the
// record's key leaves the index (DoTheDialogJob1), so that the dialog's
// uniqueness test does not find the record itself; after it the record is
// rewritten and its key added again, whether or not the dialog was
// confirmed (DoTheDialogJob2).
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <string_view>

#include "recordfiles/Efiler.h"
#include "runtime/OvkTypes.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStatusBar;
class QFrame;
class SelectionCounter;

// The text shown when adding is refused because the register is full.
std::string RegisterFullText();

class TERegFormDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TERegFormDlg(QWidget* owner);
  ~TERegFormDlg() override;

  // Fills the list and scales the window; runs once, on the first showing
  // (or earlier when called directly). Later calls do nothing.
  void FormCreate();
  bool Created() const { return created_; }

  // --- Hooks, in the family's slot order ---------------------------------

  // Edits the first selected line's record (add false) or a new record.
  virtual void EditEntry(bool add);
  // Deletes the selected lines' records. 2 when nothing was deleted, else
  // the engine's success of the last deletion (1 succeeded, 0 failed).
  virtual int EraseEntry();
  // The list line of the record now in the descendant's buffer (at most
  // 255 characters, Windows-1252).
  virtual std::string FormRegStr() = 0;
  // True when the register is full and adding is refused.
  virtual bool CheckBeforeAdding();
  // Starts the print job of the selected lines; true when printing may go on.
  virtual bool StartPrint();
  virtual void StopPrint();
  // The printed line of the record in the buffer.
  virtual std::string FormPrintStr();
  // Prints the record in the buffer; i is its line's 1-based position in
  // the list, n the number of lines.
  virtual void DoThePrint(int i, int n);
  // False refuses the deletion of the record in the buffer.
  virtual bool CheckBeforeDeleting();
  // Runs the edit dialog on the record buffer (a fresh record when add). It
  // must call DoTheDialogJob1(add, rec) before showing the dialog, and show
  // the dialog only when that returns true, then DoTheDialogJob2(add, ix,
  // result, rec) after it, with rec a variable of its own.
  virtual void DoTheDialog(bool add, int ix, std::int32_t rec) = 0;
  // Positions in the record file as the mode says and reads the record into
  // the buffer. Rc is input for RcRtn and output otherwise; Exst tells that
  // a record was read, FileEnd that the walk is over. The key text may be
  // longer than a key: the descendant cuts it to 30 characters.
  virtual void FixtSelect(FixtRtnTypes FixtRtn, std::string_view sStri, std::int32_t& Rc, bool& Exst,
                          bool& FileEnd) = 0;
  // Rewrites record dRec from the buffer.
  virtual void PutRecSelect(std::int32_t dRec) = 0;
  // recs true: stores the buffer as a new record (dRec receives its number)
  // and adds its key; false: rewrites record dRec and adds its key again.
  // The engine's status tells the outcome.
  virtual void AddRecSelect(bool recs, std::int32_t& dRec) = 0;
  // Removes the key of record dRec; with recs also the record itself. The
  // engine's status tells the outcome.
  virtual void DelRecSelect(FixtRtnTypes delRtn, std::string_view sStri, std::int32_t dRec, bool recs) = 0;

  // --- The protocol around the edit dialog --------------------------------

  // Changing: takes the record's key out of the index. False when that
  // failed; the dialog must then not be shown. Adding: does nothing, true.
  bool DoTheDialogJob1(bool add, std::int32_t rec);
  // ret is the dialog's result (1 = OK). Puts a changed record back (on
  // Cancel too) or stores a new one on OK, then updates the list.
  void DoTheDialogJob2(bool add, int ix, int ret, std::int32_t& rec);

  // --- State, for the descendants and tests --------------------------------

  // Line count, its Windows-1252 text and record number.
  int LineCount() const;
  std::string LineText(int row) const;
  std::int32_t LineRec(int row) const;
  bool LineSelected(int row) const;
  void SelectLine(int row, bool on);
  int SelectedCount() const;
  // The status bar's text (UTF-8 in Qt).
  QString StatusText() const;
  // The caption, Windows-1252.
  std::string CaptionText() const;

  // Button actions as the buttons run them.
  void newbtnClick();
  void changebtnClick();
  void deletebtnClick();
  void printbtnClick();
  void ERegListBoxClick();

  bool multi = false;

  // Controls, as the form declares them.
  QLabel* Image1 = nullptr;
  QFrame* Bevel1 = nullptr;
  QPushButton* closebtn = nullptr;
  QPushButton* changebtn = nullptr;
  QPushButton* deletebtn = nullptr;
  QPushButton* newbtn = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QListWidget* ERegListBox = nullptr;
  QPushButton* printbtn = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Sets the caption from Windows-1252 text.
  void SetCaption(std::string_view w1252);

 private:
  void BuildComponents();
  void FillTheList();
  void ShowTheMsg();
  void PrintTheEntries();
  void SetStatus(const std::string& w1252);
  // Inserts a line in its place in byte order; returns its row.
  int InsertLine(const std::string& text, std::int32_t rec);
  int FirstSelectedRow() const;

  bool created_ = false;
  MyMsgStrng lastShown_;
  SelectionCounter* selection_ = nullptr;  // the selected lines, kept
};
