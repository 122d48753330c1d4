// Changes of a record and its keys in one bracket, crashed and failed at
// every point.
//
// A member-like set (a record whose bytes hold its two keys) gets adds
// (AddRec, PutRec, AddKey, AddKey), deletes (DeleteKey, DeleteKey,
// DeleteRec) and re-keys (DeleteKey, PutRec, AddKey), each in one bracket,
// while every write and flush is recorded. At every recorded point the files
// are rebuilt as after a process crash and as after power losses that keep
// none, all or random subsets of the unflushed sectors (512 bytes, and
// 4 KiB), reopened and checked: the set is valid and holds the state before
// or after the whole change, never a record without its keys. A re-key's
// PutRec is not journaled, so a crash during its write may leave the old
// keys with the new or a torn record: such states are counted apart. The
// same is done for single DeleteRec calls, and I/O errors are injected at
// every write and flush of each kind of change.
#include "recordfiles/BTIsBase.h"
#include "recordfiles/BTIsUpdate.h"
#include "recordfiles/Filer.h"
#include "CrashSet.h"

#include <iostream>
#include <map>
#include <set>

namespace {

constexpr int kRecLen = 64;
constexpr std::size_t kKey1At = 4, kKey1Len = 30, kKey2At = 34, kKey2Len = 4, kNumberAt = 40;
constexpr int kSeeds = 3;  // random sector subsets per crash point

std::string Key1Of(const std::string& rec) { return rec.substr(kKey1At, kKey1Len); }
std::string Key2Of(const std::string& rec) { return rec.substr(kKey2At, kKey2Len); }

// Every live record has both its keys and every key names a live record
// whose bytes hold it.
bool KeysMatchRecords(const SetState& s) {
  if (s.key1.size() != s.records.size() || s.key2.size() != s.records.size()) return false;
  for (const auto& [n, rec] : s.records)
    if (!s.key1.count({Key1Of(rec), n}) || !s.key2.count({Key2Of(rec), n})) return false;
  return true;
}

enum class Kind { Add, Delete, ReKey, AddFour };

struct Change {
  Kind kind;
  int n;  // the member's number for a key, or the record to delete or re-key
};

// Reads every key of a set in order (touching all of its pages).
void WalkKeys(const TFileBlockHandle& set) {
  ClearKey(set, 1);
  std::int32_t rec = 0;
  IsamKeyStr key;
  for (int i = 0; i < 10000; ++i) {
    NextKey(set, 1, rec, key);
    if (!IsamSucceeded) break;
  }
}

class ChangeCrashTest : public CrashSetTest {
 protected:
  void SetUp() override {
    CrashSetTest::SetUp();
    NameSet("m");
    FaultFiles fast;
    fast.SetSkipSync(true);
    fast.Install();
    MakeFileBlock(base_, kRecLen, 2, Keys({{30, false}, {4, true}}));
    OpenFileBlock(h_, base_);
    SetState model;
    for (int i = 1; i <= 120; ++i) ASSERT_TRUE(Run({Kind::Add, 10 * i}, model)) << Status();
    for (int n : {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51})
      ASSERT_TRUE(Run({Kind::Delete, n}, model)) << Status();  // a leaf below half: merges come
    ASSERT_TRUE(IsamSucceeded) << Status();
    CloseFileBlock(h_);
    start_ = FaultFiles::Snapshot(names_);
    const FileSetReport r = CheckFileSet(base_);
    ASSERT_TRUE(r.ok()) << r.Text();
    initial_ = StateOf(r);
    ASSERT_EQ(initial_, model);
  }

  static std::string Rec(int n, std::int32_t number, int version) {
    std::string rec(kRecLen, '\0');
    rec.replace(kKey1At, kKey1Len, NumKey(n));
    rec.replace(kKey2At, kKey2Len, "G" + std::to_string(n % 7) + "  ");
    std::memcpy(rec.data() + kNumberAt, &number, 4);
    rec.replace(kNumberAt + 4, 20, ("version " + std::to_string(version) + std::string(20, '.')).substr(0, 20));
    return rec;
  }

