// Date and time texts, time conversions and the timer stack.
#include <gtest/gtest.h>

#include <string>

#include "platform/CodePage.h"
#include "runtime/ETider.h"
#include "support/FakeClock.h"

namespace {

// The timer stack outlives a single test, so it is emptied before and after each one and the
// expected depths can start from 0. A local FakeClock sets the time the runtime reads; a new time
// shows in DateTimeStr once UpdateNowStr, StartTimer or StopTimerStr has refreshed NowStr.
class ETiderTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTimers(); }
  void TearDown() override { ResetTimers(); }
};

TEST_F(ETiderTest, NowStrLayoutAndSlices) {
  FakeClock clock(2024, 3, 5, 14, 7, 9);  // a Tuesday
  UpdateNowStr();
  EXPECT_EQ(NowStr.str(), "Tisdag  2024-03-05 14:07:09");
  // The 27 bytes are eight of padded weekday, ten of date, a space and eight of time.
  EXPECT_EQ(NowStr.size(), 27u);
  EXPECT_EQ(DateTimeStr(12), "2024-03");
  EXPECT_EQ(DateTimeStr(17), "2024-00");
  EXPECT_EQ(DateTimeStr(18), "2024-03-05");
  EXPECT_EQ(DateTimeStr(20), "2024-03-05 14:07:09");
  // Swedish letters are one byte each, so the slices stay in place.
  clock.Set(2024, 3, 9, 8, 0, 1);  // a Saturday
  UpdateNowStr();
  EXPECT_EQ(NowStr.str(), W("Lördag  2024-03-09 08:00:01"));
  EXPECT_EQ(DateTimeStr(18), "2024-03-09");
}

TEST_F(ETiderTest, NowStrIsOnlyRefreshedWhenAsked) {
  FakeClock clock(2023, 12, 31, 23, 30, 0);
  UpdateNowStr();
  const std::string before = DateTimeStr(20);
  // The hour carries 23:30 past midnight into the new year, so a text taken from the live clock
  // would differ at once.
  clock.Advance(3600);
  EXPECT_EQ(DateTimeStr(20), before);
  UpdateNowStr();
  EXPECT_EQ(DateTimeStr(20), "2024-01-01 00:30:00");
  EXPECT_EQ(NowStr.str().substr(0, 8), W("Måndag  "));
}

TEST_F(ETiderTest, WeekdayNames) {
  struct Case { int index; const char* utf8; };
  const Case cases[] = {
      {0, "Söndag  "}, {7, "Söndag  "}, {20, "Söndag  "}, {-1, "Söndag  "},
      {1, "Måndag  "}, {4, "Torsdag "}, {6, "Lördag  "}, {13, "Lördag  "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WeekdayName(c.index), W(c.utf8)) << c.index;
    EXPECT_EQ(WeekdayName(c.index).size(), 8u);
  }
}

TEST_F(ETiderTest, DateTextsAreCalendarDates) {
  struct Case { const char* text; DateKind kind; const char* weekdayUtf8; };
  const Case cases[] = {
      {"2024-02-29", DateKind::Real, "Torsdag "},   {"2023-02-29", DateKind::Bad, ""},
      {"2027-02-30", DateKind::Bad, ""},            {"2000-02-29", DateKind::Real, "Tisdag  "},
      {"1900-02-29", DateKind::Bad, ""},            {"2024-12-31B", DateKind::Real, "Tisdag  "},
      {"2027-01-03", DateKind::Real, "Söndag  "},   {"1999-04-31", DateKind::Bad, ""},
      {"2024-13-01", DateKind::Bad, ""},            {"2024-00-05", DateKind::Bad, ""},
      {"2024-00-00", DateKind::Unset, ""},          {"2024-05-00", DateKind::Unset, ""},
      {"2024-13-00", DateKind::Bad, ""},            {"0000-01-01", DateKind::Bad, ""},
      {"2024-1-01", DateKind::Bad, ""},             {"2024/01/01", DateKind::Bad, ""},
      {"2024-01-0x", DateKind::Bad, ""},            {"", DateKind::Bad, ""},
  };
  for (const Case& c : cases) {
    int y = 0, m = 0, d = 0;
    EXPECT_EQ(ReadDateText(c.text, y, m, d), c.kind) << c.text;
    EXPECT_EQ(WeekdayOfDateText(c.text), W(c.weekdayUtf8)) << c.text;
  }
  // The weekday agrees with the clock's own on every day of a leap year.
  FakeClock clock(2024, 1, 1, 12, 0, 0);
  for (int i = 0; i < 366; ++i, clock.Advance(86400)) {
    int y, m, d, wd;
    GetDateNow(y, m, d, wd);
    ASSERT_EQ(IsoWeekday(y, m, d), wd) << y << "-" << m << "-" << d;
  }
}

