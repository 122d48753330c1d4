// The SQL dump of a full club: 1600 members and 10 seasons of 200
// competitions with 200 entries each, the dump written from the current
// season (it should take under 2 s) and loaded into a private MariaDB
// server with the mariadb client (under 30 s).
#include "BenchClub.h"
#include "BenchReport.h"

#include <QDialog>
#include <QFileInfo>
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
#include "platform/Files.h"
#include "platform/Ui.h"
#include "recordfiles/Efiler.h"
#include "reports/ExportSql.h"
#include "support/MariaDbServer.h"

namespace {

constexpr int kMembers = 1600;
constexpr int kSeasons = 10;
constexpr int kCompetitions = 200;
constexpr int kEntries = 200;

// Answers every box with OK and the save dialog with the dump's path.
class AnsweringUi final : public platform::UiBackend {
 public:
  std::string nextPath;
  int ShowBox(const platform::BoxRequest&) override { return platform::kIdOk; }
  int ShowModal(QDialog&) override { return QDialog::Rejected; }
  std::optional<std::string> Choose(const platform::ChooserRequest&) override { return nextPath; }
  void Beep(int, int) override {}
};

void AddMembers() {
  for (int i = 1; i <= kMembers; ++i) {
    InitMedlRec();
    MedlRec& m = Buf::MedlRec;
    const std::string n = std::to_string(i);
    m.Lnr = n;
    m.lastname = "Efternamn'" + n;
    m.firstname = "Medlem\\";
    m.adress = "Storgatan " + n;
    m.postnr = "123 45";
    m.ort = "V\xE4ster\xE5s";
    m.persnr = "800101-" + n;
    m.aktiv = "H21";
    m.avgkod = "S";
    m.emailadr = "medlem" + n + "@example.se";
    m.bricknummersi = 100000 + i;
    std::int32_t rec = 0;
    AddMedl(true, rec);
  }
}

void AddSeason(int season) {
  CloseAnmFiles();
  Buf::InfoRec.anmval = static_cast<std::int16_t>(season);
  OpenAnmFiles(true);
  for (int c = 0; c < kCompetitions; ++c) {
    InitAnmRec();
    AnmRec& a = Buf::AnmRec;
    a.tDatum = "24-" + std::to_string(10 + c / 28) + "-" + std::to_string(10 + c % 28) + std::string(1, 'A' + c % 26);
    a.Tvl = "T\xE4vling " + std::to_string(c);
    a.Arr = "OK Arrang\xF6r";
    a.arrurl = "https://example.se/" + std::to_string(c);
    for (int e = 1; e <= kEntries; ++e) {
      persanmRec& p = a.persAnm[e];
      const std::int32_t member = (c * 7 + e * 13 + season) % kMembers + 1;
      p.prec = static_cast<std::int16_t>(member);
      p.firstname = "Medlem\\";
      p.lastname = "Efternamn'" + std::to_string(member);
      p.klass = "H21";
      p.avgflag = 3;
      p.avgift = 120;
      p.plats = static_cast<std::int16_t>(e);
      p.ltid = 3000 + e;
      p.segrtid = 3001;
      p.mark = static_cast<std::uint8_t>(e % 10);
    }
    std::int32_t rec = 0;
    AddAnm(true, rec);
    auto& counts = Buf::InfoRec.CategoryAnm[season][3];
    counts.AnmCount = static_cast<std::int16_t>(counts.AnmCount + kEntries);
    counts.sumAnmavg = counts.sumAnmavg + 120.0 * kEntries;
  }
}

bool BuildClub(const std::string& folder) {
  if (!bench::OpenBenchClub(folder, "2024")) return false;
  AddMembers();
  // The last season built, the first, is the current one.
  for (int season = kSeasons; season >= 1; --season) AddSeason(season);
  return MedlOpen && AnmOpen && EUsedRecs(MedlFile) == kMembers && EUsedRecs(AnmFile) == kCompetitions;
}

void StopData() {
  CloseMedlFiles();
  CloseDatabase();
  DoneData();
  RunExitProcs();
  if (IsamStarted()) ExitIsam();
}

void SqlDumpOfAFullClub(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir data, out;
    bench::NoSyncFiles quick;
    platform::InstallFiles(&quick);
    AnsweringUi ui;
    platform::InstallUi(&ui);
    QWidget owner;
    owner.setWindowTitle("medlemsvemo64");

    bench::Timer buildTimer;
    const bool built = BuildClub(data.path().toStdString());
    std::printf("  club built in %.1f s\n", buildTimer.Seconds());
    platform::InstallFiles(nullptr);  // the dump writes as the program does
    if (!built) {
      state.SkipWithError("the club could not be built");
      StopData();
      platform::InstallUi(nullptr);
      break;
    }

    ui.nextPath = out.path().toStdString() + "/club.sql";
    bench::Timer writeTimer;
    ExportDataSql(&owner);
    const double written = writeTimer.Seconds();
    bench::Record("sql dump write", "engine", written);
    const qint64 bytes = QFileInfo(QString::fromStdString(ui.nextPath)).size();
    std::printf("sql dump written: %.2f s, %lld bytes (limit 2 s)\n", written, static_cast<long long>(bytes));
    StopData();
    platform::InstallUi(nullptr);

    testsupport::MariaDbServer server;
    if (!server.Start()) {
      state.SkipWithError(("the private MariaDB server did not start: " + server.Error()).constData());
      break;
    }
    server.CreateDatabase("medl");
    bench::Timer loadTimer;
    const auto loaded = server.Load("medl", QString::fromStdString(ui.nextPath));
    const double seconds = loadTimer.Seconds();
    bench::Record("sql dump load", "engine", seconds);
    std::printf("sql dump loaded into MariaDB: %.2f s, exit status %d (limit 30 s)\n", seconds, loaded.exitCode);
    if (loaded.exitCode != 0) state.SkipWithError(("the dump did not load: " + loaded.err).constData());
    server.Stop();
  }
}

BENCHMARK(SqlDumpOfAFullClub)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
