// The address editor "adress": the five lines of an address (TAdress) in
// one multi-line text box, shown in the medium font of the current label
// setting so that the address looks as it will on a label.
//
// The box holds at most 114 characters, a line break counting as one, so
// five full lines of 22 fit. Stored lines are cut to 22 characters, lines
// after the fifth are dropped, and the lines not filled in are zero.
#pragma once

#include <QDialog>
#include <QPlainTextEdit>
#include <string>
#include <string_view>

#include "clubdata/QXDefs.h"

class QGroupBox;
class QLabel;
class QMimeData;
class QPushButton;

// A plain text box that refuses typed or pasted text beyond maxLength
// characters. Text put in by the program is never cut.
class TLimitedMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TLimitedMemo(QWidget* parent);
  int maxLength() const { return maxLength_; }
  void setMaxLength(int n) { maxLength_ = n; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // Characters that may still be inserted in place of the selection.
  int Room() const;
  int maxLength_ = 0;  // 0: no limit
};

class TadressDlg : public QDialog {
  Q_OBJECT
 public:
  // Takes the address to edit before the form is created.
  TadressDlg(QWidget* Aowner, const TAdress& Aadress);

  // The address being edited; OK replaces it by the text of the box.
  TAdress adress;

  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* BitBtn2 = nullptr;  // Cancel
  QGroupBox* adressGroupBox = nullptr;
  TLimitedMemo* adressMemo = nullptr;
  QLabel* StatusBar1 = nullptr;
  QLabel* Image1 = nullptr;

  // Stores the text of the box into adress (OK).
  void BitBtn1Click();

  void accept() override;

 private:
  void FormCreate();
  bool stored_ = false;
  friend void EditAdress(QWidget* owner, TAdress& adress);
};

// The dialog currently shown by EditAdress, nullptr when none.
extern TadressDlg* adressDlg;

// The text box contents of an address: the lines joined by "\n", without
// the breaks after the last non-empty line (Windows-1252).
std::string AdressToText(const TAdress& adress);
// An address from the text of the box: split at "\n" ("\r" dropped), the
// breaks after the last non-empty line ignored, lines 1..5 cut to 22, the
// rest of the address zero.
void AdressFromText(std::string_view text, TAdress& adress);

// Runs the address editor: on OK the address becomes the edited one, on
// Cancel it stays as it was.
void EditAdress(QWidget* owner, TAdress& adress);
