#include "girolabels/CheckedOkDlg.h"

void TCheckedOkDlg::accept() {
  if (closingWithOk_) {
    QDialog::accept();
    return;
  }
  BitBtn1Click();
}

void TCheckedOkDlg::CloseWithOk() {
  closingWithOk_ = true;
  QDialog::accept();
}
