// The label dialog: edits the text of the label in the label buffer (at
// most 240 characters, or the name of a picture), shows a picture label's
// picture and prints the label several times at once.
//
// OK refuses a first line that another label already has: the register
// keeps one label per key. Cancel puts back the buffer as it was when the
// dialog opened.
#pragma once

#include <string>

#include "girolabels/CheckedOkDlg.h"
#include "girolabels/EtikettFile.h"

class QLabel;
class QPushButton;
class QSpinBox;
class TLimitedMemo;

class TEtikettDlg : public TCheckedOkDlg {
  Q_OBJECT
 public:
  explicit TEtikettDlg(QWidget* owner);

  void FormCreate();
  void BitBtn1Click() override;  // OK
  void printbtnClick();
  // Chooses a picture file and makes the label a picture label.
  void Image1Click();

  TEtikettRec copy;  // the buffer as it was at creation

  TLimitedMemo* etikettMemo = nullptr;
  QPushButton* Image1 = nullptr;
  QSpinBox* Edit1 = nullptr;  // number of prints
  QPushButton* printbtn = nullptr;

 public slots:
  void reject() override;

 private:
  void ShowPicture();
  void TakeMemo();
};

// The label text of a memo's text: CR LF breaks, cleaned, cut to 240.
std::string EtikettFromMemo(const QString& text);
