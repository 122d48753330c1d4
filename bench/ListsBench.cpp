// The results list and the badge list of a full season (1600 members, 200
// competitions with 200 entries each) printed on the recording canvas and
// as PDF files through the PDF printer. Each should take under a second.
#include "BenchClub.h"
#include "BenchReport.h"
#include "BenchSetup.h"

#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXMisc.h"
#include "reports/QxResultatbors.h"
#include "reports/QxTvlLista.h"
#include "support/RecordingCanvas.h"

#include <benchmark/benchmark.h>

#include <QDialog>
#include <QListWidget>
#include <string>

namespace {

// The user picks every line of every pick dialog and answers every box.
class PickAllUi final : public bench::SilentUser {
 public:
  int ShowBox(const platform::BoxRequest&) override { return platform::kIdOk; }
  int ShowModal(QDialog& dialog) override {
    if (auto* list = dialog.findChild<QListWidget*>(QStringLiteral("EPickListBox"))) list->selectAll();
    return QDialog::Accepted;
  }
};

// Every competition of 2024 is held; every entry has a placing, times, a
// course and a badge, and its member's record number and names.
void HeldCompetition(int c, AnmRec& a) {
  InitLagRec();
  a.tDatum = bench::DayDate(c);
  a.eDatum = "Fredag  2024-01-01";
  a.Arr = "Arrangör " + std::to_string(c + 1);
  a.Tvl = "Tävling " + std::to_string(c + 1);
  const auto member = [c](int s) { return (c * bench::kEntries + s - 1) % bench::kMembers + 1; };
  bench::EnterMembers(a, bench::kEntries, member, [](int s, persanmRec& e) {
    e.avgift = 100;
    e.avgflag = 3;
    e.plats = static_cast<TPlatsStatus>(s);
    e.startande = bench::kEntries;
    e.ltid = 3000 + s * 10;
    e.segrtid = 3010;
    e.bansize = 8000;
    e.mark = static_cast<std::uint8_t>(s % 10);
  });
  AccumulateAnmSums(1);
}

void BuildSeason(const std::string& folder) {
  if (bench::BuildFullClub(folder, bench::NamedMember) && bench::OpenSeason(1))
    bench::AddCompetitions(bench::kCompetitions, HeldCompetition);
}

void SeasonListsRun(benchmark::State& state) {
  for (auto _ : state) {
    PickAllUi ui;
    const bench::QuickRound round(&ui);
    BuildSeason(round.Folder());
    if (!bench::HasCompetitions(bench::kCompetitions) || !bench::HasMembers(bench::kMembers))
      state.SkipWithError("season not built");
    bench::PrintReportsToPdf(round.Folder());
    const bench::AllMembersPicked picked;
    QWidget owner;

    {
      // The reports' own work, on a canvas that only records.
      testsupport::RecordingCanvasScope canvas;
      bench::Timed("results list", "recording", [&] { PrintTvlLista(&owner, 2); });
      if (canvas.Log().Texts().size() < 2 * bench::kCompetitions * bench::kEntries)
        state.SkipWithError("results list incomplete");
      bench::Timed("badge list", "recording", [&] { PrintMarkestagning(&owner); });
    }
    bench::Timed("results list", "pdf", [&] { PrintTvlLista(&owner, 2); });
    bench::Timed("badge list", "pdf", [&] { PrintMarkestagning(&owner); });
  }
}

BENCHMARK(SeasonListsRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
