// The walk the list forms fill their lists with: through a form's record
// selection hook (FixtSelect), cleared first and then record after record
// in key order until the file ends.
#pragma once

#include <cstdint>
#include <string_view>

#include "recordfiles/Efiler.h"

// select is called as select(FixtRtnTypes, std::string_view, std::int32_t& rec,
// bool& exists, bool& fileEnd); visit(rec) gets each record that exists, with
// the record read into its buffer.
template <class Select, class Visit>
void WalkRecords(Select&& select, Visit&& visit) {
  std::int32_t rec = 0;
  bool exists = false;
  bool end = false;
  select(ClearRtn, std::string_view{}, rec, exists, end);
  select(NextRtn, std::string_view{}, rec, exists, end);
  while (!end) {
    if (exists) visit(rec);
    select(NextRtn, std::string_view{}, rec, exists, end);
  }
}
