// Adding a full club of 1600 members through the data layer: a free record,
// the record, its key and the fee-category count per member, each add
// durable on its own.
#include "BenchClub.h"
#include "BenchReport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

#include "clubdata/ExitProcs.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "recordfiles/Efiler.h"
#include "runtime/GloDefs.h"

namespace {

void MedlAdd1600(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir dir;
    if (!bench::OpenBenchClub(dir.path().toStdString())) state.SkipWithError("club set-up failed");
    bench::Timer add;
    for (int i = 0; i < kMaxMedl; ++i) {
      InitMedlRec();
      const std::string n = std::to_string(100000 + (i * 7919) % 100000);
      Buf::MedlRec.lastname = "Medlem" + n;
      Buf::MedlRec.firstname = "Nr" + n;
      Buf::MedlRec.persnr = "700101-1234";
      std::int32_t rec = 0;
      AddMedl(true, rec);
      if (!IsamSucceeded) {
        state.SkipWithError("add failed");
        break;
      }
    }
    bench::Record("1600 member adds", "engine", add.Seconds());
    CloseMedlFiles();
    CloseDatabase();
    DoneData();
    RunExitProcs();
  }
}

BENCHMARK(MedlAdd1600)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
