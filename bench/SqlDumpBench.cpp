// The SQL dump of a full club: 1600 members and 10 seasons of 200
// competitions with 200 entries each, the dump written from the current
// season (it should take under 2 s) and loaded into a private MariaDB
// server with the mariadb client (under 30 s).
#include "BenchClub.h"
#include "BenchReport.h"
#include "BenchSetup.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

#include "clubdata/QXBuffers.h"
#include "platform/Ui.h"
#include "reports/ExportSql.h"
#include "support/MariaDbServer.h"

namespace {

constexpr int kSeasons = 10;

// A listed member whose names carry a quote and a backslash and whose town
// has letters outside ASCII, so that the dump's literals are put to the test.
void QuotedMember(int i, MedlRec& m) {
  bench::ListedMember(i, m);
  const std::string n = std::to_string(i);
  m.Lnr = n;
  m.lastname = "Efternamn'" + n;
  m.firstname = "Medlem\\";
  m.ort = "V\xE4ster\xE5s";
  m.avgkod = "S";
  m.emailadr = "medlem" + n + "@example.se";
}

// A held competition of season whose entries carry the same quoted names,
// counted in the season's entry sums.
void Competition(int season, int c, AnmRec& a) {
  a.tDatum = bench::LetteredDate(c);
  a.Tvl = "T\xE4vling " + std::to_string(c);
  a.Arr = "OK Arrang\xF6r";
  a.arrurl = "https://example.se/" + std::to_string(c);
  for (int e = 1; e <= bench::kEntries; ++e) {
    persanmRec& p = a.persAnm[e];
    const std::int32_t member = (c * 7 + e * 13 + season) % bench::kMembers + 1;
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
  auto& counts = Buf::InfoRec.CategoryAnm[season][3];
  counts.AnmCount = static_cast<std::int16_t>(counts.AnmCount + bench::kEntries);
  counts.sumAnmavg = counts.sumAnmavg + 120.0 * bench::kEntries;
}

void AddSeason(int season) {
  if (bench::OpenSeason(season))
    bench::AddCompetitions(bench::kCompetitions, [season](int c, AnmRec& a) { Competition(season, c, a); });
}

bool BuildClub(const std::string& folder) {
  if (!bench::BuildFullClub(folder, QuotedMember)) return false;
  // The last season built, the first, is the current one.
  for (int season = kSeasons; season >= 1; --season) AddSeason(season);
  return bench::HasMembers(bench::kMembers) && bench::HasCompetitions(bench::kCompetitions);
}

void SqlDumpOfAFullClub(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir data, out;
    bench::NoSyncFiles quick;
    bench::SavingUser ui;
    bench::BeginRound(&quick, &ui);
    QWidget owner;
    owner.setWindowTitle("medlemsvemo64");

    bench::Timer buildTimer;
    const bool built = BuildClub(data.path().toStdString());
    std::printf("  club built in %.1f s\n", buildTimer.Seconds());
    platform::InstallFiles(nullptr);  // the dump writes as the program does
    if (!built) {
      state.SkipWithError("the club could not be built");
      bench::EndRound();
      break;
    }

    ui.nextPath = out.path().toStdString() + "/club.sql";
    const double written = bench::Timed("sql dump write", "engine", [&] { ExportDataSql(&owner); });
    const qint64 bytes = QFileInfo(QString::fromStdString(ui.nextPath)).size();
    std::printf("sql dump written: %.2f s, %lld bytes (limit 2 s)\n", written, static_cast<long long>(bytes));
    bench::EndRound();

    testsupport::MariaDbServer server;
    if (!server.Start()) {
      state.SkipWithError(("the private MariaDB server did not start: " + server.Error()).constData());
      break;
    }
    server.CreateDatabase("medl");
    testsupport::MariaDbServer::Result loaded;
    const double seconds = bench::Timed("sql dump load", "engine", [&] {
      loaded = server.Load("medl", QString::fromStdString(ui.nextPath));
    });
    std::printf("sql dump loaded into MariaDB: %.2f s, exit status %d (limit 30 s)\n", seconds, loaded.exitCode);
    if (loaded.exitCode != 0) state.SkipWithError(("the dump did not load: " + loaded.err).constData());
    server.Stop();
  }
}

BENCHMARK(SqlDumpOfAFullClub)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
