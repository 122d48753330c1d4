// What the on-screen views share: the caption of their grid window, the
// refusal of a view without data, and the lookup of the members of entries.
//
// A view finds the member of an entry only through the shared lookup, at
// most once per entry and view, and without disturbing the member buffer
// (which may hold the member the view is about).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "clubdata/QXDefs.h"

// ProgramId + ": " + title + ": " + club name + " " + today (YYYY-MM-DD),
// at most 255 characters.
std::string ViewCaption(std::string_view title);

// Puts text on the message line as a view's data check does.
void ViewRefused(std::string_view text);

// The current year counted from 1900, read from today's date.
std::int32_t ViewYear();

// The member found for an entry: its record number (0 when none) and the
// names shown ("Okänd" "ev. raderad medlem" when none).
struct TViewMember {
  std::int32_t rec = 0;
  std::string firstname, lastname;
};

class TViewLookup {
 public:
  // The member of slot `slot` of the competition with key `comp` (any
  // number the view keeps its competitions apart by).
  const TViewMember& Find(std::int32_t comp, int slot, const persanmRec& entry);
  // Whether the entry belongs to member rec of these names: names that
  // differ never do, the entry's own record number with equal names
  // always does, anything else is looked up.
  bool Belongs(std::int32_t comp, int slot, const persanmRec& entry, std::int32_t rec,
               std::string_view firstname, std::string_view lastname);

 private:
  std::map<std::pair<std::int32_t, int>, TViewMember> found_;
};
