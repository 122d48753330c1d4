#include "platform/Throttle.h"

namespace platform {

bool Throttle::Due() {
  const auto now = std::chrono::steady_clock::now();
  if (started_ && now - last_ < interval_) return false;
  started_ = true;
  last_ = now;
  return true;
}

}  // namespace platform
