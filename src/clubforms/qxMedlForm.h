// The member dialog "medlemsregister": one member of the current club,
// edited in place in the program-wide buffer Buf::MedlRec.
//
// The caller prepares the buffer (InitMedlRec for a new member, the stored
// record for a change), runs the dialog with RunMedlDlg and stores the
// buffer afterwards. While names are typed the default member key follows
// them; OK refuses a key that another member already has in the index and
// checks the number fields, each error shown in the dialog's status bar as
// a "fel på ..." text. Cancel, Escape and closing the window all leave the
// buffer exactly as it was before the dialog.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "clubdata/QXDefs.h"

class QEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QFrame;

class TmedlDlg : public QDialog {
  Q_OBJECT
 public:
  // Keeps Aadd, copies Buf::MedlRec, builds the form and loads the edits.
  TmedlDlg(QWidget* Aowner, bool Aadd);
  ~TmedlDlg() override;

  // The handlers of the form.
  void BitBtn1Click();  // OK: closes with result 1 only when all is valid
  void BitBtn2Click();  // Cancel
  // Takes the names, address and personal number into the buffer and shows
  // the new default key (run when one of those four edits is left).
  void TakeNameFields();
  // Stores the remaining fields; false when one of them is invalid.
  bool StoreFields();
  // Builds the right-click menu for the edit (item 0: its own text, then
  // the same field of the five previous inputs, or the fee categories).
  void PopupMenu1Popup(QLineEdit* edit);

  // The status bar's text (Qt text) and the dialog's copy of the member.
  QString StatusText() const;
  const MedlRec& Saved() const { return saved_; }
  bool Adding() const { return add_; }

  // The edits, in tab order.
  QLineEdit* edSoftnr = nullptr;
  QLineEdit* edSortordn = nullptr;
  QLineEdit* edFirstname = nullptr;
  QLineEdit* edLastname = nullptr;
  QLineEdit* edPersonnr = nullptr;
  QLineEdit* edAdress = nullptr;
  QLineEdit* edPostnummer = nullptr;
  QLineEdit* edAdrOrt = nullptr;
  QLineEdit* edTfn = nullptr;
  QLineEdit* edMail = nullptr;
  QLineEdit* edFunkt = nullptr;
  QLineEdit* edKod = nullptr;
  QLineEdit* edAvgkod = nullptr;
  QLineEdit* edAktiv = nullptr;
  QLineEdit* edSportIdNr = nullptr;
  QLineEdit* edEmitnr = nullptr;
  QLineEdit* edRanking = nullptr;
  QLineEdit* edRankingPoints = nullptr;
  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* BitBtn2 = nullptr;  // Cancel
  QLabel* StatusBar1 = nullptr;
  QLabel* Image1 = nullptr;
  QFrame* Bevel1 = nullptr;
  QMenu* PopupMenu1 = nullptr;

  void accept() override;  // runs the checks of OK
  void reject() override;  // restores the member
  // True once OK found every field valid.
  bool Confirmed() const { return confirmed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildComponents();
  void FormCreate();
  void LoadFields();
  void FieldError(QLineEdit* edit, const char* utf8Text);
  void ShowStatus(const std::string& w1252);

  bool add_ = false;
  bool confirmed_ = false;
  MedlRec saved_{};
};

// Runs the member dialog on Buf::MedlRec (add: a new member). Returns 1
// when the user confirmed a valid member, 0 otherwise; then Buf::MedlRec is
// as it was before the dialog, whatever closed it (Cancel, Escape, the
// window's close button). Every press of OK sets MedlPos.RecNo to 0.
int RunMedlDlg(QWidget* owner, bool add);
