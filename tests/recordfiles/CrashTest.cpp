// Crash and failure behaviour of the engine.
//
// A scripted workload (insertion with rotations and splits, deletion with
// borrow and merge, page reuse from the free-page chain, record reuse from
// the free chain) runs once while every write and flush is recorded. At
// every recorded point the files are rebuilt as after a process crash and as
// after a power loss, reopened (which replays the journal) and checked: the
// set must be valid and hold exactly the state before or after the
// interrupted call. Crashes during the replay itself and I/O errors injected
// at every call of every operation are checked the same way.
#include "recordfiles/BTIsBase.h"
#include "recordfiles/BTIsUpdate.h"
#include "recordfiles/Filer.h"
#include "CrashSet.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>

namespace {

constexpr int kRecLen = 48;

#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kDefaultStride = 3;
#else
constexpr std::size_t kDefaultStride = 1;
#endif

// Every how many crash points are tried (MEDL_CRASH_STRIDE overrides).
std::size_t Stride() {
  if (const char* s = std::getenv("MEDL_CRASH_STRIDE")) return std::max(1, std::atoi(s));
  return kDefaultStride;
}

enum class Kind { AddRec, DeleteRec, PutRec, AddKey1, DeleteKey1, AddKey2, DeleteKey2 };

struct Step {
  Kind kind;
  int n;  // record number or key number
};

std::string Key1(int n) { return EngineTest::NumKey(n); }
std::string Key2(int n) { return std::string(1, static_cast<char>('A' + n % 3)); }

// The workload: on a set preloaded with 100 records and keys 10, 20, ..
// 1000 less 240..430 (a root over a few leaves), it fills a leaf (rotation, then a split),
// deletes down through borrow and merge (pages go to the free chain),
// inserts again (a page comes back from the chain), and frees and reuses
// record slots.
std::vector<Step> Workload() {
  std::vector<Step> steps;
  for (int i = 1; i <= 34; ++i) steps.push_back({Kind::AddKey1, 10 * 24 + i});  // into one leaf
  for (int i = 1; i <= 40; i += 1) steps.push_back({Kind::DeleteKey1, 10 * i});  // borrow, merge
  for (int i = 1; i <= 45; ++i) steps.push_back({Kind::AddKey1, 2000 + i});      // a split takes a freed page
  for (int n : {7, 3, 12}) steps.push_back({Kind::DeleteRec, n});
  for (int n : {7, 3, 12}) steps.push_back({Kind::DeleteKey2, n});
  for (int i = 0; i < 4; ++i) steps.push_back({Kind::AddRec, 0});  // reuses 12, 3, 7, then appends
  steps.push_back({Kind::PutRec, 5});
  for (int n : {200, 201, 202}) steps.push_back({Kind::AddKey2, n});
  return steps;
}

class CrashTest : public CrashSetTest {
 protected:
  void SetUp() override {
    CrashSetTest::SetUp();
    NameSet("c");
    FaultFiles fast;
    fast.SetSkipSync(true);
    fast.Install();
    MakeFileBlock(base_, kRecLen, 2, Keys({{30, false}, {4, true}}));
    OpenFileBlock(h_, base_);
    for (int i = 1; i <= 100; ++i) {
      std::int32_t rec = 0;
      const std::string r = Record(kRecLen, "rec" + std::to_string(i));
      AddRec(h_, rec, r.data(), r.size());
      AddKey(h_, 1, rec, IsamKeyStr(Key1(10 * i)));
      AddKey(h_, 2, rec, IsamKeyStr(Key2(rec)));
    }
    for (int i = 24; i < 24 + 20; ++i) {  // a third leaf that can take items
      DeleteKey(h_, 1, i, IsamKeyStr(Key1(10 * i)));
    }
    ASSERT_TRUE(IsamSucceeded) << Status();
    CloseFileBlock(h_);
    start_ = FaultFiles::Snapshot(names_);
    const FileSetReport r = CheckFileSet(base_);
    ASSERT_TRUE(r.ok()) << r.Text();
    ASSERT_EQ(r.keys[1].height, 2);
    initial_ = StateOf(r);
  }

