#include "reports/QxTvlFrame.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "reports/QxReportFrame.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "sharedforms/ERapport.h"

#include <algorithm>

bool SeasonHasCompetitions() {
  if (AnmOpen && EUsedRecs(AnmFile) >= 1) return true;
  MyMsg = W("Inga tävlingsinbjudningar inmatade!");
  ErrorMsg(1);
  return false;
}

std::unique_ptr<TAnmPick> PickCompetitions(QWidget* owner, bool datum, bool xonly, std::int32_t skod) {
  auto pick = std::make_unique<TAnmPick>();
  pick->InitA(owner, W("Välj tävling(ar)"), true, datum, xonly, skod);
  if (pick->OkExec()) return pick;
  // A list with nothing to offer (or nothing taken) says so; a cancelled
  // list ends in silence.
  SayWhenNothingPicked(pick.get(), W("Inga tävlingar att skriva ut"));
  return nullptr;
}

std::string AnmStatusText() { return Buf::AnmRec.tDatum.str() + " " + Buf::AnmRec.Arr.str(); }

int PrintPickedCompetitions(TEPick& pick, const std::function<void()>& printItem) {
  const int total = pick.Antal();
  int count = 0;
  bool aborted = false;
  ProgressThrottle throttle;
  std::int32_t r = 0;
  for (int p = 0; r >= 0 && !aborted; ++p) {
    r = pick.GetPickData(p);
    if (r > 0) {
      count += 1;
      // Each new count repaints the dialog at once: shown every 25 ms and
      // for the last competition.
      if (throttle.Due() || p + 1 == total) PrShowCount(p + 1, total);
      PrStatus2(AnmStatusText());
      printItem();
    }
    aborted = aborted || PrAborted();
  }
  return count;
}

std::string TodayDateText() {
  UpdateNowStr();
  return DateTimeStr(18).substr(0, 10);
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

void WriteAt(int col, std::string_view text) {
  PrGotoCol(col);
  PrWrite(text);
}

void SumRule(int fromCol, int toX) {
  PrGotoCol(0);
  const int columnLeft = PrPenX();
  PrGotoCol(fromCol);
  PrMarkPos();
  // A negative offset would be read as a move relative to the pen.
  PrGotoX(std::max(0, toX - columnLeft));
  PrSumLines();
}

void WriteRightAligned(std::string_view text) {
  // In signed arithmetic: a text wider than the column starts at its left
  // edge instead of being read as a relative move.
  const int dx = PrColumnWidth() - static_cast<int>(PrTextWidth(text));
  PrGotoX(std::max(0, dx));
  PrWrite(text);
}

bool IsPreClass(std::string_view klass) { return UpperStr(klass).find("PRE") != std::string::npos; }
