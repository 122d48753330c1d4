/*
 * Keeps close routines in a list without duplicates and runs them from the back, emptying it on
 * the way.
 */
#include "clubdata/ExitProcs.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<ExitProc>& Registry() {
  static std::vector<ExitProc> procs;
  return procs;
}

}  // namespace

void InstallExitProc(ExitProc proc) {
  if (proc && !ExitProcInstalled(proc)) Registry().push_back(proc);
}

void RemoveExitProc(ExitProc proc) {
  auto& procs = Registry();
  procs.erase(std::remove(procs.begin(), procs.end(), proc), procs.end());
}

bool ExitProcInstalled(ExitProc proc) {
  const auto& procs = Registry();
  return std::find(procs.begin(), procs.end(), proc) != procs.end();
}

void RunExitProcs() {
  auto& procs = Registry();
  // Tests the list afresh each round, so a routine installed by a running one gets its turn next.
  while (!procs.empty()) {
    const ExitProc proc = procs.back();
    procs.pop_back();  // removed first: it may remove itself or others
    proc();
  }
}
