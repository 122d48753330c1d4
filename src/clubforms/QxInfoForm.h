// The club information dialog "klubb/förening": the club's name, its own
// postgiro and bankgiro numbers and which one its giro forms use, the five
// member-fee categories, the default fees of new competitions, the licence
// flag, the default badge table and the four addresses.
//
// The dialog edits the club record buffer in place (the fee checks and the
// address editor write into it while it is open); OK stores the record in
// the club file and opens the club's files, Cancel, Esc and the close box
// put the record back as it was when the dialog opened.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "clubdata/QXDefs.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The status text of a fee edit that does not read as a number.
std::string FeeInputErrorText();

// Reads a fee text as the dialog does: the first "," counts as ".", then
// the whole text must be a decimal number (optional sign, digits with an
// optional fraction, optional exponent), read in the C locale. Returns 0
// and sets v when it is one; else the 1-based position of the first
// character that does not fit (one past the end when the text stops early).
int ReadFeeText(std::string_view text, double& v);

// The fee text after the dialog's repair: the first "," taken as ".", then
// each character at a failing position inside the text replaced by "0"
// until the text reads or fails only past its end. failed tells whether
// any character failed.
std::string RepairFeeText(std::string_view text, bool& failed);

// One entry of the badge-table list: its code and its text.
struct TBadgeTable {
  std::int16_t code;
  const char* text;  // UTF-8
};
extern const std::array<TBadgeTable, 8> kBadgeTables;

class TInfoDlgForm : public QDialog {
  Q_OBJECT
 public:
  // Takes the copy of the club record that Cancel restores.
  TInfoDlgForm(QWidget* Aowner, bool Aadd);

  bool adding = false;
  InfoRec tmpInfo{};

  QLineEdit* edklubb = nullptr;
  QLineEdit* edPostgiro = nullptr;
  QLineEdit* edBankgiro = nullptr;
  QRadioButton* rbUsePG = nullptr;
  QRadioButton* rbUseBG = nullptr;
  std::array<QLineEdit*, 6> edCat{};     // [1..5]
  std::array<QLineEdit*, 6> edCatAvg{};  // [1..5]
  QLineEdit* edElitavg = nullptr;
  QLineEdit* edUngdavg = nullptr;
  QLineEdit* edOtheravg = nullptr;
  QLineEdit* edStartlisteavg = nullptr;
  QLineEdit* edResultatavg = nullptr;
  QCheckBox* cbMedllicens = nullptr;
  QComboBox* comboMtabell = nullptr;
  QLineEdit* edKlubbadress = nullptr;
  QLineEdit* edStartlistemott = nullptr;
  QLineEdit* edresultatlistemott = nullptr;
  QLineEdit* edklubbkassor = nullptr;
  QPushButton* klubbadressBtn = nullptr;
  QPushButton* startlisteBtn = nullptr;
  QPushButton* resultatBtn = nullptr;
  QPushButton* kassorBtn = nullptr;
  QPushButton* GiroButton = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;
  QLabel* StatusBar1 = nullptr;

  // The change check of a fee edit: category 1..5, or 0 for the five
  // default fees.
  void FeeChanged(QLineEdit* edit, int category);
  // Stores the dialog into the club record and the club file; false keeps
  // the dialog open (a fee that does not read, or the club file refused
  // the record).
  bool okButtonClick();
  // Puts the club record back as it was and reopens the kept club when no
  // club is open.
  void cancelButtonClick();
  void rbUsePGClick();
  void rbUseBGClick();
  void klubbadressBtnClick();
  void startlisteBtnClick();
  void resultatBtnClick();
  void kassorBtnClick();
  void GiroButtonClick();

  void accept() override;
  void reject() override;

 private:
  void BuildControls();
  void FormCreate();
  void EditAddress(TAdress& adress, QLineEdit* firstLine);
  void ShowStatus(const std::string& w1252);
  // Reads every fee edit; false (with the status text, a beep and the
  // focus on the edit) at the first one that does not read.
  bool ReadFees();

  bool cancelled_ = false;
};

// The club information dialog for a new club (adding) or the current one.
// True when it was closed with OK.
bool ShowInfoDlg(QWidget* owner, bool adding);
