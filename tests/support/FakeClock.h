// A clock and a random source that tests set. Installed for the lifetime of
// the object; the real ones come back when it goes.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/Clock.h"

class FakeClock final : public platform::Clock {
 public:
  // Starts at the given local date and time.
  FakeClock(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
  ~FakeClock() override;
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  platform::TimePoint Now() override { return now_; }
  void Set(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);
  void Advance(std::int64_t seconds);
  void AdvanceMs(std::int64_t milliseconds);

 private:
  platform::TimePoint now_;
};

// Gives the queued values in order (each taken modulo the bound), then 0.
class FakeRandom final : public platform::RandomSource {
 public:
  FakeRandom();
  ~FakeRandom() override;
  FakeRandom(const FakeRandom&) = delete;
  FakeRandom& operator=(const FakeRandom&) = delete;

  void Queue(std::uint32_t value) { values_.push_back(value); }
  std::uint32_t Next(std::uint32_t bound) override;

 private:
  std::deque<std::uint32_t> values_;
};
