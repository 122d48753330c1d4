/*
 * Keeps a table of routines by name, filled through SetReportRoutine and looked up by
 * RunReportRoutine at each call.
 */
#include "clubforms/ReportHooks.h"

#include <map>
#include <string>

namespace {

// Created at the first call, so a routine can be installed even while other static objects are
// being set up.
std::map<std::string, ReportRoutine, std::less<>>& Routines() {
  static std::map<std::string, ReportRoutine, std::less<>> routines;
  return routines;
}

}  // namespace

void SetReportRoutine(std::string_view name, ReportRoutine routine) {
  if (routine)
    Routines()[std::string(name)] = std::move(routine);
  else if (auto it = Routines().find(name); it != Routines().end())
    Routines().erase(it);
}

bool RunReportRoutine(std::string_view name, QWidget* owner, int mode) {
  const auto it = Routines().find(name);
  if (it == Routines().end()) return false;
  // A copy, so that a routine may replace itself while it runs.
  const ReportRoutine routine = it->second;
  routine(owner, mode);
  return true;
}
