// The member list of a full club (1600 members, layout "alla uppgifter")
// printed on the recording canvas and as a PDF file through the PDF
// printer. Both should take well under a second.
#include "BenchClub.h"
#include "BenchReport.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/PrintCanvas.h"
#include "platform/Printers.h"
#include "recordfiles/Efiler.h"
#include "reports/QxMedlLista.h"
#include "reports/QxReportFrame.h"
#include "runtime/GloDefs.h"
#include "runtime/PrinterEnv.h"
#include "sharedforms/EPick.h"
#include "support/RecordingCanvas.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <string>

namespace {

constexpr int kMembers = 1600;

// Every member of the club picked, in key order, without the pick dialog.
class AllMembersPick final : public TEPick {
 public:
  AllMembersPick() {
    std::int32_t rec = 0;
    bool ok = false, eof = false;
    GetMedl(ClearRtn, "", rec, ok, eof);
    for (GetMedl(NextRtn, "", rec, ok, eof); !eof; GetMedl(NextRtn, "", rec, ok, eof))
      if (ok) AddPickItem("", rec);
    OkExecute = true;
  }
  std::string FormPickStr() override { return Buf::MedlRec.lastname.str(); }
  void FixtSelect(FixtRtnTypes mode, std::string_view key, std::int32_t& rc, bool& exst, bool& end) override {
    GetMedl(mode, key, rc, exst, end);
  }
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
    m.persnr = "800101-" + num;
    m.aktiv = "H21";
    m.bricknummersi = 100000 + i;
    std::int32_t rec = 0;
    AddMedl(true, rec);
  }
}

TPrinterEnv PdfEnv() {
  TPrinterEnv env{};
  SetZText(env.Device, platform::kPdfPrinterName);
  MakeFontRec(env.FontB, "Arial", 14, kFontBold);
  MakeFontRec(env.FontN, "Arial", 10, 0);
  MakeFontRec(env.FontS, "Arial", 8, 0);
  return env;
}

void MemberListRun(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir dir;
    bench::NoSyncFiles files;
    platform::InstallFiles(&files);
    BuildClub(dir.path().toStdString());
    if (!MedlOpen || EUsedRecs(MedlFile) != kMembers) state.SkipWithError("club not built");
    SetZText(TextRoot, platform::Utf8ToW1252(dir.path().toStdString()));
    UtskriftSetting = TUtskriftSetting{};
    UtskriftSetting.Env = PdfEnv();
    InstallMedlPickFactory([](QWidget*, std::string_view, bool, const MedlPickOptions&) {
      return std::unique_ptr<TEPick>(std::make_unique<AllMembersPick>());
    });
    QWidget owner;

    auto log = std::make_shared<testsupport::CanvasLog>();
    platform::InstallCanvasFactory([log](const platform::PrintJobRequest&) {
      return std::make_unique<testsupport::RecordingCanvas>(log, testsupport::CanvasSetup{});
    });
    bench::Timer recording;
    PrintMedlLista(&owner, 1);
    bench::Record("member list 1600", "recording", recording.Seconds());
    if (log->Texts().size() < 2 * kMembers) state.SkipWithError("list incomplete");

    platform::InstallCanvasFactory({});
    bench::Timer pdf;
    PrintMedlLista(&owner, 1);
    bench::Record("member list 1600", "pdf", pdf.Seconds());

    InstallMedlPickFactory({});
    CloseMedlFiles();
    CloseDatabase();
    DoneData();
    if (IsamStarted()) EExitIsam();
    platform::InstallFiles(nullptr);
  }
}

BENCHMARK(MemberListRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
