// File care on a full data folder: 8 clubs in the club file, the current
// club with 1600 members and 10 seasons of 200 competitions with 200
// entries each (the other clubs 200 members each). Measured: the backup of
// the current club's files (with its open season) into an empty folder and
// again over that earlier backup, and the index rebuild of the club's
// member file and its ten seasons. Each should take under 10 s; the folder
// is built without flushes, the commands run with real flushes, counted.
#include "BenchClub.h"
#include "BenchReport.h"
#include "BenchSetup.h"

#include "clubdata/QXBackup.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "clubdata/QXRebuild.h"
#include "platform/CodePage.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <string>

namespace {

constexpr int kClubs = 8;
constexpr int kOtherMembers = 200;
constexpr int kSeasons = 10;

// A member with a number and an address, as the files care for them.
void NumberedMember(int i, MedlRec& m) {
  bench::NamedMember(i, m);
  m.Lnr = std::to_string(i);
  m.adress = "Storgatan " + std::to_string(i);
}

// Competition c, its entries with a time: enough for a full-size set.
void Competition(int c, AnmRec& a) {
  a.tDatum = bench::DayDate(c);
  a.Tvl = "Tävling " + std::to_string(c + 1);
  a.Arr = "OK Arrangör";
  const auto member = [c](int e) { return (c * 7 + e * 13) % bench::kMembers + 1; };
  bench::EnterMembers(a, bench::kEntries, member, [](int e, persanmRec& p) { p.ltid = 3000 + e; });
}

// Adds club number club to the club file with count members, its member
// file left open.
bool AddClub(int club, int count) {
  CloseMedlFiles();
  InitInfoRec();
  Buf::InfoRec.Klubb = "Klubb " + std::to_string(club);
  std::int32_t n = 0;
  if (!SaveInfoRec(true, n)) return false;
  CreateMedlFile();
  return MedlOpen && bench::AddMembers(count, NumberedMember);
}

// The clubs 1 to 7 with a few members, then the full club 8, which stays
// current with its last season open.
bool BuildFolder(const std::string& folder) {
  if (!bench::OpenBenchClub(folder, "2024") || !bench::AddMembers(kOtherMembers, NumberedMember)) return false;
  for (int club = 2; club <= kClubs; ++club)
    if (!AddClub(club, club == kClubs ? bench::kMembers : kOtherMembers)) return false;
  for (int season = 1; season <= kSeasons; ++season)
    if (!bench::OpenSeason(season) || !bench::AddCompetitions(bench::kCompetitions, Competition)) return false;
  return CurrentClub == kClubs;
}

// Runs one command with real flushes and records its time and flushes.
template <typename Command>
void Measure(bench::CountingFiles& files, const std::string& figure, Command command) {
  files.sync = true;
  files.flushes = 0;
  const double seconds = bench::Timed(figure, "engine", command);
  files.sync = false;
  bench::RecordCount(figure + " fl", "engine", static_cast<double>(files.flushes));
  std::printf("  %-16s %7.2f s %7ld flushes\n", figure.c_str(), seconds, files.flushes);
}

void FileCareRun(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir data, backup;
    bench::CountingFiles files;
    bench::CountingUser ui(platform::kIdOk);  // a notice here means a command failed
    bench::BeginRound(&files, &ui);
    QWidget owner;
    if (!BuildFolder(data.path().toStdString())) state.SkipWithError("folder not built");

    const std::string target = platform::Utf8ToW1252(backup.path().toStdString());
    const auto chooser = [&](const std::string&) { return target; };
    Measure(files, "backup", [&] { BackupDataFiles(&owner, chooser); });
    Measure(files, "backup again", [&] { BackupDataFiles(&owner, chooser); });
    Measure(files, "rebuild", [&] { RebuildIndexes(&owner); });
    if (ui.asked > 0) state.SkipWithError("a command showed a notice");
    if (!bench::HasMembers(bench::kMembers) || !bench::HasCompetitions(bench::kCompetitions))
      state.SkipWithError("the club is not whole after the rebuild");
    bench::EndRound();
  }
}

BENCHMARK(FileCareRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
