#include "clubforms/qxMedlReg.h"

#include <algorithm>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"
#include "clubforms/qxMedlForm.h"
#include "platform/Ui.h"
#include "runtime/ESmall.h"

std::string MedlRegLine(const MedlRec& medl) {
  return PadRightCh(Cut(medl.lastname.view(), 20), '.', 20) + " " +
         PadRightCh(Cut(medl.firstname.view(), 12), '.', 12) + " " + PadRight(medl.aktiv.view(), 8);
}

TqxMedlRegForm::TqxMedlRegForm(QWidget* owner) : TERegFormDlg(owner) {
  setObjectName(QStringLiteral("qxMedlRegForm"));
  SetCaption("medlemsregister");
}

std::string TqxMedlRegForm::FormRegStr() { return MedlRegLine(Buf::MedlRec); }

bool TqxMedlRegForm::CheckBeforeAdding() {
  // Runs before the limit is tested, so the buffer is reset even when the file is full.
  InitMedlRec();  // the dialog opens on a fresh member
  // True means that the limit has been reached.
  return EUsedRecs(MedlFile) >= kMaxMedl;
}

bool TqxMedlRegForm::CheckBeforeDeleting() { return true; }

void TqxMedlRegForm::DoTheDialog(bool add, int ix, std::int32_t rec) {
  // The key leaves the index first, so that the dialog's test of a unique
  // key does not find the member itself.
  if (!DoTheDialogJob1(add, rec)) return;
  const int ret = RunMedlDlg(this, add);
  DoTheDialogJob2(add, ix, ret, rec);
}

void TqxMedlRegForm::FixtSelect(FixtRtnTypes FixtRtn, std::string_view sStri, std::int32_t& Rc, bool& Exst,
                                bool& FileEnd) {
  GetMedl(FixtRtn, Cut(sStri, kMedlKeyLen), Rc, Exst, FileEnd);
}

void TqxMedlRegForm::PutRecSelect(std::int32_t dRec) { PutMedl(dRec); }

void TqxMedlRegForm::AddRecSelect(bool recs, std::int32_t& dRec) { AddMedl(recs, dRec); }

void TqxMedlRegForm::DelRecSelect(FixtRtnTypes delRtn, std::string_view sStri, std::int32_t dRec, bool recs) {
  DeleteMedl(delRtn, Cut(sStri, kMedlKeyLen), dRec, recs);
}

void ShowMedlRegister(QWidget* owner) {
  if (!MedlOpen) return;
  TqxMedlRegForm form(owner);
  platform::ShowModal(form);
}
