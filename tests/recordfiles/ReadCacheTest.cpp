// The read cache of the data file: it never serves bytes the file does not
// hold, whatever the writes, failures and cuts before; it serves records
// written or read before without a file read; network mode reads afresh.
#include "recordfiles/BTNet.h"
#include "recordfiles/BTReadCache.h"
#include "recordfiles/Filer.h"
#include "support/EngineFixture.h"
#include "support/FaultFiles.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

namespace {

constexpr std::uint64_t kB = TReadCache::kBlockSize;

// A file held in memory, and the cache of it, changed the way the engine's
// file layer changes them.
struct Model {
  std::string file;
  TReadCache cache;

  void Write(std::uint64_t pos, const std::string& bytes) {
    if (file.size() < pos + bytes.size()) file.resize(pos + bytes.size(), '\0');
    file.replace(pos, bytes.size(), bytes);
    cache.Wrote(pos, bytes.size(), bytes.data());
  }
  // A write that failed half-way: some bytes reached the file.
  void FailedWrite(std::uint64_t pos, const std::string& bytes) {
    const std::string half = bytes.substr(0, bytes.size() / 2);
    if (file.size() < pos + half.size()) file.resize(pos + half.size(), '\0');
    file.replace(pos, half.size(), half);
    cache.Forget(pos, bytes.size());
  }
  void Truncate(std::uint64_t size) {
    file.resize(size, '\0');
    cache.Truncated(size);
  }
  // What the engine does on a miss: read the whole block from the file.
  void Fill(std::uint64_t block) {
    std::uint8_t* room = cache.Prepare(block);
    const std::uint64_t start = TReadCache::StartOf(block);
    const std::size_t n = start >= file.size() ? 0 : std::min<std::size_t>(kB, file.size() - start);
    std::copy_n(file.data() + start, n, room);
    cache.Filled(block, static_cast<std::uint32_t>(n));
  }
  // Served (and then exact), or not served.
  bool Hit(std::uint64_t pos, std::size_t len, std::string* error = nullptr) const {
    std::string out(len, '\x55');
    if (!cache.Read(pos, len, out.data())) {
      if (error && out != std::string(len, '\x55')) *error = "a miss changed the buffer";
      return false;
    }
    if (pos + len > file.size() || out != file.substr(pos, len)) {
      if (error) *error = "stale bytes at " + std::to_string(pos) + "+" + std::to_string(len);
      return false;
    }
    return true;
  }
};

TEST(ReadCacheTest, ServesOnlyWhatItKnows) {
  struct Case {
    const char* name;
    std::function<void(Model&)> setup;
    std::uint64_t pos;
    std::size_t len;
    bool hit;
  };
  const std::string a(100, 'a'), big(kB + 200, 'b');
  const Case cases[] = {
      {"write from a block start is cached", [&](Model& m) { m.Write(0, a); }, 10, 50, true},
      {"but not beyond what it wrote", [&](Model& m) { m.Write(0, a); }, 90, 20, false},
      {"write into the middle of an unknown block", [&](Model& m) { m.Write(kB + 10, a); }, kB + 20, 10, false},
      {"append joining the known part", [&](Model& m) { m.Write(0, a); m.Write(100, a); }, 150, 40, true},
      {"append after a gap", [&](Model& m) { m.Write(0, a); m.Write(300, a); }, 310, 10, false},
      {"known part before the gap stays", [&](Model& m) { m.Write(0, a); m.Write(300, a); }, 0, 100, true},
      {"record across two blocks", [&](Model& m) { m.Write(0, big); }, kB - 50, 100, true},
      {"record across a known and an unknown block", [&](Model& m) { m.Write(0, big); m.cache.Forget(kB, 1); },
       kB - 50, 100, false},
      {"filled block", [&](Model& m) { m.file = std::string(3 * kB, 'f'); m.Fill(1); }, kB + 5, 500, true},
      {"filled short block ends with the file", [&](Model& m) { m.file = std::string(kB + 30, 'f'); m.Fill(1); },
       kB + 20, 20, false},
      {"failed write forgets its blocks", [&](Model& m) { m.Write(0, big); m.FailedWrite(10, a); }, 500, 10, false},
      {"cut drops the tail", [&](Model& m) { m.Write(0, big); m.Truncate(kB + 50); }, kB + 40, 20, false},
      {"cut keeps the head", [&](Model& m) { m.Write(0, big); m.Truncate(kB + 50); }, kB + 10, 40, true},
      {"growing cut claims no zeros", [&](Model& m) { m.Write(0, a); m.Truncate(kB); }, 90, 20, false},
      {"cleared", [&](Model& m) { m.Write(0, a); m.cache.Clear(); }, 0, 10, false},
  };
  for (const Case& c : cases) {
    Model m;
    c.setup(m);
    std::string error;
    EXPECT_EQ(m.Hit(c.pos, c.len, &error), c.hit) << c.name << " " << error;
    EXPECT_EQ(error, "") << c.name;
  }
}

TEST(ReadCacheTest, RandomChangesNeverLeaveStaleBytes) {
  std::mt19937 random(4711);
  auto below = [&](std::uint64_t n) { return static_cast<std::uint64_t>(random() % n); };
  Model m;
  m.Write(0, std::string(kB / 2, 'h'));
  int hits = 0;
  for (int step = 0; step < 4000; ++step) {
    const std::uint64_t pos = below(5 * kB);
    const std::string bytes(below(2 * kB) + 1, static_cast<char>('A' + step % 26));
    switch (below(8)) {
      case 0: m.FailedWrite(pos, bytes); break;
      case 1: m.Truncate(below(5 * kB)); break;
      case 2: m.Fill(below(6)); break;
      case 3: m.Write(m.file.size(), bytes); break;  // an append
      default: m.Write(pos, bytes); break;
    }
    for (int probe = 0; probe < 20; ++probe) {
      std::string error;
      const std::uint64_t at = below(6 * kB);
      if (m.Hit(at, below(3000) + 1, &error)) ++hits;
      ASSERT_EQ(error, "") << "step " << step;
    }
  }
  EXPECT_GT(hits, 10000) << "the cache should serve most reads of known bytes";
}

class CachedSetTest : public EngineTest {
 protected:
  // Records straddle block boundaries.
  static constexpr int kLen = 1125;

