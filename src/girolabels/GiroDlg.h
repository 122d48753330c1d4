// The giro dialogs: fill in the form in the giro buffer, check the account
// numbers and the uniqueness of the recipient key on OK, and print the form
// at once. TplusgiroDlg ("plusgiroblankett"), TpostgiroDlg
// ("postgiroblankett") and TbankgiroDlg ("bankgiro") differ in their
// controls' names, the amount's range and which fields they show.
//
// The dialog keeps a copy of the giro buffer from its creation; Cancel puts
// it back, also after printing. OK stores only after every check passed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "girolabels/CheckedOkDlg.h"
#include "girolabels/GiroFile.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TLimitedMemo;

class TGiroDlg : public TCheckedOkDlg {
  Q_OBJECT
 public:
  // Control names: message, address, reference (empty: none), recipient's
  // account, recipient, own account, littera, amount, OK, Cancel.
  struct Names {
    const char *gtxt, *gadrtxt, *referens, *tillG, *mottagare, *egetKonto, *lnr, *amount, *ok, *cancel;
  };
  TGiroDlg(QWidget* owner, Tgirotyp girokd, const Names& names, const char* caption, int amountMax,
           int amountStep);

  // Sets fonts, limits and the fields from the buffer, and scales.
  void FormCreate();
  // OK: checks, then stores and closes; a failed check keeps the dialog
  // open with its reason in the status bar.
  void BitBtn1Click() override;
  void btnUtskriftClick();
  // Disables every input but the message text (the club dialog's mode).
  void Lock();

  Tgirotyp kind;
  TGiroRec copy;  // the buffer as it was at creation

  TLimitedMemo* Memo2 = nullptr;  // gtxt
  TLimitedMemo* Memo1 = nullptr;  // gadrtxt
  QLineEdit* Edit1 = nullptr;     // Referens, postgiro only
  QLineEdit* Edit2 = nullptr;     // TillG
  QLineEdit* Edit3 = nullptr;     // Mottagare
  QLineEdit* Edit4 = nullptr;     // EgetKonto
  QLineEdit* Edit5 = nullptr;     // Lnr
  QSpinBox* SpinEdit2 = nullptr;  // amount
  QSpinBox* SpinEdit1 = nullptr;  // forms to print
  QGroupBox* kopior = nullptr;
  QPushButton* btnUtskrift = nullptr;
  QLabel* Image1 = nullptr;

 public slots:
  void reject() override;

 private:
  void StoreFields();
  bool Check();

  bool amountTouched_ = false;
};

class TplusgiroDlg : public TGiroDlg {
  Q_OBJECT
 public:
  TplusgiroDlg(QWidget* owner, Tgirotyp girokd);
};
class TpostgiroDlg : public TGiroDlg {
  Q_OBJECT
 public:
  TpostgiroDlg(QWidget* owner, Tgirotyp girokd);
};
class TbankgiroDlg : public TGiroDlg {
  Q_OBJECT
 public:
  TbankgiroDlg(QWidget* owner, Tgirotyp girokd);
};

// The dialog of a kind (created as CreateG does), nullptr for postgiro1 and
// bankgiro1, which have none.
std::unique_ptr<TGiroDlg> CreateGiroDlg(QWidget* owner, Tgirotyp kind);

// Edits giro outside the register: 1 OK, 2 Cancel (giro unchanged), 0 for
// the kinds without a dialog. locked leaves only the message text open.
int EditGiroForm(QWidget* owner, Tgirotyp kind, bool locked, TGiroRec& giro);

// The amount control's text as the kind stores it: digits, and for 0 empty
// (plusgiro, postgiro) or "0" (bankgiro).
std::string GiroAmountText(Tgirotyp kind, int amount);
// The whole number of an amount text; 0 when it is not one.
int GiroAmountValue(std::string_view text);
