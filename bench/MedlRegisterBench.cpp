// Filling the member register with a full club of 1600 members: the walk
// of the member file in key order, every list line built and the list
// sorted, as the register window does when it opens. Must stay under 0.3 s.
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
#include "clubforms/qxMedlReg.h"
#include "platform/Ui.h"
#include "recordfiles/Efiler.h"
#include "runtime/GloDefs.h"
#include "runtime/PrinterEnv.h"

namespace {

// No question may wait for a user here: every box or dialog counts as a
// failure of the set-up and is answered at once.
class NoUser final : public platform::UiBackend {
 public:
  int asked = 0;
  int ShowBox(const platform::BoxRequest&) override { return ++asked, platform::kIdNone; }
  int ShowModal(QDialog&) override { return ++asked, 0; }
  std::optional<std::string> Choose(const platform::ChooserRequest&) override { return ++asked, std::nullopt; }
  void Beep(int, int) override {}
};

// A club with kMaxMedl members in a private data folder.
bool MakeFullClub(const std::string& folder) {
  if (!bench::OpenBenchClub(folder)) return false;
  for (int i = 0; i < kMaxMedl; ++i) {
    InitMedlRec();
    const std::string n = std::to_string(100000 + (i * 7919) % 100000);
    Buf::MedlRec.lastname = "Medlem" + n;
    Buf::MedlRec.firstname = "Nr" + n;
    Buf::MedlRec.aktiv = "H21";
    std::int32_t rec = 0;
    AddMedl(true, rec);
    if (!IsamSucceeded) return false;
  }
  return true;
}

void MedlRegisterFill(benchmark::State& state) {
  NoUser noUser;
  platform::InstallUi(&noUser);
  for (auto _ : state) {
    QTemporaryDir dir;
    if (!MakeFullClub(dir.path().toStdString()) || noUser.asked > 0) state.SkipWithError("club set-up failed");
    {
      TqxMedlRegForm form(nullptr);
      bench::Timer fill;
      form.FormCreate();
      bench::Record("register fill", "engine", fill.Seconds());
      if (form.LineCount() != kMaxMedl) state.SkipWithError("register incomplete");
    }
    CloseMedlFiles();
    CloseDatabase();
    DoneData();
    RunExitProcs();
  }
  platform::InstallUi(nullptr);
}

BENCHMARK(MedlRegisterFill)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
