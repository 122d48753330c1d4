// Address labels for a full club (1600 members) and a giro batch for a
// competition with 200 entries, both printed as PDF files through the PDF
// printer. Each should take under a second.
#include "BenchClub.h"
#include "BenchReport.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "girolabels/GiroPrint.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Printers.h"
#include "platform/Ui.h"
#include "recordfiles/Efiler.h"
#include "reports/QxEtiketter.h"
#include "reports/QxGiro.h"
#include "reports/QxReportFrame.h"
#include "runtime/GloDefs.h"
#include "runtime/PrinterEnv.h"
#include "sharedforms/EPick.h"

#include <benchmark/benchmark.h>

#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <string>

namespace {

constexpr int kMembers = 1600;
constexpr int kEntries = 200;

class NoSyncFiles final : public bench::ForwardingFiles {
 public:
  int Flush(platform::FileHandle) override { return 0; }
  int SyncFolder(std::string_view) override { return 0; }
};

// A user who picks everything offered and answers No.
class PickEverything final : public platform::UiBackend {
 public:
  int ShowBox(const platform::BoxRequest&) override { return platform::kIdNo; }
  int ShowModal(QDialog& dialog) override {
    if (auto* all = dialog.findChild<QPushButton*>("allbtn")) all->click();
    if (auto* ok = dialog.findChild<QPushButton*>("okBtn")) ok->click();
    return dialog.result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
  }
  std::optional<std::string> Choose(const platform::ChooserRequest&) override { return std::nullopt; }
  void Beep(int, int) override {}
};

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
    m.aktiv = "H21";
    std::int32_t rec = 0;
    AddMedl(true, rec);
  }
  CloseAnmFiles();
  Buf::InfoRec.anmval = 1;
  if (!OpenAnmFiles(true)) return;
  InitAnmRec();
  Buf::AnmRec.tDatum = "24-05-01";
  Buf::AnmRec.Arr = W("OK Arrangören");
  Buf::AnmRec.Tvl = W("Vårtävlingen");
  for (int slot = 1; slot <= kEntries; ++slot) {
    std::int32_t rec = slot;
    bool ok = false, eof = false;
    GetMedl(RcRtn, "", rec, ok, eof);
    persanmRec& e = Buf::AnmRec.persAnm[slot];
    e.prec = static_cast<std::int16_t>(slot);
    e.firstname = Buf::MedlRec.firstname;
    e.lastname = Buf::MedlRec.lastname;
    e.klass = "H21";
    e.avgflag = 3;
    e.avgift = 120;
  }
  std::int32_t rec = 0;
  AddAnm(true, rec);
}

TPrinterEnv PdfEnv() {
  TPrinterEnv env{};
  SetZText(env.Device, platform::kPdfPrinterName);
  MakeFontRec(env.FontB, "Arial", 14, kFontBold);
  MakeFontRec(env.FontN, "Arial", 10, 0);
  MakeFontRec(env.FontS, "Arial", 8, 0);
  return env;
}

void SetLayout(int xdeln, int ydeln, int xw, int yh, int xn, int yn) {
  EtikettSetting = TEtikettSetting{};
  EtikettSetting.Env = PdfEnv();
  EtikettSetting.Xdeln = static_cast<std::uint16_t>(xdeln);
  EtikettSetting.Ydeln = static_cast<std::uint16_t>(ydeln);
  EtikettSetting.Xw = static_cast<std::uint16_t>(xw);
  EtikettSetting.Yh = static_cast<std::uint16_t>(yh);
  EtikettSetting.Xn = static_cast<std::uint16_t>(xn);
  EtikettSetting.Yn = static_cast<std::uint16_t>(yn);
  EtikettSetting.Kopior = 1;
}

void GiroLabelRun(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir dir;
    NoSyncFiles files;
    platform::InstallFiles(&files);
    PickEverything user;
    platform::InstallUi(&user);
    BuildClub(dir.path().toStdString());
    if (!AnmOpen || EUsedRecs(MedlFile) != kMembers) state.SkipWithError("club not built");
    SetZText(TextRoot, platform::Utf8ToW1252(dir.path().toStdString()));
    InstallMedlPickFactory([](QWidget*, std::string_view, bool, const MedlPickOptions&) {
      return std::unique_ptr<TEPick>(std::make_unique<AllMembersPick>());
    });
    QWidget owner;

    SetLayout(700, 370, 640, 360, 3, 8);
    bench::Timer labels;
    PrintMedlEtiketter(&owner);
    bench::Record("labels 1600 members", "pdf", labels.Seconds());

    Buf::InfoRec.EgetPG = "1234-4";
    Buf::InfoRec.postgiromode = Tgirotyp::postgiro;
    int forms = 0;
    InstallGiroPrintObserver([&forms](const TGiroRec&, Tgirotyp) { ++forms; });
    SetLayout(2100, 1000, 2100, 1000, 1, 2);
    bench::Timer giro;
    PrintTvlGiro(&owner);
    bench::Record("giro batch 200 entries", "pdf", giro.Seconds());
    if (forms != kEntries) state.SkipWithError("giro batch incomplete");
    InstallGiroPrintObserver({});

    InstallMedlPickFactory({});
    CloseMedlFiles();
    CloseDatabase();
    DoneData();
    if (IsamStarted()) EExitIsam();
    platform::InstallUi(nullptr);
    platform::InstallFiles(nullptr);
  }
}

BENCHMARK(GiroLabelRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
