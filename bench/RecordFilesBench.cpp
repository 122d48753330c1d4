// Record file engine against SQLite: durable adds of a member-sized record
// with its key, an ordered walk reading every record, and random key
// look-ups. SQLite runs with synchronous=FULL, once with its rollback
// journal and once in WAL mode, one transaction per add.
#include "BenchClub.h"
#include "BenchReport.h"

#include "platform/Files.h"
#include "recordfiles/Efiler.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 1600;
constexpr int kRecLen = 1125;
constexpr int kLookups = 10000;

// Counts the flushes (fsync/fdatasync) that reach the real files.
class CountingFiles final : public bench::ForwardingFiles {
 public:
  // Public so that EngineRun can zero it once the file set has been created.
  long syncs = 0;
  int Flush(platform::FileHandle h) override {
    ++syncs;
    return real.Flush(h);
  }
  int SyncFolder(std::string_view n) override {
    ++syncs;
    return real.SyncFolder(n);
  }
};

// Builds a distinct key for each record number in scattered order: 1 gives 7919, while 13 gives
// 102947 % 100003 = 2944. The product for 1600 is 12670400, well within an int.
std::string Key(int n) {
  char digits[12];
  // to_chars writes no terminator, so the returned end pointer marks where the digits stop.
  const auto end = std::to_chars(digits, digits + sizeof digits, n * 7919 % 100003).ptr;
  std::string key = "Medlem " + std::string(digits, end);
  // Pads to the 30 characters declared in EngineRun's key definition; "Medlem 7919" gets 19
  // dashes.
  key.resize(30, '-');
  return key;
}

std::string Record(int n) {
  std::string rec(kRecLen, '\0');
  const std::string key = Key(n);
  // Replaces 30 zero bytes by 30 key characters, so the record keeps its length of kRecLen.
  rec.replace(4, key.size(), key);
  return rec;
}

std::vector<int> LookupOrder() {
  // The fixed seed gives each peer the same sequence of look-ups.
  std::mt19937 random(1600);
  std::vector<int> order(kLookups);
  // The remainder 0..1599 plus 1 gives 1..1600, exactly the numbers added, so each look-up has a
  // key to find.
  for (int& n : order) n = static_cast<int>(random() % kRecords) + 1;
  return order;
}

// Runs add, walk and look-up on one file set in a temporary folder, timing each phase on its own.
// The later phases need the records that the first one leaves behind.
void EngineRun(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir dir;
    const std::string name = dir.path().toStdString() + "/Medl01";
    CountingFiles files;
    // Installed before the engine opens its files, so that their flushes pass through the counter.
    platform::InstallFiles(&files);
    if (!IsamStarted()) InitIsam(0, kPageBuffers);
    KeyDefTable keys{};
    keys[1] = TKeyDef{30, false};
    ECreateFileBlock(name, kRecLen, 1, keys);
    TFileBlockHandle h;
    EOpenFileBlock(h, name);
    // Drops the flushes of creating and opening the set; what is counted from here belongs to the
    // adds.
    files.syncs = 0;

    bench::Timer add;
    for (int i = 1; i <= kRecords; ++i) {
      const std::string rec = Record(i);
      std::int32_t recNo = 0;
      EAddRecBytes(h, recNo, rec.data(), rec.size());
      // Ties the key to the record number that the add above put in recNo.
      EAddKey(h, 1, recNo, Key(i));
      if (!IsamSucceeded) state.SkipWithError("add failed");
    }
    bench::Record("add", "engine", add.Seconds() / kRecords);
    bench::Record("fsyncs per add", "engine", static_cast<double>(files.syncs) / kRecords);

    bench::Timer walk;
    std::string rec(kRecLen, '\0');
    IsamKeyStr key;
    std::int32_t recNo = 0;
    int walked = 0;
    // Takes the walk back to the start of key 1, so that the first ENextKey gives the lowest key.
    EClearKey(h, 1);
    for (ENextKey(h, 1, recNo, key); IsamSucceeded; ENextKey(h, 1, recNo, key)) {
      EGetRecBytes(h, recNo, rec.data(), rec.size());
      ++walked;
    }
    bench::Record("ordered walk", "engine", walk.Seconds());
    // The loop ends on the first ENextKey that fails, whatever the reason; the count tells a full
    // walk from one cut short.
    if (walked != kRecords) state.SkipWithError("walk incomplete");

    const auto order = LookupOrder();
    bench::Timer find;
    for (int n : order) {
      EFindKey(h, 1, recNo, Key(n));
      benchmark::DoNotOptimize(recNo);
    }
    bench::Record("random find", "engine", find.Seconds() / kLookups);
    ECloseFileBlock(h);
    EExitIsam();
    // The counter lives on this iteration's stack, so it is taken out of use after the engine has
    // stopped and before it is destroyed.
    platform::InstallFiles(nullptr);
  }
}

void Exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void SqliteRun(benchmark::State& state, const char* mode, const char* label) {
  for (auto _ : state) {
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir.path().toStdString() + "/medl.db").c_str(), &db);
    Exec(db, (std::string("PRAGMA journal_mode=") + mode).c_str());
    Exec(db, "PRAGMA synchronous=FULL");
    // UNIQUE gives k an index, which can serve both the ordered walk and the look-ups.
    Exec(db, "CREATE TABLE medl (id INTEGER PRIMARY KEY, k TEXT UNIQUE, rec BLOB)");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO medl (k, rec) VALUES (?, ?)", -1, &insert, nullptr);

    bench::Timer add;
    for (int i = 1; i <= kRecords; ++i) {
      const std::string key = Key(i), rec = Record(i);
      Exec(db, "BEGIN");
      // SQLITE_TRANSIENT makes SQLite take its own copy, so the statement never depends on the
      // lifetime of the local strings.
      sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_blob(insert, 2, rec.data(), static_cast<int>(rec.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
      sqlite3_reset(insert);
      Exec(db, "COMMIT");
    }
    bench::Record("add", label, add.Seconds() / kRecords);

    sqlite3_stmt* walkStmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT k, rec FROM medl ORDER BY k", -1, &walkStmt, nullptr);
    bench::Timer walk;
    int walked = 0;
    while (sqlite3_step(walkStmt) == SQLITE_ROW) {
      // Fetches the record itself, as EngineRun does with EGetRecBytes, so that the walk covers
      // more than the keys.
      benchmark::DoNotOptimize(sqlite3_column_blob(walkStmt, 1));
      ++walked;
    }
    bench::Record("ordered walk", label, walk.Seconds());
    if (walked != kRecords) state.SkipWithError("walk incomplete");

    sqlite3_stmt* findStmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT id FROM medl WHERE k = ?", -1, &findStmt, nullptr);
    const auto order = LookupOrder();
    bench::Timer find;
    for (int n : order) {
      const std::string key = Key(n);
      sqlite3_bind_text(findStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_step(findStmt);
      benchmark::DoNotOptimize(sqlite3_column_int(findStmt, 0));
      // A statement that has been stepped must be reset before it takes a new binding.
      sqlite3_reset(findStmt);
    }
    bench::Record("random find", label, find.Seconds() / kLookups);
    // The statements go first: sqlite3_close refuses to close a connection that still has
    // unfinalized ones.
    sqlite3_finalize(insert);
    sqlite3_finalize(walkStmt);
    sqlite3_finalize(findStmt);
    sqlite3_close(db);
  }
}

void SqliteRollback(benchmark::State& state) { SqliteRun(state, "DELETE", "sqlite rollback"); }
void SqliteWal(benchmark::State& state) { SqliteRun(state, "WAL", "sqlite wal"); }

// Registered first because PrintReport takes the first value of a figure as the baseline. One
// iteration each, since every pass would record another row.
BENCHMARK(EngineRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SqliteRollback)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SqliteWal)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
