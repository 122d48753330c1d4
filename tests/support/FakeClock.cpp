/*
 * Puts a settable clock and a queued random source in place of the platform's. The constructors
 * install and the destructors uninstall, so time stands still until Set or Advance moves it.
 */
#include "support/FakeClock.h"

FakeClock::FakeClock(int year, int month, int day, int hour, int minute, int second) {
  Set(year, month, day, hour, minute, second);
  platform::InstallClock(this);
}

FakeClock::~FakeClock() { platform::InstallClock(nullptr); }

void FakeClock::Set(int year, int month, int day, int hour, int minute, int second,
                    int millisecond) {
  now_ = platform::FromLocal(year, month, day, hour, minute, second) +
         std::chrono::milliseconds(millisecond);
}

void FakeClock::Advance(std::int64_t seconds) { now_ += std::chrono::seconds(seconds); }

void FakeClock::AdvanceMs(std::int64_t milliseconds) {
  now_ += std::chrono::milliseconds(milliseconds);
}

FakeRandom::FakeRandom() { platform::InstallRandom(this); }

FakeRandom::~FakeRandom() { platform::InstallRandom(nullptr); }

std::uint32_t FakeRandom::Next(std::uint32_t bound) {
  // A zero bound returns before the modulo and leaves the queue untouched. Otherwise a queued 7
  // with bound 5 gives 2.
  if (values_.empty() || bound == 0) return 0;
  const std::uint32_t v = values_.front();
  values_.pop_front();
  return v % bound;
}
