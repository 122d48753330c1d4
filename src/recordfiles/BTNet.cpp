/*
 * Holds one mode byte, left unchanged by a refused value and reset on exit.
 */
#include "recordfiles/BTNet.h"

namespace isam {
namespace {
std::uint8_t selected = kNetNone;
}

bool SelectNetMode(std::uint8_t mode) {
  if (mode != kNetNone && mode != kNetLocking) return false;
  selected = mode;
  return true;
}

void ExitNetMode() { selected = kNetNone; }

}  // namespace isam
