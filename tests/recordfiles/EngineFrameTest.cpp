// The engine frame: start and stop, the call protocol and error classes.
#include "recordfiles/BTBase.h"
#include "recordfiles/BTIsBase.h"
#include "recordfiles/Filer.h"
#include "support/EngineFixture.h"
#include "support/FaultFiles.h"

namespace {

// A second start returns 0 and leaves the first one running. The engine is then stopped, as
// otherwise the bad arguments below would also end in kAlreadyStarted.
TEST_F(EngineTest, StartRefusesSecondStartAndBadArguments) {
  EXPECT_EQ(InitIsam(0, 200), 0);
  EXPECT_EQ(IsamError, isam::kAlreadyStarted);
  EXPECT_TRUE(IsamStarted()) << "the first start stays intact";
  ExitIsam();
  ASSERT_TRUE(IsamSucceeded);

  // Seven buffers fail in two ways: asking for 7 gives kTooFewBuffers, while asking for 200 under
  // a limit of 7 gives kNoPageBuffers.
  struct Case {
    int mode, buffers, limit;
    std::int32_t error;
  } cases[] = {{0, 7, -1, isam::kTooFewBuffers},
               {1, 200, -1, isam::kBadNetMode},
               {3, 200, -1, isam::kBadNetMode},
               {0, 200, 7, isam::kNoPageBuffers}};
  for (const Case& c : cases) {
    IsamSetBufferLimit(c.limit);
    EXPECT_EQ(InitIsam(static_cast<std::uint8_t>(c.mode), c.buffers), 0);
    EXPECT_EQ(IsamError, c.error) << c.mode << "/" << c.buffers;
    EXPECT_FALSE(IsamStarted());
  }
  // The limit is kept between starts, so the 7 of the last case must be lifted before a start can
  // succeed.
  IsamSetBufferLimit(-1);
  EXPECT_EQ(InitIsam(2, 8), 8) << "network mode 2 is accepted";
  EXPECT_EQ(IsamNetMode(), 2);
}

TEST_F(EngineTest, EveryCallFailsWhileStopped) {
  ExitIsam();
  TFileBlockHandle h;
  std::int32_t rec = 7;
  IsamKeyStr key("x");
  // The handle is null as well, so kNotStarted shows that the running engine is checked before the
  // handle.
  const std::vector<std::function<void()>> calls = {
      [&] { OpenFileBlock(h, SetName("x")); }, [&] { MakeFileBlock(SetName("x"), 30, 0, Keys({})); },
      [&] { DeleteFileBlock(SetName("x")); },  [&] { CloseFileBlock(h); },
      [&] { ClearKey(h, 1); },                  [&] { FindKey(h, 1, rec, key); },
      [&] { EXPECT_EQ(UsedRecs(h), 0); },       [&] { ExitIsam(); }};
  for (const auto& call : calls) {
    // Cleared each time so that the code left by the previous call cannot pass for this one.
    IsamError = 0;
    call();
    EXPECT_FALSE(IsamSucceeded);
    EXPECT_EQ(IsamError, isam::kNotStarted);
  }
}

TEST_F(EngineTest, NullAndStaleHandlesAreRefused) {
  TFileBlockHandle none;
  std::int32_t rec = 0;
  char buf[30];
  GetRec(none, 1, buf, sizeof buf);
  EXPECT_EQ(IsamError, isam::kInvalidHandle);
  CloseFileBlock(none);
  EXPECT_EQ(IsamError, isam::kInvalidHandle);

  MakeFileBlock(SetName("s"), 30, 1, Keys({{10, false}}));
  TFileBlockHandle h;
  OpenFileBlock(h, SetName("s"));
  ASSERT_TRUE(IsamSucceeded) << Status();
  // CloseFileBlock sets the handle it is given to null, so a copy is taken first to keep the old
  // value.
  const TFileBlockHandle stale = h;
  CloseFileBlock(h);
  EXPECT_TRUE(h.IsNull());
  AddRec(stale, rec, buf, sizeof buf);
  EXPECT_EQ(IsamError, isam::kInvalidHandle);
  EXPECT_EQ(UsedRecs(stale), 0);
  // Closing needs a handle it can change, hence another copy. A stale handle gives kNotOpen here,
  // where the null handle gave kInvalidHandle.
  TFileBlockHandle again = stale;
  CloseFileBlock(again);
  EXPECT_EQ(IsamError, isam::kNotOpen);
  // A new set in the same table slot does not revive the old handle.
  OpenFileBlock(h, SetName("s"));
  ASSERT_TRUE(IsamSucceeded);
  EXPECT_EQ(FileLen(stale), 0);
  EXPECT_EQ(IsamError, isam::kInvalidHandle);
  // The set has one key, so the valid numbers are just 1, and both neighbours are tried.
  ClearKey(h, 2);
  EXPECT_EQ(IsamError, isam::kBadKeyNo);
  ClearKey(h, 0);
  EXPECT_EQ(IsamError, isam::kBadKeyNo);
  EXPECT_EQ(FileLen(h), 1);
  EXPECT_TRUE(IsamSucceeded) << "counters clear the status too";

  // Nor does a set opened after the engine was stopped and started again.
  const TFileBlockHandle beforeRestart = h;
  // The set is still open here and the stop closes it, otherwise opening the same name again would
  // be refused.
  ExitIsam();
  ASSERT_EQ(InitIsam(0, 200), 200);
  OpenFileBlock(h, SetName("s"));
  ASSERT_TRUE(IsamSucceeded) << Status();
  EXPECT_EQ(FileLen(beforeRestart), 0);
  EXPECT_EQ(IsamError, isam::kInvalidHandle);
  EXPECT_EQ(FileLen(stale), 0);
  EXPECT_EQ(IsamError, isam::kInvalidHandle);
}

// The class does not follow from a simple range: 10009 is class 3 but 10010 is class 4, and 10397
// is class 2 while 10410 is class 1.
TEST(IsamErrorClassTest, GroupsCodes) {
  const std::pair<std::int32_t, int> cases[] = {
      {0, 0},     {10250, 1}, {10200, 1}, {9903, 1},  {10410, 1}, {9900, 2}, {10397, 2},
      {10002, 3}, {10009, 3}, {10070, 4}, {10180, 4}, {10010, 4},  {10300, 4}};
  for (auto [code, cls] : cases) EXPECT_EQ(IsamErrorClassOf(code), cls) << code;
}

TEST_F(EngineTest, ExitReportsFirstFailedCloseAndStaysStarted) {
  MakeFileBlock(SetName("a"), 30, 0, Keys({}));
  MakeFileBlock(SetName("b"), 30, 0, Keys({}));
  TFileBlockHandle a, b;
  OpenFileBlock(a, SetName("a"));
  OpenFileBlock(b, SetName("b"));
  ASSERT_TRUE(IsamSucceeded);
  FaultFiles faults;
  faults.Install();
  // Just the first close fails. Each set without keys has two open files, .DAT and .DIA, which
  // makes the four closes counted below.
  faults.FailNth(FaultFiles::Op::Close, 1, platform::kIoDeviceError);
  ExitIsam();
  EXPECT_EQ(IsamError, isam::kCloseFailed);
  EXPECT_EQ(IsamDosError, platform::kIoDeviceError);
  EXPECT_TRUE(IsamStarted());
  EXPECT_EQ(faults.Calls(FaultFiles::Op::Close), 4) << "the second set is closed all the same";
  // The handle of b is dead too, although its own files closed without error. With no set left
  // open, the second stop succeeds.
  EXPECT_EQ(UsedRecs(b), 0);
  EXPECT_EQ(IsamError, isam::kInvalidHandle);
  ExitIsam();
  EXPECT_TRUE(IsamSucceeded);
  EXPECT_FALSE(IsamStarted());
}

}  // namespace
