/*
 * Supplies the time and random numbers through sources that can be replaced: an installed one is
 * used while its pointer is set, otherwise a real one created on first use. LocalNow asks
 * SystemClock, so an installed clock governs it too.
 */
#include "platform/Clock.h"

#include <ctime>
#include <random>

namespace platform {
namespace {

class RealClock final : public Clock {
 public:
  TimePoint Now() override { return std::chrono::system_clock::now(); }
};

class RealRandom final : public RandomSource {
 public:
  RealRandom() : engine_(std::random_device{}()) {}
  std::uint32_t Next(std::uint32_t bound) override {
    // Results run from 0 to bound - 1, so 6 gives 0 to 5. Zero is caught first because bound - 1
    // would wrap round to the largest value.
    if (bound == 0) return 0;
    return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(engine_);
  }

 private:
  std::mt19937 engine_;
};

Clock* installedClock = nullptr;
RandomSource* installedRandom = nullptr;

}  // namespace

Clock& SystemClock() {
  static RealClock realClock;
  return installedClock ? *installedClock : realClock;
}
// The pointer is only borrowed, so the clock must outlive its use; nullptr brings the real clock
// back.
void InstallClock(Clock* clock) { installedClock = clock; }

RandomSource& Random() {
  if (installedRandom) return *installedRandom;
  // Seeded on first use, not at static initialisation.
  static RealRandom random;
  return random;
}
void InstallRandom(RandomSource* random) { installedRandom = random; }

LocalTime ToLocal(TimePoint t) {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  long long msPart = ms % 1000;
  // Division truncates toward zero, so times before 1970 need a borrow: -250 ms gives second 0 and
  // -250, corrected to second -1 and 750.
  if (msPart < 0) { msPart += 1000; --secs; }
  std::tm tm{};
  localtime_r(&secs, &tm);
  LocalTime lt;
  lt.year = tm.tm_year + 1900;
  lt.month = tm.tm_mon + 1;
  lt.day = tm.tm_mday;
  // Sunday is 0 in tm and becomes 7; Monday stays 1.
  lt.weekday = tm.tm_wday == 0 ? 7 : tm.tm_wday;
  lt.hour = tm.tm_hour;
  lt.minute = tm.tm_min;
  lt.second = tm.tm_sec;
  lt.millisecond = static_cast<int>(msPart);
  return lt;
}

LocalTime LocalNow() { return ToLocal(SystemClock().Now()); }

TimePoint FromLocal(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // Lets mktime work out whether summer time applies on that date.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

}  // namespace platform
