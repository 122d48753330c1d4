// Global memory blocks, their notices, and the free-memory checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/MemoryInfo.h"
#include "runtime/ESmall.h"
#include "runtime/OvkTypes.h"
#include "runtime/ememory.h"
#include "support/UiScript.h"

namespace {

// Locks are counted: each MemLock adds one, MemFlags returns the count, and MemUnlock tells
// whether the block is still locked afterwards. A false from the last unlock is therefore normal
// and must not show a notice.
TEST(ememory, LockUnlockAndSize) {
  UiScript script;  // any notice would fail the test
  MemHandle h = MemAlloc("T1", 16);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(MemSize("T1", h), 16u);
  EXPECT_EQ(MemFlags("T1", h), 0u);
  auto* p = static_cast<char*>(MemLock("T1", h));
  ASSERT_NE(p, nullptr);
  // Seven bytes take the terminating zero along, which the later string comparison needs.
  std::memcpy(p, "device", 7);
  EXPECT_EQ(static_cast<char*>(MemLock("T1", h)), p);
  EXPECT_EQ(MemFlags("T1", h), 2u);
  EXPECT_TRUE(MemUnlock("T1", h));   // still locked once
  EXPECT_FALSE(MemUnlock("T1", h));  // now unlocked: no notice
  EXPECT_STREQ(static_cast<char*>(MemLock("T1", h)), "device");
  EXPECT_FALSE(MemUnlock("T1", h));
  EXPECT_TRUE(script.boxes().empty());
}

// On success MemFree returns 0 and clears the caller's handle. An unlocked block is refused
// without a notice: the same handle comes back and the block can still be used.
TEST(ememory, FreeReleasesOnlyALockedBlock) {
  UiScript script;
  MemHandle h = MemAlloc("T2", 8);
  const MemHandle kept = h;
  EXPECT_EQ(MemFree("T2", h), kept);  // unlocked: stays allocated
  EXPECT_EQ(h, kept);
  EXPECT_EQ(MemSize("T2", h), 8u);
  MemLock("T2", h);
  EXPECT_EQ(MemFree("T2", h), 0u);
  EXPECT_EQ(h, 0u);
  EXPECT_TRUE(script.boxes().empty());
}

TEST(ememory, FailuresShowNoticesWithTheTag) {
  struct Case {
    const char* name;
    void (*call)(MemHandle&);
    std::vector<const char*> notices;
  };
  // MemLock and MemUnlock report the flags error before their own, so a bad handle gives two
  // notices in this order. MemFree reports only the flags error.
  const Case cases[] = {
      {"lock", [](MemHandle& h) { EXPECT_EQ(MemLock("PrnSetup", h), nullptr); },
       {"   6 globalflags error PrnSetup", "   6 globallock error PrnSetup"}},
      {"unlock", [](MemHandle& h) { EXPECT_FALSE(MemUnlock("PrnSetup", h)); },
       {"   6 globalflags error PrnSetup", "   6 globalunlock error PrnSetup"}},
      {"size", [](MemHandle& h) { EXPECT_EQ(MemSize("PrnSetup", h), 0u); },
       {"   6 globalsize error PrnSetup"}},
      {"flags", [](MemHandle& h) { EXPECT_EQ(MemFlags("PrnSetup", h), 0u); },
       {"   6 globalflags error PrnSetup"}},
      {"free", [](MemHandle& h) { EXPECT_EQ(MemFree("PrnSetup", h), 0u); },
       {"   6 globalflags error PrnSetup"}},
  };
  for (const Case& c : cases) {
    UiScript script;
    // The answers are queued in advance because each notice is shown and closed inside the call
    // under test.
    for (std::size_t i = 0; i < c.notices.size(); ++i) script.box(201, 1);
    MemHandle none = 0;
    c.call(none);
    script.finish();
    ASSERT_EQ(script.boxes().size(), c.notices.size()) << c.name;
    for (std::size_t i = 0; i < c.notices.size(); ++i) {
      EXPECT_EQ(script.boxes()[i].text, c.notices[i]) << c.name;
      EXPECT_EQ(MyMsg.str(), c.notices.back()) << c.name;
    }
  }
  // A freed handle is as invalid as 0.
  UiScript script;
  script.box(201, 1);
  MemHandle h = MemAlloc("T3", 4);
  // MemFree sets h to 0, so the old value is kept to test a freed handle rather than zero.
  MemHandle copy = h;
  MemLock("T3", h);
  MemFree("T3", h);
  EXPECT_EQ(MemSize("T3", copy), 0u);
  script.finish();
}

TEST(MemoryChecks, MarksFollowTheLowestFreeMemory) {
  ResetMemLowMarks();
  EXPECT_EQ(PhysMemLowMark(), 0);
  EXPECT_TRUE(MemAvailFor(0));  // sets both marks
  EXPECT_GT(PhysMemLowMark(), 0);
  EXPECT_GT(VirtualMemLowMark(), 0);
  EXPECT_EQ(MemCheckCode(0), 0);
  const std::int64_t phys = PhysMemLowMark();
  // A request larger than the free memory of any machine, but inside the
  // address space: the mark must drop whatever other processes free
  // meanwhile.
  EXPECT_TRUE(MemAvailFor(std::int64_t{1} << 40));
  EXPECT_LT(PhysMemLowMark(), phys);
  const std::int64_t virt = VirtualMemLowMark();
  const std::int64_t physNow = PhysMemLowMark();
  // More than the address space: refused, marks unchanged, no overflow.
  const std::int64_t huge[] = {AvailVirtualMem(), std::numeric_limits<std::int64_t>::max()};
  for (std::int64_t n : huge) {
    EXPECT_FALSE(MemAvailFor(n));
    EXPECT_EQ(MemCheckCode(n), 4);
  }
  EXPECT_EQ(VirtualMemLowMark(), virt);
  EXPECT_EQ(PhysMemLowMark(), physNow);
  ResetMemLowMarks();
  EXPECT_EQ(VirtualMemLowMark(), 0);
}

TEST(MemoryChecks, ProcStatusValues) {
  const char* status = "Name:\tx\nVmPeak:\t  2000 kB\nVmSize:\t  1500 kB\nMemAvailable: 12 kB\n";
  struct Case { const char* key; std::int64_t want; };
  // The key must match the whole name, so Vm doesn't find VmSize. Name is present but has no kB
  // value and gives -1, as a missing key does. Values come back in bytes: 12 kB is 12288.
  const Case cases[] = {
      {"VmSize", 1500 * 1024}, {"VmPeak", 2000 * 1024}, {"MemAvailable", 12 * 1024},
      {"Vm", -1}, {"Missing", -1}, {"Name", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ProcKbValue(status, c.key), c.want) << c.key;
  EXPECT_GT(platform::AvailablePhysicalMemory(), 0);
  EXPECT_GT(platform::AvailableVirtualMemory(), 0);
}

}  // namespace