  void OpenNew() {
    MakeFileBlock(SetName("c"), kLen, 0, Keys({}));
    ASSERT_TRUE(IsamSucceeded) << Status();
    OpenFileBlock(h_, SetName("c"));
    ASSERT_TRUE(IsamSucceeded) << Status();
  }
  // Every record read through the engine equals the slot in the file.
  void ExpectMatchesFile(const std::string& when) {
    const std::string file = ReadBytes(SetName("c") + ".DAT");
    const std::int32_t slotCount = FileLen(h_);
    // A failed repair may leave the cut slot until the next call replays.
    ASSERT_GE(file.size(), std::size_t(slotCount) * kLen) << when;
    std::string rec(kLen, '\0');
    for (std::int32_t n = 1; n < slotCount; ++n) {
      GetRec(h_, n, rec.data(), rec.size());
      ASSERT_TRUE(IsamSucceeded) << when << " record " << n << " " << Status();
      ASSERT_EQ(rec, file.substr(std::size_t(n) * kLen, kLen)) << when << " record " << n;
    }
  }
  std::string Rec(int n) { return Record(kLen, "record " + std::to_string(n) + std::string(1000, char('a' + n % 26))); }
  TFileBlockHandle h_;
};

TEST_F(CachedSetTest, ReadsMatchTheFileThroughFailuresAndRepairs) {
  using Op = FaultFiles::Op;
  FaultFiles files;
  files.SetSkipSync(true);
  files.Install();
  OpenNew();
  std::int32_t n = 0;
  for (int i = 1; i <= 40; ++i) AddRec(h_, n, Rec(i).data(), kLen);
  ExpectMatchesFile("after appends");

  struct Injected {
    Op op;
    int nth;
    bool shortTransfer;
  };
  enum Call { Append, Rewrite, Delete, Reuse };
  struct Case {
    const char* name;
    std::vector<Injected> faults;
    Call call;
  };
  const Case cases[] = {
      // An append writes the journal records, their first tag, the record,
      // the header and the reset, in this order.
      {"append: record write fails", {{Op::Write, 3, false}}, Append},
      {"append: header write fails after the record", {{Op::Write, 4, false}}, Append},
      {"append: data flush fails", {{Op::Flush, 3, false}}, Append},
      {"append: record cut short", {{Op::Write, 3, true}}, Append},
      {"append: first tag cut short", {{Op::Write, 2, true}}, Append},
      {"append: journal reset fails, undone by the replay", {{Op::Write, 5, false}}, Append},
      {"append: the replay's cut of the data file fails", {{Op::Write, 4, false}, {Op::Truncate, 1, false}}, Append},
      {"rewrite cut short (a torn record)", {{Op::Write, 1, true}}, Rewrite},
      {"rewrite fails", {{Op::Write, 1, false}}, Rewrite},
      {"delete: header write fails after the link", {{Op::Write, 4, false}}, Delete},
      {"reuse of a freed slot: record write fails", {{Op::Write, 3, false}}, Reuse},
  };
  int step = 100;
  for (const Case& c : cases) {
    ++step;
    auto inject = [&] {
      for (const Injected& f : c.faults)
        if (f.shortTransfer)
          files.ShortNth(f.op, f.nth);
        else
          files.FailNth(f.op, f.nth, platform::kDiskFull);
    };
    if (c.call == Reuse) {
      DeleteRec(h_, 21 + step % 5);
      ASSERT_TRUE(IsamSucceeded) << Status();
    }
    inject();
    const std::string rec = Rec(step);
    switch (c.call) {
      case Append:
      case Reuse: AddRec(h_, n, rec.data(), kLen); break;
      case Rewrite: PutRec(h_, 15, rec.data(), kLen); break;
      case Delete: DeleteRec(h_, 20); break;
    }
    EXPECT_FALSE(IsamSucceeded) << c.name << ": the fault lay beyond the call";
    files.ClearFaults();
    ExpectMatchesFile(c.name);
    // The set goes on: the next append and rewrite read back as written.
    AddRec(h_, n, rec.data(), kLen);
    ASSERT_TRUE(IsamSucceeded) << c.name << " " << Status();
    PutRec(h_, 7, Rec(step + 50).data(), kLen);
    ASSERT_TRUE(IsamSucceeded) << c.name << " " << Status();
    ExpectMatchesFile(std::string(c.name) + ", then an append and a rewrite");
  }
  // Reopened, only the header's block is known: a block that cannot be read
  // fails the call with the system's code, and the next read succeeds.
  CloseFileBlock(h_);
  OpenFileBlock(h_, SetName("c"));
  ASSERT_TRUE(IsamSucceeded) << Status();
  files.FailNth(Op::Read, 1, platform::kIoDeviceError);
  std::string rec(kLen, '\0');
  GetRec(h_, 30, rec.data(), kLen);
  EXPECT_EQ(IsamError, isam::kOsError);
  EXPECT_EQ(IsamDosError, platform::kIoDeviceError);
  files.ClearFaults();
  ExpectMatchesFile("after a failed read");
  CloseFileBlock(h_);
}

TEST_F(CachedSetTest, NetworkModeAndTheSeamReadTheFileEveryTime) {
  using Op = FaultFiles::Op;
  struct Case {
    std::uint8_t mode;
    bool cacheOn;
    bool readsFile;
  };
  for (const Case c : {Case{isam::kNetNone, true, false}, Case{isam::kNetNone, false, true},
                       Case{isam::kNetLocking, true, true}}) {
    const std::string name = "mode " + std::to_string(c.mode) + (c.cacheOn ? "" : ", cache off");
    ExitIsam();
    ASSERT_EQ(InitIsam(c.mode, 200), 200);
    FaultFiles files;
    files.Install();
    OpenNew();
    std::int32_t n = 0;
    for (int i = 1; i <= 20; ++i) AddRec(h_, n, Rec(i).data(), kLen);
    std::string rec(kLen, '\0');
    GetRec(h_, 5, rec.data(), kLen);
    IsamSetReadCache(c.cacheOn);
    const int before = files.Calls(Op::Read);
    for (int i = 0; i < 10; ++i) GetRec(h_, 5, rec.data(), kLen);
    ASSERT_TRUE(IsamSucceeded) << Status();
    EXPECT_EQ(files.Calls(Op::Read), before + (c.readsFile ? 10 : 0)) << name;

    // Another workstation changes record 5 behind the engine's back.
    const std::string other = Rec(99);
    {
      std::fstream out(SetName("c") + ".DAT", std::ios::in | std::ios::out | std::ios::binary);
      out.seekp(5 * kLen);
      out.write(other.data(), kLen);
    }
    GetRec(h_, 5, rec.data(), kLen);
    ASSERT_TRUE(IsamSucceeded) << Status();
    if (c.readsFile) {
      EXPECT_EQ(rec, other) << name << ": the change is seen";
      files.FailNth(Op::Read, 1, platform::kIoDeviceError);
      GetRec(h_, 5, rec.data(), kLen);
      EXPECT_EQ(IsamError, isam::kOsError) << name << ": an injected read error reaches the call";
      EXPECT_EQ(IsamDosError, platform::kIoDeviceError) << name;
      files.ClearFaults();
    }
    IsamSetReadCache(true);
    CloseFileBlock(h_);
    // Reopened, the set reads what the file holds in every mode.
    OpenFileBlock(h_, SetName("c"));
    GetRec(h_, 5, rec.data(), kLen);
    EXPECT_EQ(rec, other) << name;
    CloseFileBlock(h_);
  }
}

}  // namespace
