// The member pick list of a full club (1600 members): "Alla" pressed in
// the pick dialog, and the whole member-list command ("alla uppgifter")
// with every dialog answered at once (filter and sort accepted, "Alla" and
// OK in the pick list) printed through the PDF printer. "Alla" should take
// under 50 ms and the whole command under 0.5 s.
#include "BenchClub.h"
#include "BenchReport.h"

#include "clubdata/ExitProcs.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "platform/Printers.h"
#include "platform/Ui.h"
#include "recordfiles/Efiler.h"
#include "reports/QxMedlLista.h"
#include "runtime/GloDefs.h"
#include "runtime/PrinterEnv.h"
#include "sharedforms/EPick.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <string>

namespace {

constexpr int kMembers = 1600;

// Presses OK in every dialog at once. The pick dialog is shown first, and
// "Alla" is timed with the repaint of the list that it causes.
class AnswerAtOnce final : public platform::UiBackend {
 public:
  double allaSeconds = -1;
  QString status;
  int ShowBox(const platform::BoxRequest&) override { return platform::kIdOk; }
  int ShowModal(QDialog& dialog) override {
    if (auto* pick = qobject_cast<TEPickForm*>(&dialog)) {
      pick->show();
      QCoreApplication::processEvents();
      bench::Timer alla;
      pick->allbtn->click();
      QCoreApplication::processEvents();
      allaSeconds = alla.Seconds();
      status = pick->StatusText();
      pick->okBtn->click();
    } else if (auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"))) {
      ok->click();
    }
    return dialog.result();
  }
  std::optional<std::string> Choose(const platform::ChooserRequest&) override { return std::nullopt; }
  void Beep(int, int) override {}
};

void BuildClub(const std::string& folder) {
  if (!bench::OpenBenchClub(folder, "2024")) return;
  for (int i = 1; i <= kMembers; ++i) {
    InitMedlRec();
    MedlRec& m = Buf::MedlRec;
    const std::string num = std::to_string(i);
    m.lastname = "Efternamn" + num;
    m.firstname = "Medlem";
    m.adress = "Storgatan " + num;
    m.postnr = "123 45";
    m.ort = "Byn";
    m.aktiv = "H21";
    std::int32_t rec = 0;
    AddMedl(true, rec);
  }
}

void MemberPickRun(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir dir;
    bench::NoSyncFiles files;
    platform::InstallFiles(&files);
    AnswerAtOnce ui;
    platform::InstallUi(&ui);
    BuildClub(dir.path().toStdString());
    if (!MedlOpen || EUsedRecs(MedlFile) != kMembers) state.SkipWithError("club not built");
    SetZText(TextRoot, platform::Utf8ToW1252(dir.path().toStdString()));
    UtskriftSetting = TUtskriftSetting{};
    SetZText(UtskriftSetting.Env.Device, platform::kPdfPrinterName);
    MakeFontRec(UtskriftSetting.Env.FontB, "Arial", 14, kFontBold);
    MakeFontRec(UtskriftSetting.Env.FontN, "Arial", 10, 0);
    MakeFontRec(UtskriftSetting.Env.FontS, "Arial", 8, 0);
    Buf::InfoRec.xfilter[1] = 1;  // the filter lets every active member through
    QWidget owner;

    bench::Timer command;
    PrintMedlLista(&owner, 1);
    const double seconds = command.Seconds();
    if (ui.allaSeconds < 0 || !ui.status.startsWith(QString::number(kMembers)))
      state.SkipWithError("the pick list did not select every member");
    if (MyMsg.str().find(".pdf") == std::string::npos) state.SkipWithError("no PDF written");
    bench::Record("pick Alla 1600", "engine", ui.allaSeconds);
    bench::Record("member list cmd", "engine", seconds);

    CloseMedlFiles();
    CloseDatabase();
    DoneData();
    RunExitProcs();
    if (IsamStarted()) EExitIsam();
    platform::InstallUi(nullptr);
    platform::InstallFiles(nullptr);
  }
}

BENCHMARK(MemberPickRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
