// Record file engine against SQLite, measured side by side: durable adds of
// a member-sized record with its key, an ordered walk reading every record,
// and random key look-ups.
//
// The subjects run in rounds; each round runs every subject once, in an
// order rotated by one from the round before, so a slow moment of the disk
// falls on different subjects. Every figure is the median over the rounds.
// SQLite runs with its rollback journal at synchronous=FULL and with WAL at
// FULL and at NORMAL, each with the default locking and with
// locking_mode=EXCLUSIVE (the engine holds its files exclusively too).
// Flushes are counted for every subject: in the file layer for the engine
// (with those of a file that grew apart), through a counting VFS for SQLite. The floor is a bare overwrite and flush
// of one record in the same folder; "per flush" divides an add by
// (floor × flushes per add), so 1.0 means each flush cost no more than the
// cheapest one the disk offers.
#include "BenchClub.h"
#include "BenchReport.h"

#include "platform/Files.h"
#include "recordfiles/Efiler.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRecords = 1600;
constexpr int kRecLen = 1125;
constexpr int kLookups = 10000;

// Durable adds per round (MEDL_BENCH_ADDS), rounds (MEDL_BENCH_ROUNDS).
int EnvInt(const char* name, int fallback, int least) {
  const char* text = std::getenv(name);
  const int n = text ? std::atoi(text) : fallback;
  return std::max(n, least);
}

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

// What one subject measured in one round.
struct Sample {
  double add = 0, flushes = 0, growing = -1, walk = 0, find = 0;
};

// ---- flush counting for SQLite: a VFS that wraps the default one ----

long sqliteSyncs = 0;

struct CountingFile {
  sqlite3_file base;        // must come first: SQLite sees this
  sqlite3_file* real;       // the default VFS's file, right behind this struct
};
sqlite3_io_methods countingMethods;
const sqlite3_io_methods* realMethods = nullptr;
sqlite3_vfs countingVfs;
sqlite3_vfs* realVfs = nullptr;

// Each call goes to the real file's own methods: the default VFS gives
// files of different kinds different method tables.
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<CountingFile*>(f)->real; }

int CountingOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<CountingFile*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
  if (rc != SQLITE_OK || !file->real->pMethods) {
    file->base.pMethods = nullptr;
    return rc;
  }
  if (!realMethods) {
    realMethods = file->real->pMethods;
    countingMethods = *realMethods;
    countingMethods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    countingMethods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); };
    countingMethods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xWrite(Real(f), b, n, o); };
    countingMethods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); };
    countingMethods.xSync = [](sqlite3_file* f, int flags) {
      ++sqliteSyncs;
      return Real(f)->pMethods->xSync(Real(f), flags);
    };
    countingMethods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); };
    countingMethods.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    countingMethods.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
    countingMethods.xCheckReservedLock = [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); };
    countingMethods.xFileControl = [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); };
    countingMethods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    countingMethods.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
    countingMethods.xShmMap = [](sqlite3_file* f, int p, int s, int e, void volatile** m) { return Real(f)->pMethods->xShmMap(Real(f), p, s, e, m); };
    countingMethods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); };
    countingMethods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    countingMethods.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
    countingMethods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); };
    countingMethods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); };
  }
  file->base.pMethods = &countingMethods;
  return SQLITE_OK;
}

void RegisterCountingVfs() {
  if (realVfs) return;
  realVfs = sqlite3_vfs_find(nullptr);
  countingVfs = *realVfs;
  countingVfs.zName = "counting";
  countingVfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + realVfs->szOsFile;
  countingVfs.xOpen = CountingOpen;
  sqlite3_vfs_register(&countingVfs, 0);
}

// ---- the subjects ----