  // Runs one change in its bracket and updates the model; false when the
  // engine reported a failure.
  bool Run(const Change& c, SetState& model) {
    ++version_;
    BeginChange(h_);
    std::int32_t rec = 0;
    if (c.kind == Kind::Add || c.kind == Kind::AddFour) {
      // AddFour: four members far apart in the key order, in one bracket.
      const std::vector<int> keys = c.kind == Kind::Add ? std::vector<int>{c.n}
                                                        : std::vector<int>{4001 + 30 * c.n, 4301 + 30 * c.n,
                                                                           4601 + 30 * c.n, 4901 + 30 * c.n};
      SetState added = model;
      for (int k : keys) {
        const std::string first = Rec(k, 0, version_);
        AddRec(h_, rec, first.data(), first.size());
        const std::string whole = Rec(k, rec, version_);
        if (IsamSucceeded) PutRec(h_, rec, whole.data(), whole.size());
        if (IsamSucceeded) AddKey(h_, 1, rec, IsamKeyStr(Key1Of(whole)));
        if (IsamSucceeded) AddKey(h_, 2, rec, IsamKeyStr(Key2Of(whole)));
        added.records[rec] = whole;
        added.key1.insert({Key1Of(whole), rec});
        added.key2.insert({Key2Of(whole), rec});
      }
      EndChange(h_);
      if (!IsamSucceeded) return false;
      model = added;
      return true;
    }
    const std::string old = model.records.at(c.n);
    if (c.kind == Kind::Delete) {
      DeleteKey(h_, 1, c.n, IsamKeyStr(Key1Of(old)));
      if (IsamSucceeded) DeleteKey(h_, 2, c.n, IsamKeyStr(Key2Of(old)));
      if (IsamSucceeded) DeleteRec(h_, c.n);
      EndChange(h_);
      if (!IsamSucceeded) return false;
      model.records.erase(c.n);
      model.key1.erase({Key1Of(old), c.n});
      model.key2.erase({Key2Of(old), c.n});
      return true;
    }
    std::string renamed = old;
    renamed.replace(kKey1At, kKey1Len, NumKey(5000 + version_));
    renamed.replace(kNumberAt + 4, 20, std::string(20, char('a' + version_ % 26)));
    DeleteKey(h_, 1, c.n, IsamKeyStr(Key1Of(old)));
    if (IsamSucceeded) PutRec(h_, c.n, renamed.data(), renamed.size());
    if (IsamSucceeded) AddKey(h_, 1, c.n, IsamKeyStr(Key1Of(renamed)));
    EndChange(h_);
    if (!IsamSucceeded) return false;
    model.records[c.n] = renamed;
    model.key1.erase({Key1Of(old), c.n});
    model.key1.insert({Key1Of(renamed), c.n});
    return true;
  }

  // The images of a crash after n recorded events: a process crash, and
  // power losses keeping none, all and random subsets of the unflushed
  // sectors.
  static std::vector<FaultFiles::Image> CrashImages(const FaultFiles& recorder, const FaultFiles::Image& start,
                                                    std::size_t n) {
    std::vector<FaultFiles::Image> images{recorder.CrashImage(start, n, false),
                                          recorder.PowerLossImage(start, n, FaultFiles::Unflushed::None),
                                          recorder.PowerLossImage(start, n, FaultFiles::Unflushed::All)};
    for (int seed = 0; seed < kSeeds; ++seed)
      images.push_back(
          recorder.PowerLossImage(start, n, FaultFiles::Unflushed::Sectors, std::uint32_t(n * 31 + seed)));
    // Disks that persist whole 4 KiB pages.
    images.push_back(recorder.PowerLossImage(start, n, FaultFiles::Unflushed::Sectors, std::uint32_t(n), 4096));
    return images;
  }

  int Sweep(const std::vector<Change>& changes);