  // Runs one step on the open set and updates the model; false when the
  // engine reported a failure.
  bool Run(const Step& step, SetState& model) {
    std::int32_t rec = 0;
    const std::string r = Record(kRecLen, "new" + std::to_string(step.n) + "/" + std::to_string(counter_++));
    switch (step.kind) {
      case Kind::AddRec:
        AddRec(h_, rec, r.data(), r.size());
        if (IsamSucceeded) model.records[rec] = r;
        break;
      case Kind::DeleteRec: {
        DeleteRec(h_, step.n);
        if (IsamSucceeded) model.records.erase(step.n);
        break;
      }
      case Kind::PutRec:
        PutRec(h_, step.n, r.data(), r.size());
        if (IsamSucceeded) model.records[step.n] = r;
        break;
      case Kind::AddKey1:
        AddKey(h_, 1, step.n, IsamKeyStr(Key1(step.n)));
        if (IsamSucceeded) model.key1.insert({Key1(step.n), step.n});
        break;
      case Kind::DeleteKey1: {
        auto it = std::find_if(model.key1.begin(), model.key1.end(),
                               [&](const auto& item) { return item.first == Key1(step.n); });
        const std::int32_t recNo = it == model.key1.end() ? 1 : it->second;
        DeleteKey(h_, 1, recNo, IsamKeyStr(Key1(step.n)));
        if (IsamSucceeded) model.key1.erase({Key1(step.n), recNo});
        break;
      }
      case Kind::AddKey2:
        AddKey(h_, 2, step.n, IsamKeyStr(Key2(step.n)));
        if (IsamSucceeded) model.key2.insert({Key2(step.n), step.n});
        break;
      case Kind::DeleteKey2:
        DeleteKey(h_, 2, step.n, IsamKeyStr(Key2(step.n)));
        if (IsamSucceeded) model.key2.erase({Key2(step.n), step.n});
        break;
    }
    return IsamSucceeded || IsamError == isam::kDeleteKeyNotFound;
  }

  // The state equals one of the two, byte for byte: a record whose delete
  // was undone keeps its first 4 bytes too.
  static bool OneOf(const SetState& got, const SetState& before, const SetState& after) {
    return got == before || got == after;
  }

