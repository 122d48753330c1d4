// The pick list: collects the records of one file as text lines, shows
// them in the modal dialog TEPickForm and keeps the lines the user chose.
//
// TEPick knows no record layout: a descendant walks and reads the records
// and turns a record into a line. Use: construct the descendant, set what
// it needs, then Init(...), which collects the candidates and runs the
// dialog (a C++ constructor could not reach the descendant's hooks). After
// a confirmed dialog eitems holds the chosen items only, in list order;
// callers walk them with GetPickData(i) from 0 until it gives -1.
//
// Line i of the dialog always shows item i, and a chosen line maps back to
// its item by that position, never by its text: two members of the same
// name stay two members.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "recordfiles/Efiler.h"
#include "runtime/OvkTypes.h"

class QFrame;
class SelectionCounter;
class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;

#pragma pack(push, 1)
// One candidate line. A negative rec marks the item as preselected; it is
// made positive when the dialog is filled.
struct TPickItem {
  allStrng text;
  std::int32_t rec = 0;
};
#pragma pack(pop)
static_assert(sizeof(TPickItem) == 260);

// The pick dialog.
class TEPickForm : public QDialog {
  Q_OBJECT
 public:
  // Stores the values and builds the form with Aowner as its owner; the
  // creation step runs at once.
  TEPickForm(QWidget* Aowner, std::string_view Aname, bool amulti, bool asorted);
  ~TEPickForm() override;

  void FormCreate();
  void allbtnClick();
  void EPickListBoxDblClick();
  // "nnn [mmm]": the selected lines (left out when none) and all lines.
  void SetStatus();
  QString StatusText() const;

  bool multi = false;
  bool sort = false;
  std::string xname;  // caption, Windows-1252
  bool allSw = true;  // the next press of allbtn selects every line

  QLabel* Image1 = nullptr;
  QFrame* Bevel1 = nullptr;
  QListWidget* EPickListBox = nullptr;
  QPushButton* okBtn = nullptr;
  QPushButton* allbtn = nullptr;
  QPushButton* cancelBtn = nullptr;
  QStatusBar* StatusBar1 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildComponents();

  SelectionCounter* selection_ = nullptr;  // the selected lines, kept
};

// The dialog while it is shown, else nullptr.
extern TEPickForm* EPickForm;

class TEPick {
 public:
  TEPick() = default;
  virtual ~TEPick();
  TEPick(const TEPick&) = delete;
  TEPick& operator=(const TEPick&) = delete;

  // Stores the arguments, collects the candidates and runs the dialog.
  // Aname is Windows-1252.
  virtual void Init(QWidget* Aowner, std::string_view Aname, std::int32_t Aparam, bool amulti, bool asorted);
  // Index of the first item with record number rec, else -1.
  virtual int CheckPickItem(std::int32_t rec);
  // Record number of item ix, read into the record buffer; -1 when ix is
  // out of range or the record has gone.
  virtual std::int32_t GetPickData(int ix);
  // The item of the record found under key ss, else -1.
  virtual int CheckPickStr(std::string_view ss);
  // Runs the dialog on the collected items.
  virtual void PickDlg();
  // True when every candidate was chosen.
  virtual bool Alla();
  // False leaves out the record in the buffer.
  virtual bool doTheFilter();
  // Collects the candidates by walking the file in key order.
  virtual void InitTheListData();
  // The line of the record in the buffer (Windows-1252, at most 255).
  virtual std::string FormPickStr() = 0;
  // Positions and reads a record, as the register list form's hook does.
  virtual void FixtSelect(FixtRtnTypes FixtRtn, std::string_view sStri, std::int32_t& Rc, bool& Exst,
                          bool& FileEnd) = 0;

  // True when the dialog was confirmed with at least one line chosen.
  bool OkExec() const { return OkExecute && Antal() > 0; }
  int Antal() const { return static_cast<int>(eitems.size()); }
  // Appends a candidate (for descendants that collect their own).
  void AddPickItem(std::string_view text, std::int32_t rec);
  // For descendants that sort their items with the external sort, each
  // item added under its position as record number: runs the sort, puts the
  // items in its order (text and record move together), calls placed(k)
  // for each item at its new position k, then ends the sort.
  void TakeSortedOrder(const std::function<void(int k)>& placed = {});

  bool OkExecute = false;
  bool multi = false;
  bool sort = false;
  std::string xname;  // dialog caption, Windows-1252
  QWidget* owner = nullptr;
  std::vector<TPickItem> eitems;
  std::int32_t nitems = 0;
  std::int32_t param = 0;
};
