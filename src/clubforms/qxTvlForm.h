// The competition dialog "tävlingsregister": one competition of the current
// season, edited in place in Buf::AnmRec (name, organiser, date and
// deadlines, licence and "vakthund" flags, badge table, the organiser's giro
// account, address and web address, and the fees). From it the individual
// entry grid or the team entry grid opens; a competition takes one kind of
// entries, never both.
//
// The competition register runs it (a fresh competition, or one taken out
// of the season file for a change) and stores AnmRec afterwards:
//
//   TtvlDlg dlg(owner, add);
//   if (platform::ShowModal(dlg) == QDialog::Accepted) AddAnm(...);
//
// OK checks the date key (a date that is already in the season file is
// refused and the next littera proposed: "A", then "B", ...) and the fees.
// Cancel, Escape and closing the window restore the competition with its
// entries and sums, its team record and the season's entry counters as they
// were when the dialog opened, also after an entry grid has run.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "clubdata/QXDefs.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TPanelBar;

class TtvlDlg : public QDialog {
  Q_OBJECT
 public:
  // Aadd tells a new competition from a change (kept, not used).
  TtvlDlg(QWidget* owner, bool Aadd);
  ~TtvlDlg() override;

  // Controls (object names as the member names).
  QLineEdit* edTvl = nullptr;
  QLineEdit* edArr = nullptr;
  QLineEdit* edTvlDag = nullptr;
  QLineEdit* edTvlDatum = nullptr;
  QLineEdit* edaDag = nullptr;
  QLineEdit* edaDatum = nullptr;
  QLineEdit* edlDag = nullptr;
  QLineEdit* edlDatum = nullptr;
  QLineEdit* edeDag = nullptr;
  QLineEdit* edeDatum = nullptr;
  QPushButton* ptdatum = nullptr;
  QPushButton* padatum = nullptr;
  QPushButton* pldatum = nullptr;
  QPushButton* pedatum = nullptr;
  QCheckBox* cbLicens = nullptr;
  QCheckBox* cbVakthund = nullptr;
  QGroupBox* gbTabell = nullptr;
  QComboBox* comtabell = nullptr;
  QGroupBox* rgGiro = nullptr;
  QRadioButton* rbPostgiro = nullptr;  // item 0: plusgiro
  QRadioButton* rbBankgiro = nullptr;  // item 1: bankgiro
  QLineEdit* edPostgiro = nullptr;
  QLineEdit* edBankgiro = nullptr;
  QLineEdit* edAdress = nullptr;
  QPushButton* btnAdress = nullptr;
  QLineEdit* edElit = nullptr;
  QLineEdit* edungd = nullptr;
  QLineEdit* edother = nullptr;
  QLineEdit* edefaktor = nullptr;
  QLineEdit* edstartl = nullptr;
  QLineEdit* edresultat = nullptr;
  QLineEdit* edxavg1 = nullptr;
  QLineEdit* edxavg2 = nullptr;
  QLineEdit* edxavg3 = nullptr;
  QLineEdit* edArrurl = nullptr;
  QPushButton* btnIanm1 = nullptr;  // "anmäl"
  QPushButton* btnLanm = nullptr;   // "laganmäl"
  QPushButton* BitBtn3 = nullptr;   // "www"
  QPushButton* BitBtn1 = nullptr;   // OK
  QPushButton* BitBtn2 = nullptr;   // Cancel
  QLabel* imgAnmExists = nullptr;
  TPanelBar* StatusBar1 = nullptr;

  // Handlers.
  void BitBtn1Click();  // OK
  void BitBtn2Click();  // Cancel: restore, close
  void BitBtn3Click();  // "www"
  void ptdatumClick();
  void padatumClick();
  void pldatumClick();
  void pedatumClick();
  void btnIanmClick1();
  void btnLanmClick();
  void btnAdressClick();

  // Own routines.
  void TvlRecToForm();
  bool TvlFormToRec();
  bool CheckFees();
  void UpdateAnmButtons();
  void FillMtabellCombo();
  void SelectMtabell(int code);
  int GetMtabell() const;  // the selected code; -1 when none is selected
  void FillOpenDates();

  // The status panel's text (Windows-1252).
  std::string StatusText() const;

  void reject() override;

 private:
  void FormCreate();
  void PickRowDate(QLineEdit* day, QLineEdit* date);
  void ShowPreviousInputs(QLineEdit* edit, const QPoint& pos);
  void SetStatus(const std::string& w1252);
  bool DeadlinesRead();
  // The day and date edits of the competition date and the three deadlines.
  std::vector<std::pair<QLineEdit*, QLineEdit*>> DateRows() const;

  bool add_;
  // The state at opening, for Cancel.
  ::AnmRec savedAnm_;
  ::LagRec savedLag_;
  std::array<CategoryAnmRec, 6> savedCounters_{};
  int savedSeason_ = 0;
  bool restored_ = false;
};

// The dialog currently open, nullptr when none.
extern TtvlDlg* tvlDlg;

// Badge tables of the list, in list order: code and text (Windows-1252).
struct MtabellItem {
  int code;
  std::string text;
};
const std::vector<MtabellItem>& MtabellItems();
