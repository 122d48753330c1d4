// The base of the label and giro dialogs, whose OK checks before it
// closes: a close that confirms (Enter, a script's accept) goes the way of
// the OK button, and only CloseWithOk, once the checks passed, closes the
// dialog as accepted.
#pragma once

#include <QDialog>

class TCheckedOkDlg : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;

  // OK: runs the dialog's checks and, when they pass, CloseWithOk.
  virtual void BitBtn1Click() = 0;

 public slots:
  void accept() override;

 protected:
  void CloseWithOk();

 private:
  bool closingWithOk_ = false;
};
