// Address labels for a full club (1600 members) and a giro batch for a
// competition with 200 entries, both printed as PDF files through the PDF
// printer. Each should take under a second.
#include "BenchClub.h"
#include "BenchReport.h"
#include "BenchSetup.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"
#include "girolabels/GiroPrint.h"
#include "platform/CodePage.h"
#include "reports/QxEtiketter.h"
#include "reports/QxGiro.h"
#include "runtime/GloDefs.h"

#include <benchmark/benchmark.h>

#include <QDialog>
#include <QPushButton>
#include <string>

namespace {

// A user who picks everything offered and answers No.
class PickEverything final : public bench::SilentUser {
 public:
  int ShowBox(const platform::BoxRequest&) override { return platform::kIdNo; }
  int ShowModal(QDialog& dialog) override {
    if (auto* all = dialog.findChild<QPushButton*>("allbtn")) all->click();
    if (auto* ok = dialog.findChild<QPushButton*>("okBtn")) ok->click();
    return dialog.result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
  }
};

// One competition whose entries are the first members, read back from the
// member file.
void AddCompetition() {
  InitAnmRec();
  Buf::AnmRec.tDatum = "24-05-01";
  Buf::AnmRec.Arr = W("OK Arrangören");
  Buf::AnmRec.Tvl = W("Vårtävlingen");
  for (int slot = 1; slot <= bench::kEntries; ++slot) {
    std::int32_t rec = slot;
    bool ok = false, eof = false;
    GetMedl(RcRtn, "", rec, ok, eof);
    persanmRec& e = Buf::AnmRec.persAnm[slot];
    e.prec = static_cast<std::int16_t>(slot);
    e.firstname = Buf::MedlRec.firstname;
    e.lastname = Buf::MedlRec.lastname;
    e.klass = "H21";
    e.avgflag = 3;
    e.avgift = 120;
  }
  std::int32_t rec = 0;
  AddAnm(true, rec);
}

void BuildClub(const std::string& folder) {
  if (bench::BuildFullClub(folder, bench::PostalMember) && bench::OpenSeason(1)) AddCompetition();
}

void SetLayout(int xdeln, int ydeln, int xw, int yh, int xn, int yn) {
  EtikettSetting = TEtikettSetting{};
  EtikettSetting.Env = bench::PdfEnv();
  EtikettSetting.Xdeln = static_cast<std::uint16_t>(xdeln);
  EtikettSetting.Ydeln = static_cast<std::uint16_t>(ydeln);
  EtikettSetting.Xw = static_cast<std::uint16_t>(xw);
  EtikettSetting.Yh = static_cast<std::uint16_t>(yh);
  EtikettSetting.Xn = static_cast<std::uint16_t>(xn);
  EtikettSetting.Yn = static_cast<std::uint16_t>(yn);
  EtikettSetting.Kopior = 1;
}

void GiroLabelRun(benchmark::State& state) {
  for (auto _ : state) {
    PickEverything user;
    const bench::QuickRound round(&user);
    BuildClub(round.Folder());
    if (!AnmOpen || !bench::HasMembers(bench::kMembers)) state.SkipWithError("club not built");
    bench::SetPdfFolder(round.Folder());
    const bench::AllMembersPicked picked;
    QWidget owner;

    SetLayout(700, 370, 640, 360, 3, 8);
    bench::Timed("labels 1600 members", "pdf", [&] { PrintMedlEtiketter(&owner); });

    Buf::InfoRec.EgetPG = "1234-4";
    Buf::InfoRec.postgiromode = Tgirotyp::postgiro;
    int forms = 0;
    InstallGiroPrintObserver([&forms](const TGiroRec&, Tgirotyp) { ++forms; });
    SetLayout(2100, 1000, 2100, 1000, 1, 2);
    bench::Timed("giro batch 200 entries", "pdf", [&] { PrintTvlGiro(&owner); });
    if (forms != bench::kEntries) state.SkipWithError("giro batch incomplete");
    InstallGiroPrintObserver({});
  }
}

BENCHMARK(GiroLabelRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
