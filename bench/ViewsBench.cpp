// The member list view of a full club (1600 members): built and shown in
// its grid window, then saved as HTML, as XML with its stylesheet and as
// PDF. The view should take under 0.3 s and each file under 0.5 s.
#include "BenchClub.h"
#include "BenchReport.h"
#include "BenchSetup.h"

#include "platform/CodePage.h"
#include "reports/QxVisaMedl.h"
#include "runtime/GloDefs.h"
#include "sharedforms/GridExport.h"
#include "sharedforms/GridForm.h"
#include "sharedforms/GridPdf.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

namespace {

// Every column of the view has a value.
void ViewedMember(int i, MedlRec& m) {
  bench::ListedMember(i, m);
  const std::string num = std::to_string(i);
  m.lastname.clear();  // the shorter name leaves no bytes of the longer one
  m.lastname = W("Öberg") + num;
  m.tfn = "08-123456";
  m.emailadr = "medlem" + num + "@example.org";
  m.ranking = i;
}

void MemberListViewRun(benchmark::State& state) {
  for (auto _ : state) {
    const bench::QuickRound round;
    if (!bench::BuildFullClub(round.Folder(), ViewedMember)) state.SkipWithError("club not built");
    const bench::AllMembersPicked picked;
    UtskriftSetting = TUtskriftSetting{};
    QWidget owner;

    bench::Timed("member view 1600", "build and show", [&] {
      ShowMedlLista(&owner);
      QCoreApplication::processEvents();
    });
    Tgridform* grid = NewestGrid();
    if (grid == nullptr || grid->Data().Rows() < bench::kMembers + 1) state.SkipWithError("view incomplete");
    const std::string folder = platform::Utf8ToW1252(round.Folder());

    bench::Timed("member view 1600", "html", [&] { WriteGridHtml(&owner, grid->Data(), folder + "/lista.htm"); });
    bench::Timed("member view 1600", "xml and xsl", [&] {
      WriteGridXml(&owner, grid->Data(), folder + "/lista.xml");
      WriteGridXsl(&owner, grid->Data(), folder + "/lista.xsl");
    });
    bench::Timed("member view 1600", "pdf", [&] {
      WriteGridPdf(&owner, grid->Data(), "medlemsvemo64", folder + "/lista.pdf");
    });

    platform::CloseModelessWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

BENCHMARK(MemberListViewRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
