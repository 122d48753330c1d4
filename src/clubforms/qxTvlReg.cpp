#include "clubforms/qxTvlReg.h"

#include <algorithm>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXMisc.h"
#include "clubforms/qxTvlForm.h"
#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"

namespace {

constexpr std::size_t kKeyMax = 30;

// True while record rec of the competition file is a live competition.
bool LiveCompetition(std::int32_t rec) {
  if (rec <= 0 || rec >= EFileLen(AnmFile)) return false;
  ::AnmRec probe;
  EGetRec(AnmFile, rec, probe);
  return IsamSucceeded && probe.DataStatus == 0;
}

}  // namespace

std::string TvlRegLine(const AnmRec& anm, bool hasEntries) {
  const std::string date = anm.tDatum.str() + " ";
  return std::string(Cut(date, 11)) + (hasEntries ? "X " : "  ") +
         PadRightCh(Cut(anm.Tvl.view(), 20), '.', 20) + " " + PadRightCh(Cut(anm.Arr.view(), 20), '.', 20);
}

TqxTvlRegForm::TqxTvlRegForm(QWidget* owner) : TERegFormDlg(owner) {
  setObjectName(QStringLiteral("qxTvlRegForm"));
  SetCaption(W("tävlingsregister"));
  resize(440, 439);
}

std::string TqxTvlRegForm::FormRegStr() { return TvlRegLine(Buf::AnmRec, AnmHasEntries()); }

bool TqxTvlRegForm::CheckBeforeAdding() {
  InitAnmRec();  // a fresh competition without teams for the dialog
  return EUsedRecs(AnmFile) >= kMaxAnm;
}

bool TqxTvlRegForm::CheckBeforeDeleting() {
  if (!AnmHasEntries()) return true;
  MyMsg = W("Tävlingen har anmälda medlemmar. Raderas");
  return ErrorMsg(101);
}

void TqxTvlRegForm::DoTheDialog(bool add, int ix, std::int32_t rec) {
  TtvlDlg dlg(this, add);
  // The date key leaves the index first, so that the dialog's test of the
  // date sees only the other competitions of the season.
  if (!DoTheDialogJob1(add, rec)) return;
  const int ret = platform::ShowModal(dlg) == QDialog::Accepted ? 1 : 2;
  DoTheDialogJob2(add, ix, ret, rec);
}

void TqxTvlRegForm::FixtSelect(FixtRtnTypes FixtRtn, std::string_view sStri, std::int32_t& Rc, bool& Exst,
                               bool& FileEnd) {
  GetAnm(FixtRtn, Cut(sStri, kKeyMax), Rc, Exst, FileEnd);
}

void TqxTvlRegForm::PutRecSelect(std::int32_t dRec) { PutAnm(dRec); }

void TqxTvlRegForm::AddRecSelect(bool recs, std::int32_t& dRec) { AddAnm(recs, dRec); }

void TqxTvlRegForm::DelRecSelect(FixtRtnTypes delRtn, std::string_view sStri, std::int32_t dRec, bool recs) {
  DeleteAnm(delRtn, Cut(sStri, kKeyMax), dRec, recs);
  if (!recs) return;
  // The competition counts as deleted once its record is gone, whatever a
  // later step (its team record) reported.
  const bool gone = !LiveCompetition(dRec);
  if (gone) {
    // Its individual entries leave the season's entry counters, which
    // are otherwise kept only by the pairs of an edit.
    const MyMsgStrng notice = MyMsg;
    UpdateAnmCounters(this, -1);
    MyMsg = notice;
  }
  IsamSucceeded = gone;
}

void ShowTvlRegister(QWidget* owner) {
  if (!AnmOpen) return;
  TqxTvlRegForm form(owner);
  platform::ShowModal(form);
}
