// Filling the member register with a full club of 1600 members: the walk
// of the member file in key order, every list line built and the list
// sorted, as the register window does when it opens. Must stay under 0.3 s.
#include "BenchClub.h"
#include "BenchReport.h"
#include "BenchSetup.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

#include "clubdata/QXFilerM.h"
#include "clubforms/qxMedlReg.h"

namespace {

// A club with kMaxMedl members in a private data folder.
bool MakeFullClub(const std::string& folder) {
  return bench::OpenBenchClub(folder) && bench::AddMembers(kMaxMedl, [](int i, MedlRec& m) {
           bench::ShuffledMember(i, m);
           m.aktiv = "H21";
         });
}

void MedlRegisterFill(benchmark::State& state) {
  // No question may wait for a user here: every box or dialog counts as a
  // failure of the set-up and is answered at once.
  bench::CountingUser noUser(platform::kIdNone);
  platform::InstallUi(&noUser);
  for (auto _ : state) {
    QTemporaryDir dir;
    if (!MakeFullClub(dir.path().toStdString()) || noUser.asked > 0) state.SkipWithError("club set-up failed");
    {
      TqxMedlRegForm form(nullptr);
      bench::Timed("register fill", "engine", [&] { form.FormCreate(); });
      if (form.LineCount() != kMaxMedl) state.SkipWithError("register incomplete");
    }
    bench::StopData();
  }
  platform::InstallUi(nullptr);
}

BENCHMARK(MedlRegisterFill)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
