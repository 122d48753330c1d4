// The base of the label and giro dialogs: their OK, Cancel and status line,
// and an OK that checks before it closes. A close that confirms (Enter, a
// script's accept) goes the way of the OK button, and only CloseWithOk,
// once the checks passed, closes the dialog as accepted. The dialogs create
// the buttons and the status line themselves.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;
class QWidget;

class TCheckedOkDlg : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;

  // OK: runs the dialog's checks and, when they pass, CloseWithOk.
  virtual void BitBtn1Click() = 0;
  void BitBtn2Click();  // Cancel

  // The status bar's text (Windows-1252).
  std::string StatusText() const;

  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QLabel* StatusBar1 = nullptr;

 public slots:
  void accept() override;

 protected:
  void CloseWithOk();
  // A refused OK: beeps, puts the reason (Windows-1252) in the status bar
  // and the focus on the field at fault, when there is one.
  void Refuse(const std::string& text, QWidget* focus);

 private:
  bool closingWithOk_ = false;
};