class Subject {
 public:
  virtual ~Subject() = default;
  virtual std::string Name() const = 0;
  // Builds the full set that walks and look-ups read (not measured).
  virtual void Prepare(const std::string& folder) = 0;
  // Measures `adds` durable adds into a fresh set in folder.
  virtual void Adds(const std::string& folder, int adds, Sample& s) = 0;
  // Measures the walk and the look-ups on the prepared set.
  virtual void Reads(Sample& s) = 0;
};

// Counts the flushes that reach the real files, and apart those of a file
// that grew since it was opened or last flushed (such a flush also writes
// the file's size, which costs more on most file systems).
class GrowthCountingFiles final : public bench::ForwardingFiles {
 public:
  long syncs = 0, growing = 0;
  int Open(std::string_view n, bool s, bool r, platform::FileHandle& h) override {
    return Opened(real.Open(n, s, r, h), h);
  }
  int Create(std::string_view n, platform::FileHandle& h) override { return Opened(real.Create(n, h), h); }
  int CreateNew(std::string_view n, platform::FileHandle& h) override { return Opened(real.CreateNew(n, h), h); }
  int Flush(platform::FileHandle h) override {
    ++syncs;
    std::uint64_t size = 0;
    if (real.Size(h, size) == 0) {
      if (size > flushedSize[h]) ++growing;
      flushedSize[h] = size;
    }
    return real.Flush(h);
  }
  int SyncFolder(std::string_view n) override {
    ++syncs;
    return real.SyncFolder(n);
  }

 private:
  int Opened(int rc, platform::FileHandle h) {
    std::uint64_t size = 0;
    if (rc == 0 && real.Size(h, size) == 0) flushedSize[h] = size;
    return rc;
  }
  std::map<platform::FileHandle, std::uint64_t> flushedSize;
};

class Engine final : public Subject {
 public:
  ~Engine() override {
    if (open_) ECloseFileBlock(prepared_);
    if (IsamStarted()) EExitIsam();
  }
  std::string Name() const override { return "engine"; }

  void Prepare(const std::string& folder) override {
    bench::NoSyncFiles quiet;
    platform::InstallFiles(&quiet);
    Start();
    Create(folder + "/Full01", prepared_);
    for (int i = 1; i <= kRecords; ++i) Add(prepared_, i);
    open_ = true;
    platform::InstallFiles(nullptr);
  }

  void Adds(const std::string& folder, int adds, Sample& s) override {
    GrowthCountingFiles files;
    platform::InstallFiles(&files);
    TFileBlockHandle h;
    Create(folder + "/Medl01", h);
    files.syncs = files.growing = 0;
    bench::Timer t;
    for (int i = 1; i <= adds; ++i) Add(h, i);
    s.add = t.Seconds() / adds;
    s.flushes = static_cast<double>(files.syncs) / adds;
    s.growing = static_cast<double>(files.growing) / adds;
    ECloseFileBlock(h);
    platform::InstallFiles(nullptr);
  }

  void Reads(Sample& s) override {
    std::string rec(kRecLen, '\0');
    IsamKeyStr key;
    std::int32_t recNo = 0;
    int walked = 0;
    bench::Timer walk;
    EClearKey(prepared_, 1);
    for (ENextKey(prepared_, 1, recNo, key); IsamSucceeded; ENextKey(prepared_, 1, recNo, key)) {
      EGetRecBytes(prepared_, recNo, rec.data(), rec.size());
      ++walked;
    }
    s.walk = walked == kRecords ? walk.Seconds() : 0;
    const auto order = LookupOrder();
    bench::Timer find;
    for (int n : order) {
      EFindKey(prepared_, 1, recNo, Key(n));
      benchmark::DoNotOptimize(recNo);
    }
    s.find = find.Seconds() / kLookups;
  }

