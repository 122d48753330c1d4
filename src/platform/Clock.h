// The clock and the random source, both replaceable by tests.
//
// Every date and time the program shows or stores comes from one read of
// the installed clock, split into local parts with localtime_r, so a date
// and a time read together never straddle midnight.
#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

using TimePoint = std::chrono::system_clock::time_point;

// One moment in local time.
struct LocalTime {
  int year = 0;
  int month = 0;        // 1..12
  int day = 0;          // 1..31
  int weekday = 0;      // 1 = Monday .. 7 = Sunday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint Now() = 0;
};

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A value in 0 .. bound-1 (0 when bound is 0).
  virtual std::uint32_t Next(std::uint32_t bound) = 0;
};

// The installed clock and random source; nullptr installs the real ones.
Clock& SystemClock();
void InstallClock(Clock* clock);
RandomSource& Random();
void InstallRandom(RandomSource* random);

// The installed clock's moment in local time.
LocalTime LocalNow();
LocalTime ToLocal(TimePoint t);
// The moment of a local date and time (the inverse of ToLocal).
TimePoint FromLocal(int year, int month, int day, int hour, int minute, int second);

}  // namespace platform
