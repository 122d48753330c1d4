/*
 * Checks the memory report of the about box. Two tests fill a TAboutMemory by hand to pin the
 * text, including zero totals and overcommitment, and a last one reads the running system to see
 * that real values arrive.
 */
#include <gtest/gtest.h>

#include "sharedforms/AboutBox.h"

namespace {

constexpr std::uint64_t MiB = 1 << 20;

TEST(AboutBox, MemoryReportHasFiveLinesInItsFormat) {
  TAboutMemory m;
  m.physTotal = 8000 * MiB;
  m.physAvail = 2000 * MiB;
  m.commitLimit = 4000 * MiB;
  m.committed = 1000 * MiB;
  // 2^47 bytes divided by 2^20 are 134217728 MB, and half of that is in use.
  m.virtualTotal = std::uint64_t{1} << 47;
  m.virtualUsed = std::uint64_t{1} << 46;
  m.physLowMark = 1536 * static_cast<std::int64_t>(MiB);
  // The odd byte over 7 MB is cut off, not rounded up.
  m.virtualLowMark = 7 * static_cast<std::int64_t>(MiB) + 1;
  EXPECT_EQ(AboutMemoryReport(m),
            "system 75% av totalt 8000mb\r\n"
            "pagefile 25% av totalt 4000mb\r\n"
            "virtual 50% av totalt 134217728mb\r\n"
            "systemleft 1536mb\r\n"
            "totalleft  7mb");
}

TEST(AboutBox, MemoryReportSurvivesZeroTotalsAndOvercommit) {
  TAboutMemory m;  // all zero: no swap, nothing read
  EXPECT_EQ(AboutMemoryReport(m),
            "system 0% av totalt 0mb\r\npagefile  0% av totalt 0mb\r\n"
            "virtual  0% av totalt 0mb\r\nsystemleft  0mb\r\ntotalleft  0mb");
  m.commitLimit = 100 * MiB;
  m.committed = 250 * MiB;  // overcommitted: clamped
  EXPECT_NE(AboutMemoryReport(m).find("pagefile 100% av totalt 100mb"), std::string::npos);
}

TEST(AboutBox, ReadsTheRunningSystem) {
  const TAboutMemory m = ReadAboutMemory();
  EXPECT_GT(m.physTotal, 0u);
  EXPECT_GT(m.virtualUsed, 0u);
  EXPECT_EQ(m.virtualTotal, std::uint64_t{1} << 47);
}

}  // namespace
