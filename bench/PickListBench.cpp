// The member pick list of a full club (1600 members): "Alla" pressed in
// the pick dialog, and the whole member-list command ("alla uppgifter")
// with every dialog answered at once (filter and sort accepted, "Alla" and
// OK in the pick list) printed through the PDF printer. "Alla" should take
// under 50 ms and the whole command under 0.5 s.
#include "BenchClub.h"
#include "BenchReport.h"
#include "BenchSetup.h"

#include "clubdata/QXBuffers.h"
#include "reports/QxMedlLista.h"
#include "runtime/EMsg.h"
#include "sharedforms/EPick.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPushButton>
#include <string>

namespace {

// Presses OK in every dialog at once. The pick dialog is shown first, and
// "Alla" is timed with the repaint of the list that it causes.
class AnswerAtOnce final : public bench::SilentUser {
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
};

void MemberPickRun(benchmark::State& state) {
  for (auto _ : state) {
    AnswerAtOnce ui;
    const bench::QuickRound round(&ui);
    if (!bench::BuildFullClub(round.Folder(), bench::PostalMember)) state.SkipWithError("club not built");
    bench::PrintReportsToPdf(round.Folder());
    Buf::InfoRec.xfilter[1] = 1;  // the filter lets every active member through
    QWidget owner;

    bench::Timer command;
    PrintMedlLista(&owner, 1);
    const double seconds = command.Seconds();
    if (ui.allaSeconds < 0 || !ui.status.startsWith(QString::number(bench::kMembers)))
      state.SkipWithError("the pick list did not select every member");
    if (MyMsg.str().find(".pdf") == std::string::npos) state.SkipWithError("no PDF written");
    bench::Record("pick Alla 1600", "engine", ui.allaSeconds);
    bench::Record("member list cmd", "engine", seconds);
  }
}

BENCHMARK(MemberPickRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
