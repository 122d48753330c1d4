// The results list and the badge list of a full season (1600 members, 200
// competitions with 200 entries each) printed on the recording canvas and
// as PDF files through the PDF printer. Each should take under a second.
#include "BenchClub.h"
#include "BenchReport.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/PrintCanvas.h"
#include "platform/Printers.h"
#include "platform/Ui.h"
#include "recordfiles/Efiler.h"
#include "reports/QxReportFrame.h"
#include "reports/QxResultatbors.h"
#include "reports/QxTvlLista.h"
#include "runtime/ESmall.h"
#include "runtime/GloDefs.h"
#include "runtime/PrinterEnv.h"
#include "sharedforms/EPick.h"
#include "support/RecordingCanvas.h"

#include <benchmark/benchmark.h>

#include <QDialog>
#include <QListWidget>
#include <QTemporaryDir>
#include <string>

namespace {

constexpr int kMembers = 1600;
constexpr int kCompetitions = 200;
constexpr int kEntries = 200;

class NoSyncFiles final : public bench::ForwardingFiles {
 public:
  int Flush(platform::FileHandle) override { return 0; }
  int SyncFolder(std::string_view) override { return 0; }
};

// The user picks every line of every pick dialog and answers every box.
class PickAllUi final : public platform::UiBackend {
 public:
  int ShowBox(const platform::BoxRequest&) override { return platform::kIdOk; }
  int ShowModal(QDialog& dialog) override {
    if (auto* list = dialog.findChild<QListWidget*>(QStringLiteral("EPickListBox"))) list->selectAll();
    return QDialog::Accepted;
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

// Every competition of 2024 is held; every entry has a placing, times, a
// course and a badge, and its member's record number and names.
void BuildSeason(const std::string& folder) {
  if (!bench::OpenBenchClub(folder, "2024")) return;
  for (int i = 1; i <= kMembers; ++i) {
    InitMedlRec();
    Buf::MedlRec.lastname = "Efternamn" + std::to_string(i);
    Buf::MedlRec.firstname = "Medlem";
    Buf::MedlRec.aktiv = "H21";
    std::int32_t rec = 0;
    AddMedl(true, rec);
  }
  CloseAnmFiles();
  Buf::InfoRec.anmval = 1;
  if (!OpenAnmFiles(true)) return;
  for (int c = 0; c < kCompetitions; ++c) {
    InitAnmRec();
    InitLagRec();
    AnmRec& a = Buf::AnmRec;
    a.tDatum = "24-" + IntToStrZ(c / 28 + 1, 2) + "-" + IntToStrZ(c % 28 + 1, 2);
    a.eDatum = "Fredag  2024-01-01";
    a.Arr = "Arrangör " + std::to_string(c + 1);
    a.Tvl = "Tävling " + std::to_string(c + 1);
    for (int s = 1; s <= kEntries; ++s) {
      persanmRec& e = a.persAnm[s];
      const std::int32_t member = (c * kEntries + s - 1) % kMembers + 1;
      e.prec = static_cast<std::int16_t>(member);
      e.lastname = "Efternamn" + std::to_string(member);
      e.firstname = "Medlem";
      e.klass = "H21";
      e.avgift = 100;
      e.avgflag = 3;
      e.plats = static_cast<TPlatsStatus>(s);
      e.startande = kEntries;
      e.ltid = 3000 + s * 10;
      e.segrtid = 3010;
      e.bansize = 8000;
      e.mark = static_cast<std::uint8_t>(s % 10);
    }
    AccumulateAnmSums(1);
    std::int32_t rec = 0;
    AddAnm(true, rec);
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

void SeasonListsRun(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir dir;
    NoSyncFiles files;
    platform::InstallFiles(&files);
    PickAllUi ui;
    platform::InstallUi(&ui);
    BuildSeason(dir.path().toStdString());
    if (!AnmOpen || EUsedRecs(AnmFile) != kCompetitions || EUsedRecs(MedlFile) != kMembers)
      state.SkipWithError("season not built");
    SetZText(TextRoot, platform::Utf8ToW1252(dir.path().toStdString()));
    UtskriftSetting = TUtskriftSetting{};
    UtskriftSetting.Env = PdfEnv();
    InstallMedlPickFactory([](QWidget*, std::string_view, bool, const MedlPickOptions&) {
      return std::unique_ptr<TEPick>(std::make_unique<AllMembersPick>());
    });
    QWidget owner;

    // The reports' own work, on a canvas that only records.
    auto log = std::make_shared<testsupport::CanvasLog>();
    platform::InstallCanvasFactory([log](const platform::PrintJobRequest&) {
      return std::make_unique<testsupport::RecordingCanvas>(log, testsupport::CanvasSetup{});
    });
    bench::Timer resultsRecording;
    PrintTvlLista(&owner, 2);
    bench::Record("results list", "recording", resultsRecording.Seconds());
    if (log->Texts().size() < 2 * kCompetitions * kEntries) state.SkipWithError("results list incomplete");
    bench::Timer badgesRecording;
    PrintMarkestagning(&owner);
    bench::Record("badge list", "recording", badgesRecording.Seconds());

    platform::InstallCanvasFactory({});
    bench::Timer results;
    PrintTvlLista(&owner, 2);
    bench::Record("results list", "pdf", results.Seconds());

    bench::Timer badges;
    PrintMarkestagning(&owner);
    bench::Record("badge list", "pdf", badges.Seconds());

    InstallMedlPickFactory({});
    CloseMedlFiles();
    CloseDatabase();
    DoneData();
    if (IsamStarted()) EExitIsam();
    platform::InstallUi(nullptr);
    platform::InstallFiles(nullptr);
  }
}

BENCHMARK(SeasonListsRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