TEST_F(ETiderTest, ClockParts) {
  FakeClock clock(2024, 2, 29, 0, 0, 0);
  // The 987 milliseconds must come out as 98 hundredths: the last digit is dropped, not rounded up
  // to 99.
  clock.Set(2024, 3, 3, 23, 59, 58, 987);  // a Sunday
  int y, mo, d, wd, h, mi, s, hs;
  GetDateNow(y, mo, d, wd);
  GetTimeNow(h, mi, s, hs);
  EXPECT_EQ(std::to_string(y) + "-" + std::to_string(mo) + "-" + std::to_string(d), "2024-3-3");
  EXPECT_EQ(wd, 7);
  EXPECT_EQ(h * 10000 + mi * 100 + s, 235958);
  EXPECT_EQ(hs, 98);
}

TEST_F(ETiderTest, SecondsToTimeText) {
  struct Case { int code; long long secs; const char* want; };
  // Codes 4 and 9 give minutes and seconds with at least three minute digits, a minus taking the
  // place of one; 4 leaves out zero seconds. Code 1 gives hours and minutes within a day: 86400 +
  // 3660 is 01:01.
  const Case cases[] = {
      {4, 754, "012:34"}, {4, 3600, "060"}, {9, 3600, "060:00"}, {4, 0, "000"},
      {9, 0, "000:00"}, {4, -65, "-01:05"}, {9, -65, "-01:05"},
      {1, 50400, "14:00"}, {1, 50459, "14:00"}, {1, 86400 + 3660, "01:01"},
      {4, 60000, "1000"}, {9, 60000, "1000:00"},
      {9, -6000, "-100:00"},  // the sign never overwrites a digit
      {4, -6000, "-100"},
      {4, -5, "-00:05"},
      {4, -2147483648LL, "-35791394:"},  // cut at 10
      {2, 100, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SecsToTimeStr(c.code, c.secs), c.want) << c.code << " " << c.secs;
}

TEST_F(ETiderTest, TimeTextToSeconds) {
  struct Case { const char* text; long long want; };
  // A number without a separator counts as minutes, so 90 gives 5400, and a dot works as a colon.
  // Reading stops at a second colon: 1:2:3 is 60 + 2.
  const Case cases[] = {
      {"12:34", 754}, {"90", 5400}, {"-1:05", -65}, {"12.34", 754}, {"", 0},
      {"  7:05", 425}, {"1:2:3", 62}, {"abc", 0}, {"-", 0},
      {"9999999999", 599999999940LL},  // ten digits do not overflow
      {"12:345678901", 720 + 3456789},  // cut at 10 characters
  };
  for (const Case& c : cases) EXPECT_EQ(TimeStrToSecs(4, c.text), c.want) << c.text;
}

TEST_F(ETiderTest, TimerAcrossMidnight) {
  FakeClock clock(2024, 3, 5, 23, 59, 50);
  EXPECT_EQ(StartTimer(), 1);
  EXPECT_EQ(DateTimeStr(20), "2024-03-05 23:59:50");  // StartTimer refreshes
  clock.Set(2024, 3, 6, 0, 0, 20);
  // The clock time at the stop is lower than at the start, so the date must count too: 10 seconds
  // before midnight plus 20 after make 30.
  EXPECT_EQ(StopTimerStr(4), "000:30");
  EXPECT_EQ(TimerDepth(), 0);
  EXPECT_EQ(DateTimeStr(18), "2024-03-06");
}

TEST_F(ETiderTest, NestedTimersAndTheDepthLimit) {
  FakeClock clock(2024, 3, 5, 10, 0, 0);
  EXPECT_EQ(StartTimer(), 1);
  clock.Advance(60);
  EXPECT_EQ(StartTimer(), 2);
  clock.Advance(5);
  EXPECT_EQ(StopTimerStr(4), "000:05");
  EXPECT_EQ(StopTimerStr(9), "001:05");
  StopTimerStr(4);  // one stop too many: the depth stays 0
  EXPECT_EQ(TimerDepth(), 0);
  // From the 26th start on, the depth returned stays at 25. The clock stands still here, so every
  // open level has the same start time.
  for (int i = 1; i <= 30; ++i) EXPECT_EQ(StartTimer(), i <= 25 ? i : 25);
  EXPECT_EQ(TimerDepth(), 25);
  clock.Advance(7);
  EXPECT_EQ(StopTimerStr(4), "000:07");  // slot 25 holds the latest start
  EXPECT_EQ(TimerDepth(), 24);
}

}  // namespace
