// The member list view of a full club (1600 members): built and shown in
// its grid window, then saved as HTML, as XML with its stylesheet and as
// PDF. The view should take under 0.3 s and each file under 0.5 s.
#include "BenchClub.h"
#include "BenchReport.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "recordfiles/Efiler.h"
#include "reports/QxReportFrame.h"
#include "reports/QxVisaMedl.h"
#include "runtime/GloDefs.h"
#include "sharedforms/EPick.h"
#include "sharedforms/GridExport.h"
#include "sharedforms/GridForm.h"
#include "sharedforms/GridPdf.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <string>

namespace {

constexpr int kMembers = 1600;

class NoSyncFiles final : public bench::ForwardingFiles {
 public:
  int Flush(platform::FileHandle) override { return 0; }
  int SyncFolder(std::string_view) override { return 0; }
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

bool BuildClub(const std::string& folder) {
  if (!bench::OpenBenchClub(folder, "2024")) return false;
  for (int i = 1; i <= kMembers; ++i) {
    InitMedlRec();
    MedlRec& m = Buf::MedlRec;
    const std::string num = std::to_string(i);
    m.lastname = W("Öberg") + num;
    m.firstname = "Medlem";
    m.adress = "Storgatan " + num;
    m.postnr = "123 45";
    m.ort = "Byn";
    m.tfn = "08-123456";
    m.emailadr = "medlem" + num + "@example.org";
    m.persnr = "800101-" + num;
    m.aktiv = "H21";
    m.bricknummersi = 100000 + i;
    m.ranking = i;
    std::int32_t rec = 0;
    AddMedl(true, rec);
  }
  return MedlOpen && EUsedRecs(MedlFile) == kMembers;
}

void MemberListViewRun(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir dir;
    NoSyncFiles files;
    platform::InstallFiles(&files);
    if (!BuildClub(dir.path().toStdString())) state.SkipWithError("club not built");
    InstallMedlPickFactory([](QWidget*, std::string_view, bool, const MedlPickOptions&) {
      return std::unique_ptr<TEPick>(std::make_unique<AllMembersPick>());
    });
    UtskriftSetting = TUtskriftSetting{};
    QWidget owner;

    bench::Timer view;
    ShowMedlLista(&owner);
    QCoreApplication::processEvents();
    bench::Record("member view 1600", "build and show", view.Seconds());
    Tgridform* grid = NewestGrid();
    if (grid == nullptr || grid->Data().Rows() < kMembers + 1) state.SkipWithError("view incomplete");
    const std::string folder = platform::Utf8ToW1252(dir.path().toStdString());

    bench::Timer html;
    WriteGridHtml(&owner, grid->Data(), folder + "/lista.htm");
    bench::Record("member view 1600", "html", html.Seconds());
    bench::Timer xml;
    WriteGridXml(&owner, grid->Data(), folder + "/lista.xml");
    WriteGridXsl(&owner, grid->Data(), folder + "/lista.xsl");
    bench::Record("member view 1600", "xml and xsl", xml.Seconds());
    bench::Timer pdf;
    WriteGridPdf(&owner, grid->Data(), "medlemsvemo64", folder + "/lista.pdf");
    bench::Record("member view 1600", "pdf", pdf.Seconds());

    platform::CloseModelessWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InstallMedlPickFactory({});
    CloseMedlFiles();
    CloseDatabase();
    DoneData();
    if (IsamStarted()) EExitIsam();
    platform::InstallFiles(nullptr);
  }
}

BENCHMARK(MemberListViewRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