  SetState initial_;
  int version_ = 0;
};

// Adds that fill a leaf and split it, deletes that merge, re-keys that move
// a key across leaves, and adds that reuse the freed slots.
std::vector<Change> Workload() {
  std::vector<Change> changes;
  for (int i = 1; i <= 8; ++i) changes.push_back({Kind::Add, 10 * 24 + i});
  for (int n : {52, 53, 54, 60}) changes.push_back({Kind::Delete, n});
  for (int n : {5, 70, 110}) changes.push_back({Kind::ReKey, n});
  for (int i = 1; i <= 3; ++i) changes.push_back({Kind::Add, 3000 + i});
  return changes;
}

// Runs the changes while recording, then rebuilds and checks the set at
// every recorded point; returns how many journal batches began after byte 1
// (a page written early, before the change's end).
int ChangeCrashTest::Sweep(const std::vector<Change>& changes) {
  FaultFiles recorder;
  recorder.SetSkipSync(true);
  recorder.Install();
  OpenFileBlock(h_, base_);
  EXPECT_TRUE(IsamSucceeded);
  recorder.StartRecording();
  std::vector<SetState> states{initial_};
  std::vector<std::size_t> ends{0};
  SetState model = initial_;
  for (const Change& c : changes) {
    if (!Run(c, model)) {
      ADD_FAILURE() << Status();
      return 0;
    }
    states.push_back(model);
    ends.push_back(recorder.Events().size());
  }
  recorder.StopRecording();
  CloseFileBlock(h_);
  recorder.Uninstall();
  EXPECT_EQ(StateOf(CheckFileSet(base_)), model);
  int laterBatches = 0;
  for (const auto& e : recorder.Events())
    if (e.op == FaultFiles::Op::Write && e.path == names_[2] && e.pos > 1 && e.bytes.size() > 2) ++laterBatches;

  int tried = 0, torn = 0;
  for (std::size_t n = 0; n <= recorder.Events().size(); ++n) {
    const std::size_t i = StepAt(ends, n);
    const SetState& before = states[i - 1];
    const SetState& after = states[i];
    for (const FaultFiles::Image& image : CrashImages(recorder, start_, n)) {
      FaultFiles::Restore(image, names_);
      const FileSetReport r = Reopen();
      ++tried;
      if (!r.ok()) {
        ADD_FAILURE() << "crash at " << n << " in change " << i << ": " << r.Text();
        return laterBatches;
      }
      const SetState got = StateOf(r);
      if (got == before || got == after) {
        EXPECT_TRUE(KeysMatchRecords(got));
        continue;
      }
      // Only a re-key's unjournaled rewrite may differ, and only from the
      // state before in that record's bytes.
      const Change& c = changes[i - 1];
      SetState loose = got;
      const bool tornRewrite =
          c.kind == Kind::ReKey && got.records.count(c.n) &&
          FaultFiles::MixOf(got.records.at(c.n), before.records.at(c.n), after.records.at(c.n));
      if (tornRewrite) loose.records[c.n] = before.records.at(c.n);
      if (!tornRewrite || loose != before) {
        ADD_FAILURE() << "crash at " << n << " in change " << i;
        return laterBatches;
      }
      ++torn;
    }
  }
  EXPECT_GT(tried, 500);
  std::cout << "crash points " << recorder.Events().size() << ", images " << tried << ", torn rewrites " << torn
            << ", early batches " << laterBatches << "\n";
  return laterBatches;
}

TEST_F(ChangeCrashTest, EveryCrashPointOfAddDeleteAndReKeyLeavesBeforeOrAfter) { Sweep(Workload()); }

// With the fewest page buffers, changed pages are written before the change
// ends, each after a journal batch of its own.
TEST_F(ChangeCrashTest, PagesWrittenEarlyStillLeaveBeforeOrAfter) {
  ExitIsam();
  ASSERT_EQ(InitIsam(0, 8), 8);
  {  // more leaves than buffers
    FaultFiles fast;
    fast.SetSkipSync(true);
    fast.Install();
    OpenFileBlock(h_, base_);
    // AddFour's keys lie between these.
    for (int i = 1; i <= 400; ++i) ASSERT_TRUE(Run({Kind::Add, 4000 + 3 * i}, initial_)) << Status();
    CloseFileBlock(h_);
    start_ = FaultFiles::Snapshot(names_);
  }
  std::vector<Change> changes = Workload();
  changes.insert(changes.begin() + 3, {Kind::AddFour, 1});
  changes.push_back({Kind::AddFour, 2});
  EXPECT_GT(Sweep(changes), 0) << "no page was written early";
}

TEST_F(ChangeCrashTest, InjectedErrorsUndoTheWholeChange) {
  using Op = FaultFiles::Op;
  const std::vector<Change> changes{{Kind::Add, 245}, {Kind::Add, 3001}, {Kind::Delete, 52},
                                    {Kind::Delete, 60}, {Kind::ReKey, 70}};
  int failures = 0;
  for (const Change& c : changes)
    for (Op op : {Op::Write, Op::Flush})
      for (int nth = 1;; ++nth) {
        FaultFiles files;
        OpenFromStart(files);
        SetState model = initial_;
        const int code = nth % 2 ? platform::kIoDeviceError : platform::kDiskFull;
        files.FailNth(op, nth, code);
        const bool ok = Run(c, model);
        files.ClearFaults();
        if (ok) {
          CloseFileBlock(h_);
          break;  // the fault lay beyond the change
        }
        ++failures;
        EXPECT_EQ(IsamDosError, code);
        // The set is as before the change, and the change can be repeated.
        SetState retried = initial_;
        ASSERT_TRUE(Run(c, retried)) << Status();
        CloseFileBlock(h_);
        const FileSetReport r = CheckFileSet(base_);
        ASSERT_TRUE(r.ok()) << r.Text();
        ASSERT_EQ(StateOf(r), retried) << "op " << static_cast<int>(op) << " call " << nth;
      }
  EXPECT_GT(failures, 20);
}

TEST_F(ChangeCrashTest, AFailingCallUndoesTheBracketAndRefusesTheRest) {
  FaultFiles files;
  files.Install();
  OpenFileBlock(h_, base_);
  BeginChange(h_);
  std::int32_t rec = 0;
  const std::string r = Rec(777, 0, 1);
  AddRec(h_, rec, r.data(), r.size());
  ASSERT_TRUE(IsamSucceeded);
  AddKey(h_, 1, rec, IsamKeyStr(NumKey(10)));  // a key that is there
  EXPECT_EQ(IsamError, isam::kDuplicateKey);
  AddKey(h_, 2, rec, IsamKeyStr("G1"));
  EXPECT_EQ(IsamError, isam::kDuplicateKey) << "later calls fail with the first failure";
  EXPECT_EQ(UsedRecs(h_), static_cast<std::int32_t>(initial_.records.size())) << "the record went again";
  EndChange(h_);
  EXPECT_EQ(IsamError, isam::kDuplicateKey);
  EXPECT_EQ(files.Calls(FaultFiles::Op::Write), 0) << "nothing was written";
  // The set goes on with a new bracket.
  SetState model = initial_;
  ASSERT_TRUE(Run({Kind::Add, 778}, model)) << Status();
  CloseFileBlock(h_);
  EXPECT_EQ(StateOf(CheckFileSet(base_)), model);
}

// A call on another set may take the buffers of a bracket's changed pages;
// when such a page cannot be written, the bracket is undone at its next
// call and its end reports the failure.
TEST_F(ChangeCrashTest, APageLostByAnotherSetsCallUndoesTheBracket) {
  ExitIsam();
  ASSERT_EQ(InitIsam(0, 8), 8);
  const std::string other = SetName("other");
  MakeFileBlock(other, 30, 1, Keys({{30, false}}));
  TFileBlockHandle b;
  OpenFileBlock(b, other);
  for (int i = 1; i <= 600; ++i) AddKey(b, 1, i, IsamKeyStr(NumKey(i)));
  ASSERT_TRUE(IsamSucceeded) << Status();
  FaultFiles files;
  files.Install();
  OpenFileBlock(h_, base_);
  BeginChange(h_);
  std::int32_t rec = 0;
  const std::string r = Rec(7001, 0, 1);
  AddRec(h_, rec, r.data(), r.size());
  AddKey(h_, 1, rec, IsamKeyStr(Key1Of(r)));
  AddKey(h_, 2, rec, IsamKeyStr(Key2Of(r)));
  ASSERT_TRUE(IsamSucceeded) << Status();
  files.FailAt(FaultFiles::Op::Write, base_ + ".IX", FaultFiles::kAnyPos, 1, platform::kIoDeviceError);
  WalkKeys(b);
  DeleteKey(h_, 1, rec, IsamKeyStr(Key1Of(r)));
  EXPECT_FALSE(IsamSucceeded) << "the bracket cannot go on";
  EndChange(h_);
  EXPECT_FALSE(IsamSucceeded);
  EXPECT_EQ(IsamDosError, platform::kIoDeviceError);
  files.ClearFaults();
  CloseFileBlock(h_);
  CloseFileBlock(b);
  const FileSetReport report = CheckFileSet(base_);
  ASSERT_TRUE(report.ok()) << report.Text();
  EXPECT_EQ(StateOf(report), initial_);
}

TEST_F(ChangeCrashTest, AMemberAddFlushesFiveTimesAndGrowsOneFile) {
  FaultFiles files;
  files.Install();
  OpenFileBlock(h_, base_);
  SetState model = initial_;
  ASSERT_TRUE(Run({Kind::Add, 9000}, model));  // the first change after the open
  const FaultFiles::Image now = FaultFiles::Snapshot(names_);
  files.StartRecording();
  int adds = 0, growing = 0;
  for (int i = 1; i <= 40; ++i) {
    const std::size_t from = files.Events().size();
    ASSERT_TRUE(Run({Kind::Add, 9000 + i}, model));
    const FaultFiles::FlushCount count = files.CountFlushes(now, from, files.Events().size());
    EXPECT_EQ(count.flushes, 5) << "add " << i;
    EXPECT_LE(count.growing, 2) << "add " << i;  // a split grows the index too
    growing += count.growing;
    ++adds;
  }
  EXPECT_LE(growing, adds + adds / 10) << "one file grows per add, the data file, and the index at a split";
  CloseFileBlock(h_);
}

// ---------------------------------------------------------------- DeleteRec

class DeleteRecCrashTest : public CrashSetTest {
 protected:
  void SetUp() override {
    CrashSetTest::SetUp();
    NameSet("d");
    MakeFileBlock(base_, kRecLen, 0, Keys({}));
    OpenFileBlock(h_, base_);
    for (int i = 1; i <= 12; ++i) {
      std::string r = Record(kRecLen, "record " + std::to_string(i));
      // Records whose first 4 bytes are what a free link or the journal's
      // "no restore" value could be.
      const std::int32_t first = i == 4 ? -2 : i == 5 ? -1 : i == 6 ? 3 : 0;
      std::memcpy(r.data(), &first, 4);
      std::int32_t n = 0;
      AddRec(h_, n, r.data(), r.size());
    }
    DeleteRec(h_, 9);
    DeleteRec(h_, 2);
    ASSERT_TRUE(IsamSucceeded) << Status();
    CloseFileBlock(h_);
    start_ = FaultFiles::Snapshot(names_);
    before_ = CheckFileSet(base_);
    ASSERT_TRUE(before_.ok()) << before_.Text();
  }

