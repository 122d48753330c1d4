#include "girolabels/EtikettRegForm.h"

#include "girolabels/EtikettDlg.h"
#include "girolabels/EtikettPrint.h"
#include "girolabels/RegisterFile.h"
#include "platform/Ui.h"
#include "runtime/EMsg.h"
#include "sharedforms/ERapport.h"

TEEtikettRegForm::TEEtikettRegForm(QWidget* owner) : TERegFormDlg(owner) {
  setObjectName(QStringLiteral("TEEtikettRegForm"));
  SetCaption("etikettregister");
  resize(440, 439);
}

std::string TEEtikettRegForm::FormRegStr() { return EtikettKey(EtikettRec.Etk.view()); }

bool TEEtikettRegForm::CheckBeforeAdding() {
  ClearEtikettRec();
  return EtikettUsedRecs() >= kMaxEtiketter;
}

bool TEEtikettRegForm::StartPrint() {
  if (StartEtikettPrint("etiketter", this)) return true;
  // The setting is put back also when the job never started.
  StopEtikettPrint();
  return false;
}

void TEEtikettRegForm::StopPrint() { StopEtikettPrint(); }

void TEEtikettRegForm::DoThePrint(int i, int n) {
  PrShowCount(i, n);
  PrintEtikettSheet(PrintEtikett, &EtikettRec.Etk, "", 0);
}

void TEEtikettRegForm::DoTheDialog(bool add, int ix, std::int32_t rec) {
  TEtikettDlg dlg(this);
  if (!DoTheDialogJob1(add, rec)) return;
  const int ret = platform::ShowModal(dlg) == QDialog::Accepted ? 1 : 2;
  DoTheDialogJob2(add, ix, ret, rec);
}

void TEEtikettRegForm::FixtSelect(FixtRtnTypes FixtRtn, std::string_view sStri, std::int32_t& Rc, bool& Exst,
                                  bool& FileEnd) {
  EtikettFixtSelect(FixtRtn, CutView(sStri, kRegisterKeyLen), Rc, Exst, FileEnd);
}

void TEEtikettRegForm::PutRecSelect(std::int32_t dRec) { EtikettPutRec(dRec); }
void TEEtikettRegForm::AddRecSelect(bool recs, std::int32_t& dRec) { EtikettAddRec(recs, dRec); }
void TEEtikettRegForm::DelRecSelect(FixtRtnTypes delRtn, std::string_view sStri, std::int32_t dRec, bool recs) {
  EtikettDelRec(delRtn, CutView(sStri, kRegisterKeyLen), dRec, recs);
}

void ShowEtikettRegister(QWidget* owner) {
  OpenEtikettFile();
  if (EtikettOpen) {
    TEEtikettRegForm form(owner);
    platform::ShowModal(form);
  } else {
    MyMsg = "fel med Etikettfilerna";
    ErrorMsg(1);
  }
  CloseEtikettFile();
}
