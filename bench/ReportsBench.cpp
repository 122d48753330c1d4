// The member list of a full club (1600 members, layout "alla uppgifter")
// printed on the recording canvas and as a PDF file through the PDF
// printer. Both should take well under a second.
#include "BenchClub.h"
#include "BenchReport.h"
#include "BenchSetup.h"

#include "reports/QxMedlLista.h"
#include "support/RecordingCanvas.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QWidget>
#include <string>

namespace {

void MemberListRun(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir dir;
    bench::NoSyncFiles files;
    bench::BeginRound(&files);
    if (!bench::BuildFullClub(dir.path().toStdString(), bench::ListedMember)) state.SkipWithError("club not built");
    bench::PrintReportsToPdf(dir.path().toStdString());
    const bench::AllMembersPicked picked;
    QWidget owner;

    {
      testsupport::RecordingCanvasScope canvas;
      bench::Timed("member list 1600", "recording", [&] { PrintMedlLista(&owner, 1); });
      if (canvas.Log().Texts().size() < 2 * bench::kMembers) state.SkipWithError("list incomplete");
    }
    bench::Timed("member list 1600", "pdf", [&] { PrintMedlLista(&owner, 1); });
    bench::EndRound();
  }
}

BENCHMARK(MemberListRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
