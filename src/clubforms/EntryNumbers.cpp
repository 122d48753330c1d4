#include "clubforms/EntryNumbers.h"

#include "platform/CodePage.h"
#include "runtime/StrictNumber.h"

// The readers are the program's one strict number reader, in the shape the
// dialogs call it.

bool ReadRealText(std::string_view text, double& value) {
  const auto v = ReadDecimalNumber(text);
  if (!v) return false;
  value = *v;
  return true;
}

bool ReadEntryFee(std::string_view text, double& value) {
  std::string s(text);
  if (const auto comma = s.find(','); comma != std::string::npos) s[comma] = '.';
  return ReadRealText(s, value);
}

bool ReadIntText(std::string_view text, std::int64_t lo, std::int64_t hi, std::int64_t& value) {
  const auto v = ReadWholeNumber(text);
  if (!v || *v < lo || *v > hi) return false;
  value = *v;
  return true;
}

std::string RefusedNumberText(EntryNumberKind kind) {
  switch (kind) {
    case EntryNumberKind::Fee: return W("fel i inmatningen, avgift (kronor, t.ex. 12,50)");
    case EntryNumberKind::Placing: return W("fel i inmatningen, placering (ett heltal)");
    case EntryNumberKind::Starters: return W("fel i inmatningen, antal startande (ett heltal)");
    case EntryNumberKind::CourseLength: return W("fel i inmatningen, banlängd (meter, ett heltal)");
    case EntryNumberKind::Time: break;
  }
  return W("fel i inmatningen, tider (MMM:SS,MM:SS)");
}