  SetState initial_;
  int counter_ = 0;
};

TEST_F(CrashTest, EveryCrashPointLeavesBeforeOrAfter) {
  const std::vector<Step> steps = Workload();
  std::vector<SetState> states{initial_};
  std::vector<std::size_t> ends{0};
  {
    FaultFiles recorder;
    recorder.SetSkipSync(true);
    recorder.Install();
    OpenFileBlock(h_, base_);
    ASSERT_TRUE(IsamSucceeded);
    recorder.StartRecording();
    SetState model = initial_;
    for (const Step& step : steps) {
      ASSERT_TRUE(Run(step, model)) << Status();
      states.push_back(model);
      ends.push_back(recorder.Events().size());
    }
    recorder.StopRecording();
    CloseFileBlock(h_);
    const FileSetReport done = CheckFileSet(base_);
    ASSERT_TRUE(done.ok()) << done.Text();
    ASSERT_TRUE(StateOf(done) == model);

    std::size_t tried = 0, replays = 0;
    for (std::size_t n = 0; n <= recorder.Events().size(); n += Stride()) {
      const std::size_t i = StepAt(ends, n);
      // A process crash; a power loss; a power loss after the system wrote
      // back the data and index files (not the journal) on its own; a power
      // loss that kept some sectors of the unflushed writes.
      for (int mode : {0, 1, 2, 3}) {
        const FaultFiles::Image image =
            mode == 0   ? recorder.CrashImage(start_, n, false)
            : mode == 1 ? recorder.CrashImage(start_, n, true)
            : mode == 2 ? recorder.CrashImage(start_, n, true, {names_[0], names_[1]})
                        : recorder.PowerLossImage(start_, n, FaultFiles::Unflushed::Sectors, std::uint32_t(n));
        FaultFiles::Restore(image, names_);
        const FileSetReport r = Reopen();
        ++tried;
        ASSERT_TRUE(r.ok()) << "crash at " << n << " mode " << mode << ": " << r.Text();
        ASSERT_TRUE(OneOf(StateOf(r), states[i - 1], states[i]))
            << "crash at event " << n << " in step " << i << " mode " << mode;

        // A crash during the replay itself: at every point of it.
        const auto dia = image.find(base_ + ".DIA");
        if (dia == image.end() || dia->second.size() <= 1 || (n / 2) % 3 != 0 || mode == 2) continue;
        ++replays;
        FaultFiles::Restore(image, names_);
        FaultFiles replay;
        replay.SetSkipSync(true);
        replay.Install();
        replay.StartRecording();
        OpenFileBlock(h_, base_);
        ASSERT_TRUE(IsamSucceeded) << Status();
        CloseFileBlock(h_);
        replay.Uninstall();
        const SetState restored = StateOf(CheckFileSet(base_));
        for (std::size_t m = 0; m <= replay.Events().size(); ++m)
          for (bool replayPower : {false, true}) {
            FaultFiles::Restore(replay.CrashImage(image, m, replayPower), names_);
            const FileSetReport again = Reopen();
            ASSERT_TRUE(again.ok()) << again.Text();
            ASSERT_TRUE(StateOf(again) == restored) << "replay crash at " << m << " of crash point " << n;
          }
      }
    }
    EXPECT_GT(tried, 200u);
    EXPECT_GT(replays, 10u);
    std::cout << "crash points " << recorder.Events().size() << ", images tried " << tried << ", replays " << replays
              << "\n";
  }
}

TEST_F(CrashTest, InjectedIoErrorsGiveTheirCodeAndKeepTheSetUsable) {
  using Op = FaultFiles::Op;
  const std::vector<Step> steps = {{Kind::AddRec, 0},       {Kind::DeleteRec, 5},   {Kind::PutRec, 6},
                                   {Kind::AddKey1, 241},    {Kind::DeleteKey1, 10}, {Kind::DeleteKey1, 650},
                                   {Kind::AddKey2, 299}};
  // Fill the leaf of key 241 so that the insertion rotates or splits.
  std::vector<Step> prepare;
  for (int i = 1; i <= 33; ++i) prepare.push_back({Kind::AddKey1, 10 * 24 + 1 + i});
  int failures = 0;
  for (const Step& step : steps)
    for (Op op : {Op::Read, Op::Write, Op::Truncate, Op::Flush, Op::Size}) {
      for (int nth = 1;; ++nth) {
        FaultFiles files;
        OpenFromStart(files);
        SetState model = initial_;
        for (const Step& p : prepare) ASSERT_TRUE(Run(p, model));
        const SetState before = model;
        files.FailNth(op, nth, platform::kDiskFull);
        const bool ok = Run(step, model);
        files.ClearFaults();
        if (ok) {
          CloseFileBlock(h_);
          break;  // the fault lay beyond the call
        }
        ++failures;
        const std::int32_t error = IsamError;
        EXPECT_TRUE(error == isam::kOsError || (error >= isam::kAddRecRestored && error <= isam::kDeleteKeyRestored))
            << "step " << static_cast<int>(step.kind) << " op " << static_cast<int>(op) << " call " << nth
            << ": " << error;
        EXPECT_EQ(IsamDosError, platform::kDiskFull);
        // The same handle goes on working and the failed call can be repeated.
        SetState retried = before;
        ASSERT_TRUE(Run(step, retried)) << "retry after " << error << ": " << Status();
        CloseFileBlock(h_);
        const FileSetReport r = CheckFileSet(base_);
        ASSERT_TRUE(r.ok()) << r.Text();
        ASSERT_TRUE(StateOf(r) == retried) << "step " << static_cast<int>(step.kind) << " op " << static_cast<int>(op)
                                           << " call " << nth;
      }
    }
  EXPECT_GT(failures, 40);
}

}  // namespace
