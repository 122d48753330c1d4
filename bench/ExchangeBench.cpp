// A full season exported and imported again: 1600 members and 200
// competitions with 200 entries each, written to the three export files and
// read into an empty data folder (club, members, competitions). The import
// should take well under 10 s; the figures include the number of fsyncs
// (data and folder syncs through the file layer) that each part makes.
#include "BenchClub.h"
#include "BenchReport.h"

#include <QDialog>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>
#include <string>

#include "clubdata/ExitProcs.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "platform/Ui.h"
#include "recordfiles/Efiler.h"
#include "reports/ExportFile.h"
#include "reports/ImportFile.h"
#include "runtime/GloDefs.h"
#include "support/RecordingCanvas.h"

namespace {

constexpr int kMembers = 1600;
constexpr int kCompetitions = 200;
constexpr int kEntries = 200;

// Counts the syncs; while building the club they are skipped.
class CountingFiles final : public bench::ForwardingFiles {
 public:
  bool sync = false;
  int syncs = 0;
  int Flush(platform::FileHandle h) override {
    ++syncs;
    return sync ? real.Flush(h) : 0;
  }
  int SyncFolder(std::string_view n) override {
    ++syncs;
    return sync ? real.SyncFolder(n) : 0;
  }
};

// Answers every box with OK and the save dialog with the next path.
class AnsweringUi final : public platform::UiBackend {
 public:
  std::string nextPath;
  int ShowBox(const platform::BoxRequest&) override { return platform::kIdOk; }
  int ShowModal(QDialog&) override { return QDialog::Rejected; }
  std::optional<std::string> Choose(const platform::ChooserRequest&) override { return nextPath; }
  void Beep(int, int) override {}
};

void BuildSeason(const std::string& folder) {
  if (!bench::OpenBenchClub(folder, "2024")) return;
  Buf::InfoRec.anmval = 1;
  OpenAnmFiles(true);
  for (int i = 1; i <= kMembers; ++i) {
    InitMedlRec();
    MedlRec& m = Buf::MedlRec;
    const std::string n = std::to_string(i);
    m.Lnr = n;
    m.lastname = "Efternamn" + n;
    m.firstname = "Medlem";
    m.adress = "Storgatan " + n;
    m.postnr = "123 45";
    m.ort = "Byn";
    m.persnr = "800101-" + n;
    m.aktiv = "H21";
    m.avgkod = "S";
    m.bricknummersi = 100000 + i;
    std::int32_t rec = 0;
    AddMedl(true, rec);
  }
  for (int c = 0; c < kCompetitions; ++c) {
    InitAnmRec();
    AnmRec& a = Buf::AnmRec;
    a.tDatum = "24-" + std::to_string(10 + c / 28) + "-" + std::to_string(10 + c % 28) + std::string(1, 'A' + c % 26);
    a.Tvl = "Tävling " + std::to_string(c);
    a.Arr = "OK Arrangör";
    for (int e = 1; e <= kEntries; ++e) {
      persanmRec& p = a.persAnm[e];
      const std::int32_t member = (c * 7 + e * 13) % kMembers + 1;
      p.prec = static_cast<std::int16_t>(member);
      p.firstname = "Medlem";
      p.lastname = "Efternamn" + std::to_string(member);
      p.klass = "H21";
      p.avgflag = 3;
      p.avgift = 120;
      p.ltid = 3000 + e;
    }
    std::int32_t rec = 0;
    AddAnm(true, rec);
  }
}

void StopData() {
  CloseMedlFiles();
  CloseDatabase();
  DoneData();
  RunExitProcs();
  if (IsamStarted()) ExitIsam();
}

void OpenEmptyFolder(const std::string& folder) {
  Konfig.AktKlubb = 0;
  SetZText(Konfig.AppDataDir[7], folder);
  InitData("2024", "MEDL", "MedlVW64", 7);
  OpenDatabase(nullptr);
  CreateClubFile(nullptr);
}

void ExchangeSeason(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir source, target, out;
    CountingFiles files;
    platform::InstallFiles(&files);
    AnsweringUi ui;
    platform::InstallUi(&ui);
    testsupport::RecordingCanvasScope canvas;
    QWidget owner;
    owner.setWindowTitle("medlemsvemo64");

    BuildSeason(source.path().toStdString());
    const std::string dir = out.path().toStdString();
    files.sync = true;
    files.syncs = 0;
    bench::Timer exportTimer;
    ui.nextPath = dir + "/bas.mdl";
    ExportBas(&owner);
    ui.nextPath = dir + "/medl.mdl";
    ExportPersoner(&owner);
    ui.nextPath = dir + "/tvl.mdl";
    ExportTavlingar(&owner);
    bench::Record("season export", "engine", exportTimer.Seconds());
    bench::RecordCount("export fsyncs", "engine", files.syncs);
    StopData();

    files.sync = false;
    OpenEmptyFolder(target.path().toStdString());
    files.sync = true;
    files.syncs = 0;
    bench::Timer importTimer;
    const char* const names[] = {"bas.mdl", "medl.mdl", "tvl.mdl"};
    for (int n = 1; n <= 3; ++n) {
      const int before = files.syncs;
      bench::Timer part;
      ImportWorker(&owner, names[n - 1], dir, "", n, 3);
      std::printf("  %-9s %7.2f s %6d fsyncs\n", names[n - 1], part.Seconds(), files.syncs - before);
    }
    const double seconds = importTimer.Seconds();
    bench::Record("season import", "engine", seconds);
    bench::RecordCount("import fsyncs", "engine", files.syncs);
    std::printf("season import: %.2f s, %d fsyncs, %d members, %d competitions\n", seconds, files.syncs,
                EUsedRecs(MedlFile), AnmOpen ? EUsedRecs(AnmFile) : 0);
    if (EUsedRecs(MedlFile) != kMembers) state.SkipWithError("members missing after the import");
    StopData();
    platform::InstallUi(nullptr);
    platform::InstallFiles(nullptr);
  }
}

BENCHMARK(ExchangeSeason)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
