#include "clubforms/EntryNumbers.h"

#include "runtime/StrictNumber.h"

// Both readers are the program's one strict number reader, in the shape the
// dialogs call it.

bool ReadRealText(std::string_view text, double& value) {
  const auto v = ReadDecimalNumber(text);
  if (!v) return false;
  value = *v;
  return true;
}

bool ReadIntText(std::string_view text, std::int64_t lo, std::int64_t hi, std::int64_t& value) {
  const auto v = ReadWholeNumber(text);
  if (!v || *v < lo || *v > hi) return false;
  value = *v;
  return true;
}
