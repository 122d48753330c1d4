// The member filter dialog "filter ": which fee categories, member kinds
// (active members, officials) and birth years the club's member pick lists
// let through. It edits the filter settings of the club record
// Buf::InfoRec, and only on OK.
#pragma once

#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFilterDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TFilterDlg(QWidget* owner);

  void FormCreate();
  void BitBtn1Click();

  std::array<QCheckBox*, 5> cb{};  // cb1..cb5, one per fee category
  QGroupBox* rgFilter = nullptr;
  std::array<QRadioButton*, 4> rgItems{};
  QButtonGroup* rgGroup = nullptr;
  QLineEdit* pnummer = nullptr;
  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* BitBtn2 = nullptr;  // Cancel

  // The radio item selected (-1: none).
  int Selected() const;

 private:
  void BuildComponents();
  int shownItem_ = -1;  // the item the dialog opened on
};

// Shows the filter dialog; true when it was closed with OK.
bool ExecFilterDlg(QWidget* owner);