 private:
  static void Start() {
    if (!IsamStarted()) InitIsam(0, kPageBuffers);
  }
  static void Create(const std::string& name, TFileBlockHandle& h) {
    Start();
    KeyDefTable keys{};
    keys[1] = TKeyDef{30, false};
    ECreateFileBlock(name, kRecLen, 1, keys);
    EOpenFileBlock(h, name);
  }
  // One member add as the data layer makes it: the record and its key in
  // one journaled change.
  static void Add(const TFileBlockHandle& h, int i) {
    const std::string rec = Record(i);
    std::int32_t recNo = 0;
    EBeginChange(h);
    EAddRecBytes(h, recNo, rec.data(), rec.size());
    if (IsamSucceeded) EAddKey(h, 1, recNo, Key(i));
    EEndChange(h);
  }

  TFileBlockHandle prepared_;
  bool open_ = false;
};

void Exec(sqlite3* db, const std::string& sql) { sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

class Sqlite final : public Subject {
 public:
  Sqlite(const char* journal, const char* sync, bool exclusive)
      : journal_(journal), sync_(sync), exclusive_(exclusive) {}
  ~Sqlite() override {
    if (db_) sqlite3_close(db_);
  }
  std::string Name() const override {
    std::string name = std::string("sqlite ") + (journal_ == "WAL" ? "wal " : "rollback ") + sync_;
    return exclusive_ ? name + " excl" : name;
  }

  void Prepare(const std::string& folder) override {
    db_ = Open(folder + "/full.db", "OFF");
    Exec(db_, "CREATE TABLE medl (id INTEGER PRIMARY KEY, k TEXT UNIQUE, rec BLOB)");
    Exec(db_, "BEGIN");
    Insert(db_, 1, kRecords);
    Exec(db_, "COMMIT");
    Exec(db_, "PRAGMA synchronous=" + sync_);
  }

  void Adds(const std::string& folder, int adds, Sample& s) override {
    sqlite3* db = Open(folder + "/medl.db", sync_);
    Exec(db, "CREATE TABLE medl (id INTEGER PRIMARY KEY, k TEXT UNIQUE, rec BLOB)");
    sqliteSyncs = 0;
    bench::Timer t;
    Insert(db, 1, adds, true);
    s.add = t.Seconds() / adds;
    s.flushes = static_cast<double>(sqliteSyncs) / adds;
    sqlite3_close(db);
  }

  void Reads(Sample& s) override {
    sqlite3_stmt* walkStmt = nullptr;
    sqlite3_prepare_v2(db_, "SELECT k, rec FROM medl ORDER BY k", -1, &walkStmt, nullptr);
    int walked = 0;
    bench::Timer walk;
    while (sqlite3_step(walkStmt) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_blob(walkStmt, 1));
      ++walked;
    }
    s.walk = walked == kRecords ? walk.Seconds() : 0;
    sqlite3_finalize(walkStmt);

    sqlite3_stmt* findStmt = nullptr;
    sqlite3_prepare_v2(db_, "SELECT id FROM medl WHERE k = ?", -1, &findStmt, nullptr);
    const auto order = LookupOrder();
    bench::Timer find;
    for (int n : order) {
      const std::string key = Key(n);
      sqlite3_bind_text(findStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_step(findStmt);
      benchmark::DoNotOptimize(sqlite3_column_int(findStmt, 0));
      sqlite3_reset(findStmt);
    }
    s.find = find.Seconds() / kLookups;
    sqlite3_finalize(findStmt);
  }

 private:
  sqlite3* Open(const std::string& file, const std::string& sync) const {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "counting");
    if (exclusive_) Exec(db, "PRAGMA locking_mode=EXCLUSIVE");
    Exec(db, "PRAGMA journal_mode=" + journal_);
    Exec(db, "PRAGMA synchronous=" + sync);
    return db;
  }
  // Inserts records first..last; each its own transaction when durable.
  static void Insert(sqlite3* db, int first, int last, bool eachDurable = false) {
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO medl (k, rec) VALUES (?, ?)", -1, &insert, nullptr);
    for (int i = first; i <= last; ++i) {
      const std::string key = Key(i), rec = Record(i);
      if (eachDurable) Exec(db, "BEGIN");
      sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_blob(insert, 2, rec.data(), static_cast<int>(rec.size()), SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
      if (eachDurable) Exec(db, "COMMIT");
    }
    sqlite3_finalize(insert);
  }

  std::string journal_, sync_;
  bool exclusive_;
  sqlite3* db_ = nullptr;
};

// The floor: one record overwritten in place and flushed, as cheap as a
// flush gets in this folder; its "flushes per add" is 1.
class Floor final : public Subject {
 public:
  std::string Name() const override { return "floor"; }
  void Prepare(const std::string&) override {}
  void Adds(const std::string& folder, int adds, Sample& s) override {
    const std::string file = folder + "/floor.bin";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    const std::string rec = Record(1);
    if (::pwrite(fd, rec.data(), rec.size(), 0) < 0 || ::fdatasync(fd) != 0) return;
    bench::Timer t;
    for (int i = 0; i < adds; ++i)
      if (::pwrite(fd, rec.data(), rec.size(), 0) < 0 || ::fdatasync(fd) != 0) break;
    s.add = t.Seconds() / adds;
    s.flushes = 1;
    ::close(fd);
  }
  void Reads(Sample&) override {}
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void RecordFilesRounds(benchmark::State& state) {
  const int adds = EnvInt("MEDL_BENCH_ADDS", 300, 10);
  const int rounds = EnvInt("MEDL_BENCH_ROUNDS", 5, 5);
  RegisterCountingVfs();
  for (auto _ : state) {
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    std::vector<std::unique_ptr<Subject>> subjects;
    subjects.push_back(std::make_unique<Engine>());
    for (const char* journal : {"DELETE", "WAL"})
      for (bool exclusive : {false, true}) {
        subjects.push_back(std::make_unique<Sqlite>(journal, "FULL", exclusive));
        if (std::string(journal) == "WAL") subjects.push_back(std::make_unique<Sqlite>(journal, "NORMAL", exclusive));
      }
    subjects.push_back(std::make_unique<Floor>());
    for (std::size_t i = 0; i < subjects.size(); ++i) {
      const std::string folder = root + "/prepared" + std::to_string(i);
      QDir().mkpath(QString::fromStdString(folder));
      subjects[i]->Prepare(folder);
    }

    std::map<std::string, std::vector<Sample>> samples;
    for (int r = 0; r < rounds; ++r)
      for (std::size_t k = 0; k < subjects.size(); ++k) {
        Subject& subject = *subjects[(k + r) % subjects.size()];
        const std::string folder = root + "/r" + std::to_string(r) + "s" + std::to_string(k);
        QDir().mkpath(QString::fromStdString(folder));
        Sample s;
        subject.Adds(folder, adds, s);
        subject.Reads(s);
        samples[subject.Name()].push_back(s);
      }

    const double floor = Median([&] {
      std::vector<double> v;
      for (const Sample& s : samples["floor"]) v.push_back(s.add);
      return v;
    }());
    for (const auto& subject : subjects) {
      const auto& list = samples[subject->Name()];
      auto median = [&](double Sample::*field) {
        std::vector<double> v;
        for (const Sample& s : list) v.push_back(s.*field);
        return Median(v);
      };
      const std::string name = subject->Name();
      const double add = median(&Sample::add), flushes = median(&Sample::flushes);
      bench::Record("durable add", name, add);
      bench::RecordCount("flushes per add", name, flushes);
      if (median(&Sample::growing) >= 0) bench::RecordCount("growing flushes", name, median(&Sample::growing));
      if (floor > 0 && flushes > 0) bench::RecordCount("add/(floor*fl)", name, add / (floor * flushes));
      if (name != "floor") {
        bench::Record("ordered walk", name, median(&Sample::walk));
        bench::Record("random find", name, median(&Sample::find));
      }
    }
  }
}

BENCHMARK(RecordFilesRounds)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