  // Record n is byte for byte as before, or n is on the free chain; every
  // other record is as before.
  void ExpectBeforeOrFreed(const FileSetReport& r, std::int32_t n, const std::string& where) {
    ASSERT_TRUE(r.ok()) << where << ": " << r.Text();
    auto records = r.records;
    if (records.count(n)) {
      EXPECT_EQ(records, before_.records) << where;
      return;
    }
    EXPECT_EQ(r.freeChain.front(), n) << where;
    records[n] = before_.records.at(n);
    EXPECT_EQ(records, before_.records) << where;
  }

  FileSetReport before_;
};

TEST_F(DeleteRecCrashTest, AKillOrAnErrorAtEveryPointLeavesTheRecordWholeOrFreed) {
  using Op = FaultFiles::Op;
  for (std::int32_t n : {1, 4, 5, 6, 12}) {
    FaultFiles::Restore(start_, names_);
    FaultFiles recorder;
    recorder.SetSkipSync(true);
    recorder.Install();
    OpenFileBlock(h_, base_);
    recorder.StartRecording();
    DeleteRec(h_, n);
    ASSERT_TRUE(IsamSucceeded) << Status();
    recorder.StopRecording();
    CloseFileBlock(h_);
    for (std::size_t at = 0; at <= recorder.Events().size(); ++at) {
      std::vector<FaultFiles::Image> images{recorder.CrashImage(start_, at, false),
                                            recorder.PowerLossImage(start_, at, FaultFiles::Unflushed::None),
                                            recorder.PowerLossImage(start_, at, FaultFiles::Unflushed::All)};
      for (std::uint32_t seed = 0; seed < 4; ++seed)
        images.push_back(recorder.PowerLossImage(start_, at, FaultFiles::Unflushed::Sectors, seed));
      for (const FaultFiles::Image& image : images) {
        FaultFiles::Restore(image, names_);
        OpenFileBlock(h_, base_);
        ASSERT_TRUE(IsamSucceeded) << Status();
        CloseFileBlock(h_);
        ExpectBeforeOrFreed(CheckFileSet(base_), n, "record " + std::to_string(n) + " crash at " + std::to_string(at));
      }
    }
    recorder.Uninstall();
    for (Op op : {Op::Write, Op::Flush})
      for (int nth = 1;; ++nth) {
        FaultFiles::Restore(start_, names_);
        FaultFiles files;
        files.Install();
        OpenFileBlock(h_, base_);
        files.FailNth(op, nth, nth % 2 ? platform::kIoDeviceError : platform::kDiskFull);
        DeleteRec(h_, n);
        const bool ok = IsamSucceeded;
        files.ClearFaults();
        if (!ok) {
          EXPECT_EQ(IsamError, isam::kDeleteRecRestored) << "record " << n << " op " << int(op) << " " << nth;
        }
        CloseFileBlock(h_);
        const FileSetReport r = CheckFileSet(base_);
        if (ok) {
          ExpectBeforeOrFreed(r, n, "done");
          break;
        }
        ASSERT_TRUE(r.ok()) << r.Text();
        EXPECT_EQ(r.records, before_.records) << "record " << n << " op " << int(op) << " call " << nth;
      }
  }
}

}  // namespace
