#include "girolabels/CheckedOkDlg.h"

#include <QLabel>

#include "platform/CodePage.h"
#include "runtime/ESmall.h"

void TCheckedOkDlg::accept() {
  if (closingWithOk_) {
    QDialog::accept();
    return;
  }
  BitBtn1Click();
}

void TCheckedOkDlg::BitBtn2Click() { reject(); }

std::string TCheckedOkDlg::StatusText() const { return platform::QStringToW1252(StatusBar1->text()); }

void TCheckedOkDlg::CloseWithOk() {
  closingWithOk_ = true;
  QDialog::accept();
}

void TCheckedOkDlg::Refuse(const std::string& text, QWidget* focus) {
  ErrorBeep();
  StatusBar1->setText(platform::W1252ToQString(text));
  if (focus) focus->setFocus();
}
