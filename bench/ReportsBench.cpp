// The member list of a full club (1600 members, layout "alla uppgifter")
// printed on the recording canvas and as a PDF file through the PDF
// printer. Both should take well under a second.
#include "BenchClub.h"
#include "BenchReport.h"
#include "BenchSetup.h"

#include "reports/QxMedlLista.h"
#include "support/RecordingCanvas.h"

#include <benchmark/benchmark.h>

#include <QWidget>
#include <string>

namespace {

void MemberListRun(benchmark::State& state) {
  for (auto _ : state) {
    const bench::QuickRound round;
    if (!bench::BuildFullClub(round.Folder(), bench::ListedMember)) state.SkipWithError("club not built");
    bench::PrintReportsToPdf(round.Folder());
    const bench::AllMembersPicked picked;
    QWidget owner;

    {
      testsupport::RecordingCanvasScope canvas;
      bench::Timed("member list 1600", "recording", [&] { PrintMedlLista(&owner, 1); });
      if (canvas.Log().Texts().size() < 2 * bench::kMembers) state.SkipWithError("list incomplete");
    }
    bench::Timed("member list 1600", "pdf", [&] { PrintMedlLista(&owner, 1); });
  }
}

BENCHMARK(MemberListRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
