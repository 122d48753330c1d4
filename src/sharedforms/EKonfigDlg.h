// The settings dialog "inställningar": the ten print settings, the ten
// label-sheet settings and the computer name.
//
// The file is the truth: a setting is read from the configuration file when
// its tab is chosen and written back when another tab is chosen, when a
// printer, font or picture button of its page acts, and when the dialog
// closes in any way (OK, Escape, the close box). The tabs selected at the
// close become the current settings.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "runtime/PrinterEnv.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTabBar;
class QTabWidget;

class TEKonfigDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TEKonfigDlg(QWidget* parent = nullptr);

  // Every close passes here: both pages are saved, and the page shown and
  // the computer name stored.
  void done(int result) override;

  // Read setting n (1..10) from the file and show it; nothing changes when
  // n is outside 1..10 or the file does not open.
  void LoadRapport(int n);
  void LoadEtikett(int n);
  void ShowRapport();
  void ShowEtikett();
  // Take the controls into the current setting, make it setting n and write
  // it to the file (in memory only when the file does not open).
  bool SaveRapport(int n);
  bool SaveEtikett(int n);
  // Picture i (1..4) of the current print setting.
  void ChoosePicture(int i);

  QPushButton* BitBtn1 = nullptr;
  QLineEdit* datornamn = nullptr;
  QTabWidget* KonfigPageControl = nullptr;
  QTabBar* RapportTabControl = nullptr;
  QTabBar* EtikettTabControl = nullptr;
  QLineEdit* rapportnamn = nullptr;
  QLineEdit* fottext = nullptr;
  QLineEdit* RaSkrivarval = nullptr;
  QPushButton* RapportDlgButton1 = nullptr;
  QPushButton* RapportDlgButton2 = nullptr;
  std::array<QPushButton*, 3> RaFontButtons{};  // stor, mellan, liten
  std::array<QLineEdit*, 3> RaFontEdits{};
  QSpinBox* RaKolumnEdit = nullptr;
  QTabWidget* PrBildPageControl = nullptr;
  std::array<QPushButton*, 5> PrBild{};        // 1..4 choose a picture
  std::array<QCheckBox*, 5> cbAktiv{};         // 1..4
  std::array<QSpinBox*, 5> PrBildSize{};       // 1..4
  QLineEdit* etikettnamn = nullptr;
  QLineEdit* EtSkrivarval = nullptr;
  QPushButton* etikettDlgBtn1 = nullptr;
  QPushButton* etikettDlgBtn2 = nullptr;
  std::array<QPushButton*, 3> EtFontButtons{};
  std::array<QLineEdit*, 3> EtFontEdits{};
  QSpinBox* EtXn = nullptr;
  QSpinBox* EtYn = nullptr;
  QSpinBox* Etcopies = nullptr;
  QSpinBox* EtXdeln = nullptr;
  QSpinBox* EtYdeln = nullptr;
  QSpinBox* EtYh = nullptr;
  QSpinBox* EtXmarg = nullptr;
  QSpinBox* EtXw = nullptr;
  QSpinBox* EtYmarg = nullptr;
  QStatusBar* StatusBarEKonfig = nullptr;

 private:
  QWidget* BuildRapportPage();
  QWidget* BuildEtikettPage();
  QWidget* BuildPicturePage(int i);
  void PaintTabs();
  void ShowAllSettingTabs();
  void ShowFonts(const TPrinterEnv& env, std::array<QLineEdit*, 3>& edits);
  void ShowMessage();
  void RapportTabChanged(int index);
  void EtikettTabChanged(int index);
  void FontClick(bool labels, int which);
  void PrinterClick(bool labels);
  void PictureClick(int i);

  int rapportTab_ = 0;   // the tab shown before a change
  int etikettTab_ = 0;
  std::string lastShown_;  // the message line text last put on the status bar
};

// Creates, shows modally and frees the settings dialog.
void ShowKonfigDlg(QWidget* owner);
