// Crashes while a file set is young: the first key of an empty index (its
// first page grows the index file before anything else is journaled), the
// first record, and the tree emptied and grown again from its free page.
#include "recordfiles/BTIsUpdate.h"
#include "recordfiles/Filer.h"
#include "CrashSet.h"

#include <functional>
#include <set>

namespace {

constexpr int kRecLen = 40;

class FreshSetCrashTest : public CrashSetTest {
 protected:
  void SetUp() override {
    CrashSetTest::SetUp();
    NameSet("f");
    MakeFileBlock(base_, kRecLen, 1, Keys({{30, false}}));
    OpenFileBlock(h_, base_);  // creates the journal
    CloseFileBlock(h_);
    ASSERT_TRUE(IsamSucceeded) << Status();
    start_ = FaultFiles::Snapshot(names_);
  }

  // The logical contents: live records and the key's items.
  static std::pair<std::map<std::int32_t, std::string>, std::vector<std::pair<std::string, std::int32_t>>> Contents(
      const FileSetReport& r) {
    return {r.records, r.keys.size() > 1 ? r.keys[1].items : decltype(r.keys[1].items){}};
  }

  // The calls crashed in, on the open set: the first record, the first key
  // of the empty index, the tree emptied, and grown again from its free page.
  std::vector<std::function<void()>> Steps() {
    return {
        [this] { std::int32_t n = 0; AddRec(h_, n, rec_.data(), rec_.size()); },
        [this] { AddKey(h_, 1, 1, IsamKeyStr(NumKey(1))); },
        [this] { DeleteKey(h_, 1, 1, IsamKeyStr(NumKey(1))); },
        [this] { AddKey(h_, 1, 1, IsamKeyStr(NumKey(2))); },
    };
  }

  const std::string rec_ = Record(kRecLen, "first");
};

TEST_F(FreshSetCrashTest, EveryCrashPointLeavesAValidSetBeforeOrAfter) {
  const std::vector<std::function<void()>> steps = Steps();
  FaultFiles recorder;
  recorder.Install();
  OpenFileBlock(h_, base_);
  ASSERT_TRUE(IsamSucceeded) << Status();
  recorder.StartRecording();
  std::vector<std::size_t> ends{0};
  std::vector<decltype(Contents(FileSetReport{}))> states;
  states.push_back(Contents(CheckFileSet(base_)));
  for (const auto& step : steps) {
    step();
    ASSERT_TRUE(IsamSucceeded) << Status();
    ends.push_back(recorder.Events().size());
    CloseFileBlock(h_);  // the checker reads the files while the set is closed
    const FileSetReport r = CheckFileSet(base_);
    ASSERT_TRUE(r.ok()) << r.Text();
    states.push_back(Contents(r));
    recorder.StopRecording();
    OpenFileBlock(h_, base_);
    recorder.StartRecording();
  }
  recorder.StopRecording();
  CloseFileBlock(h_);
  recorder.Uninstall();

  for (std::size_t n = 0; n <= recorder.Events().size(); ++n) {
    const std::size_t i = StepAt(ends, n);
    for (bool powerLoss : {false, true}) {
      FaultFiles::Restore(recorder.CrashImage(start_, n, powerLoss), names_);
      OpenFileBlock(h_, base_);
      ASSERT_TRUE(IsamSucceeded) << "crash at " << n << ": " << Status();
      CloseFileBlock(h_);
      const FileSetReport r = CheckFileSet(base_);
      ASSERT_TRUE(r.ok()) << "crash at " << n << (powerLoss ? " (power loss): " : ": ") << r.Text();
      const auto got = Contents(r);
      EXPECT_TRUE(got == states[i - 1] || got == states[i]) << "crash at " << n << " in step " << i;
    }
  }
}

TEST_F(FreshSetCrashTest, InjectedIoErrorsUndoTheCallAndLeaveTheSetUsable) {
  using Op = FaultFiles::Op;
  const std::vector<std::function<void()>> steps = Steps();
  // The contents after each step, from a run without faults.
  std::vector<decltype(Contents(FileSetReport{}))> states;
  OpenFileBlock(h_, base_);
  for (const auto& step : steps) {
    step();
    ASSERT_TRUE(IsamSucceeded) << Status();
    CloseFileBlock(h_);
    states.push_back(Contents(CheckFileSet(base_)));
    OpenFileBlock(h_, base_);
  }
  CloseFileBlock(h_);

  int failures = 0;
  for (std::size_t s = 0; s < steps.size(); ++s)
    for (Op op : {Op::Read, Op::Write, Op::Truncate, Op::Flush, Op::Size})
      for (int nth = 1;; ++nth) {
        FaultFiles files;
        OpenFromStart(files);
        for (std::size_t p = 0; p < s; ++p) steps[p]();
        ASSERT_TRUE(IsamSucceeded) << Status();
        files.FailNth(op, nth, platform::kDiskFull);
        steps[s]();
        files.ClearFaults();
        if (IsamSucceeded) {
          CloseFileBlock(h_);
          break;  // the fault lay beyond the call
        }
        ++failures;
        EXPECT_TRUE(IsamError == isam::kOsError ||
                    (IsamError >= isam::kAddRecRestored && IsamError <= isam::kDeleteKeyRestored))
            << "step " << s << " op " << static_cast<int>(op) << " call " << nth << ": " << Status();
        steps[s]();
        ASSERT_TRUE(IsamSucceeded) << "retry of step " << s << ": " << Status();
        CloseFileBlock(h_);
        const FileSetReport r = CheckFileSet(base_);
        ASSERT_TRUE(r.ok()) << "step " << s << " op " << static_cast<int>(op) << " call " << nth << ": " << r.Text();
        EXPECT_TRUE(Contents(r) == states[s]) << "step " << s << " op " << static_cast<int>(op) << " call " << nth;
      }
  EXPECT_GT(failures, 20);
}

}  // namespace
