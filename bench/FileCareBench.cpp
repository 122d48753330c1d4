// File care on a full data folder: 8 clubs in the club file, the current
// club with 1600 members and 10 seasons of 200 competitions with 200
// entries each (the other clubs 200 members each). Measured: the backup of
// the current club's files (with its open season) into an empty folder and
// again over that earlier backup, and the index rebuild of the club's
// member file and its ten seasons. Each should take under 10 s; the folder
// is built without flushes, the commands run with real flushes, counted.
#include "BenchClub.h"
#include "BenchReport.h"

#include "clubdata/ExitProcs.h"
#include "clubdata/QXBackup.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "clubdata/QXRebuild.h"
#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "recordfiles/Efiler.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <string>

namespace {

constexpr int kClubs = 8;
constexpr int kMembers = 1600;
constexpr int kOtherMembers = 200;
constexpr int kSeasons = 10;
constexpr int kCompetitions = 200;
constexpr int kEntries = 200;

// Counts the flushes and folder syncs; while the folder is built they are
// skipped.
class CountingFiles final : public bench::ForwardingFiles {
 public:
  bool sync = false;
  long flushes = 0;
  int Flush(platform::FileHandle h) override {
    ++flushes;
    return sync ? real.Flush(h) : 0;
  }
  int SyncFolder(std::string_view n) override {
    ++flushes;
    return sync ? real.SyncFolder(n) : 0;
  }
};

// Answers every box with OK and counts them: a notice here means a command
// failed.
class CountingUi final : public platform::UiBackend {
 public:
  int boxes = 0;
  int ShowBox(const platform::BoxRequest&) override { return ++boxes, platform::kIdOk; }
  int ShowModal(QDialog&) override { return ++boxes, 0; }
  std::optional<std::string> Choose(const platform::ChooserRequest&) override { return ++boxes, std::nullopt; }
  void Beep(int, int) override {}
};

bool AddMembers(int count) {
  for (int i = 1; i <= count; ++i) {
    InitMedlRec();
    MedlRec& m = Buf::MedlRec;
    const std::string n = std::to_string(i);
    m.Lnr = n;
    m.lastname = "Efternamn" + n;
    m.firstname = "Medlem";
    m.adress = "Storgatan " + n;
    m.aktiv = "H21";
    std::int32_t rec = 0;
    AddMedl(true, rec);
    if (!IsamSucceeded) return false;
  }
  return true;
}

bool AddSeason(int season) {
  CloseAnmFiles();
  Buf::InfoRec.anmval = static_cast<std::int16_t>(season);
  if (!OpenAnmFiles(true)) return false;
  for (int c = 0; c < kCompetitions; ++c) {
    InitAnmRec();
    AnmRec& a = Buf::AnmRec;
    a.tDatum = "24-" + IntToStrZ(c / 28 + 1, 2) + "-" + IntToStrZ(c % 28 + 1, 2);
    a.Tvl = "Tävling " + std::to_string(c + 1);
    a.Arr = "OK Arrangör";
    for (int e = 1; e <= kEntries; ++e) {
      persanmRec& p = a.persAnm[e];
      const std::int32_t member = (c * 7 + e * 13) % kMembers + 1;
      p.prec = static_cast<std::int16_t>(member);
      p.firstname = "Medlem";
      p.lastname = "Efternamn" + std::to_string(member);
      p.klass = "H21";
      p.ltid = 3000 + e;
    }
    std::int32_t rec = 0;
    AddAnm(true, rec);
    if (!IsamSucceeded) return false;
  }
  return true;
}

// The clubs 1 to 7 with a few members, then the full club 8, which stays
// current with its last season open.
bool BuildFolder(const std::string& folder) {
  if (!bench::OpenBenchClub(folder, "2024") || !AddMembers(kOtherMembers)) return false;
  for (int club = 2; club <= kClubs; ++club) {
    CloseMedlFiles();
    InitInfoRec();
    Buf::InfoRec.Klubb = "Klubb " + std::to_string(club);
    std::int32_t n = 0;
    if (!SaveInfoRec(true, n)) return false;
    CreateMedlFile();
    if (!MedlOpen || !AddMembers(club == kClubs ? kMembers : kOtherMembers)) return false;
  }
  for (int season = 1; season <= kSeasons; ++season)
    if (!AddSeason(season)) return false;
  return CurrentClub == kClubs;
}

// Runs one command with real flushes and records its time and flushes.
template <typename Command>
void Measure(CountingFiles& files, const std::string& figure, Command command) {
  files.sync = true;
  files.flushes = 0;
  bench::Timer timer;
  command();
  const double seconds = timer.Seconds();
  files.sync = false;
  bench::Record(figure, "engine", seconds);
  bench::RecordCount(figure + " fl", "engine", static_cast<double>(files.flushes));
  std::printf("  %-16s %7.2f s %7ld flushes\n", figure.c_str(), seconds, files.flushes);
}

void FileCareRun(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir data, backup;
    CountingFiles files;
    platform::InstallFiles(&files);
    CountingUi ui;
    platform::InstallUi(&ui);
    QWidget owner;
    if (!BuildFolder(data.path().toStdString())) state.SkipWithError("folder not built");

    const std::string target = platform::Utf8ToW1252(backup.path().toStdString());
    const auto chooser = [&](const std::string&) { return target; };
    Measure(files, "backup", [&] { BackupDataFiles(&owner, chooser); });
    Measure(files, "backup again", [&] { BackupDataFiles(&owner, chooser); });
    Measure(files, "rebuild", [&] { RebuildIndexes(&owner); });
    if (ui.boxes > 0) state.SkipWithError("a command showed a notice");
    if (!MedlOpen || EUsedRecs(MedlFile) != kMembers || !AnmOpen || EUsedRecs(AnmFile) != kCompetitions)
      state.SkipWithError("the club is not whole after the rebuild");

    CloseMedlFiles();
    CloseDatabase();
    DoneData();
    RunExitProcs();
    if (IsamStarted()) EExitIsam();
    platform::InstallUi(nullptr);
    platform::InstallFiles(nullptr);
  }
}

BENCHMARK(FileCareRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
