#include "girolabels/GiroRegForm.h"

#include "girolabels/GiroDlg.h"
#include "girolabels/RegisterFile.h"
#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"

std::string GiroRegLine(const TGiroRec& r) {
  std::string line = PadRightCh(r.TillG.view(), '.', 16) + " " + r.Mottagare.str();
  if (!r.Lnr.empty()) line += "_" + r.Lnr.str();
  return line;
}

TEGiroRegForm::TEGiroRegForm(QWidget* owner) : TERegFormDlg(owner) {
  setObjectName(QStringLiteral("TEGiroRegForm"));
  SetCaption("giroregister");
  resize(440, 439);
}

std::string TEGiroRegForm::FormRegStr() { return GiroRegLine(GiroRec); }
std::string TEGiroRegForm::FormPrintStr() { return GiroRegLine(GiroRec); }

bool TEGiroRegForm::CheckBeforeAdding() {
  ClearGiroRec();  // a new form starts empty, whatever was viewed before
  return GiroUsedRecs() >= kMaxGiro;
}

void TEGiroRegForm::DoTheDialog(bool add, int ix, std::int32_t rec) {
  std::unique_ptr<TGiroDlg> dlg = CreateGiroDlg(this, kind);
  if (!dlg) return;
  if (!DoTheDialogJob1(add, rec)) return;
  const int ret = platform::ShowModal(*dlg) == QDialog::Accepted ? 1 : 2;
  DoTheDialogJob2(add, ix, ret, rec);
}

void TEGiroRegForm::FixtSelect(FixtRtnTypes FixtRtn, std::string_view sStri, std::int32_t& Rc, bool& Exst,
                               bool& FileEnd) {
  GiroFixtSelect(FixtRtn, CutView(sStri, kRegisterKeyLen), Rc, Exst, FileEnd);
}

void TEGiroRegForm::PutRecSelect(std::int32_t dRec) { GiroPutRec(dRec); }
void TEGiroRegForm::AddRecSelect(bool recs, std::int32_t& dRec) { GiroAddRec(recs, dRec); }
void TEGiroRegForm::DelRecSelect(FixtRtnTypes delRtn, std::string_view sStri, std::int32_t dRec, bool recs) {
  GiroDelRec(delRtn, CutView(sStri, kRegisterKeyLen), dRec, recs);
}

void ShowGiroRegister(Tgirotyp kind, QWidget* owner) {
  OpenGiroFile(kind);
  if (GiroOpen) {
    TEGiroRegForm form(owner);
    form.kind = kind;
    platform::ShowModal(form);
  } else {
    MyMsg = "fel med girofilerna";
    ErrorMsg(1);
  }
  CloseGiroFile();
}
