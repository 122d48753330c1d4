// A full season exported and imported again: 1600 members and 200
// competitions with 200 entries each, written to the three export files and
// read into an empty data folder (club, members, competitions). The import
// should take well under 10 s; the figures include the number of fsyncs
// (data and folder syncs through the file layer) that each part makes.
#include "BenchClub.h"
#include "BenchReport.h"
#include "BenchSetup.h"

#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "recordfiles/Efiler.h"
#include "reports/ExportFile.h"
#include "reports/ImportFile.h"
#include "support/RecordingCanvas.h"

namespace {

// Every field the export writes for a member has a value.
void ExportedMember(int i, MedlRec& m) {
  bench::ListedMember(i, m);
  m.Lnr = std::to_string(i);
  m.avgkod = "S";
}

// Competition c, its entries with the fee and time the export writes.
void Competition(int c, AnmRec& a) {
  a.tDatum = bench::LetteredDate(c);
  a.Tvl = "Tävling " + std::to_string(c);
  a.Arr = "OK Arrangör";
  const auto member = [c](int e) { return (c * 7 + e * 13) % bench::kMembers + 1; };
  bench::EnterMembers(a, bench::kEntries, member, [](int e, persanmRec& p) {
    p.avgflag = 3;
    p.avgift = 120;
    p.ltid = 3000 + e;
  });
}

void BuildSeason(const std::string& folder) {
  if (bench::OpenBenchClub(folder, "2024") && bench::OpenSeason(1) &&
      bench::AddMembers(bench::kMembers, ExportedMember))
    bench::AddCompetitions(bench::kCompetitions, Competition);
}

// The three import files read one after another, each with its own time
// and fsyncs printed.
void ImportAll(QWidget* owner, const std::string& dir, const bench::CountingFiles& files) {
  const char* const names[] = {"bas.mdl", "medl.mdl", "tvl.mdl"};
  for (int n = 1; n <= 3; ++n) {
    const long before = files.flushes;
    bench::Timer part;
    ImportWorker(owner, names[n - 1], dir, "", n, 3);
    std::printf("  %-9s %7.2f s %6ld fsyncs\n", names[n - 1], part.Seconds(), files.flushes - before);
  }
}

void ExchangeSeason(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir source, target, out;
    bench::CountingFiles files;
    bench::SavingUser ui;
    bench::BeginRound(&files, &ui);
    testsupport::RecordingCanvasScope canvas;
    QWidget owner;
    owner.setWindowTitle("medlemsvemo64");

    BuildSeason(source.path().toStdString());
    const std::string dir = out.path().toStdString();
    files.sync = true;
    files.flushes = 0;
    bench::Timed("season export", "engine", [&] {
      ui.nextPath = dir + "/bas.mdl";
      ExportBas(&owner);
      ui.nextPath = dir + "/medl.mdl";
      ExportPersoner(&owner);
      ui.nextPath = dir + "/tvl.mdl";
      ExportTavlingar(&owner);
    });
    bench::RecordCount("export fsyncs", "engine", files.flushes);
    bench::StopData();

    files.sync = false;
    bench::OpenDataFolder(target.path().toStdString(), "2024");
    files.sync = true;
    files.flushes = 0;
    const double seconds = bench::Timed("season import", "engine", [&] { ImportAll(&owner, dir, files); });
    bench::RecordCount("import fsyncs", "engine", files.flushes);
    std::printf("season import: %.2f s, %ld fsyncs, %d members, %d competitions\n", seconds, files.flushes,
                EUsedRecs(MedlFile), AnmOpen ? EUsedRecs(AnmFile) : 0);
    if (EUsedRecs(MedlFile) != bench::kMembers) state.SkipWithError("members missing after the import");
    bench::EndRound();
  }
}

BENCHMARK(ExchangeSeason)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
