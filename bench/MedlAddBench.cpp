// Adding a full club of 1600 members through the data layer: a free record,
// the record, its key and the fee-category count per member, each add
// durable on its own.
#include "BenchClub.h"
#include "BenchReport.h"
#include "BenchSetup.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

#include "clubdata/QXFilerM.h"

namespace {

void MedlAdd1600(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir dir;
    if (!bench::OpenBenchClub(dir.path().toStdString())) state.SkipWithError("club set-up failed");
    bench::Timed("1600 member adds", "engine", [&] {
      if (!bench::AddMembers(kMaxMedl, [](int i, MedlRec& m) {
            bench::ShuffledMember(i, m);
            m.persnr = "700101-1234";
          }))
        state.SkipWithError("add failed");
    });
    bench::StopData();
  }
}

BENCHMARK(MedlAdd1600)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
