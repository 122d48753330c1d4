// A limit on how often something slow happens inside a fast loop: letting
// pending events run, repainting a count. It measures the real elapsed
// time of the machine, not the program's clock (tests fix that clock, and a
// throttle that never expired would stop the windows from answering).
#pragma once

#include <chrono>

namespace platform {

class Throttle {
 public:
  explicit Throttle(std::chrono::milliseconds interval) : interval_(interval) {}
  // True the first time and then at most once per interval; each true
  // starts the next interval.
  bool Due();

 private:
  std::chrono::milliseconds interval_;
  std::chrono::steady_clock::time_point last_{};
  bool started_ = false;
};

}  // namespace platform
