#include "reports/QxResultatbors.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMedlLookup.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "reports/QxReportFrame.h"
#include "reports/QxTvlFrame.h"
#include "runtime/ECountForm.h"
#include "runtime/ESmall.h"
#include "sharedforms/EPick.h"
#include "sharedforms/EPrBilder.h"
#include "sharedforms/ERapport.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kNameCell = 26;

// " B  ", " S  " or " G  " after the placing for the adult badges; youth
// badges and none show four blanks.
std::string AdultBadgeMark(std::uint8_t mark) {
  switch (CountedBadgeLevel(mark)) {
    case 1: return " B  ";
    case 2: return " S  ";
    case 3: return " G  ";
    default: return "    ";
  }
}

void PrintResultLine(std::string_view left, int nameCol, std::string_view name, std::string_view right) {
  PrPushFont('S');
  PrNeedLines("", 1);
  WriteAt(1, left);
  if (nameCol > 0) WriteAt(nameCol, name);
  WriteRightAligned(right);
  PrWriteLn("");
  PrPopFont();
}

void PrintCompetitionResults() {
  const int n = ListTvlResults(false);
  if (n <= 0) return;
  const AnmRec& anm = Buf::AnmRec;
  PrPushFont('N');
  // The heading never stands alone at the foot of a column.
  PrRoomFor(true, std::min(n, 3) + 2);
  PrNeedLines("", 2);
  PrWriteLn("");
  WriteAt(1, anm.Arr.view());
  WriteRightAligned(anm.tDatum.view());
  PrStatus2(Cut(anm.Arr.str() + " " + anm.tDatum.str(), 72));
  PrWriteLn("");
  PrRule();
  ListTvlResults(true);
  PrPopFont();
}

// The best badges in a progress window of their own.
std::vector<std::uint8_t> CollectBadges(ReportRun& run) {
  if (!AnmOpen) return std::vector<std::uint8_t>(static_cast<std::size_t>(kMaxMedl) + 1, 0);
  run.OpenProgress(false, 5, W("erövrade märken"));
  std::vector<std::uint8_t> best = CollectBestBadges();
  run.CloseProgress();
  return best;
}

void PrintBadgeLevel(int level, const std::vector<PickedMember>& members,
                     const std::vector<std::uint8_t>& best, int total) {
  const std::string name = BadgeLevelName(level);
  PrStatus1(name);
  PrRule();
  PrPushFont('B');
  PrRoomFor(true, 4);
  PrNeedLines("", 2);
  PrWriteLn("");
  PrMarkPos();
  PrWrite(name);
  PrSumLines();
  PrWriteLn("");
  PrPopFont();

  PrPushFont('N');
  int col = 0;  // 0: no line of names started
  ProgressThrottle throttle;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const PickedMember& m = members[i];
    // Nine walks over all picked members: the count is shown every 25 ms
    // and at the end, since each change repaints the dialog at once.
    if (throttle.Due() || i + 1 == members.size()) PrShowCount(static_cast<std::int64_t>(i) + 1, total);
    if (m.rec > kMaxMedl || best[static_cast<std::size_t>(m.rec)] != level) continue;
    // Each line of names books its room before it is written.
    if (col == 0 || col + kNameCell > PrColumnChars()) {
      if (col != 0) PrWriteLn("");
      PrNeedLines(name, 1);
      col = 1;
    }
    WriteAt(col, Cut(m.name, kNameCell - 1));
    PrStatus2(m.name);
    col += kNameCell;
  }
  if (col != 0) PrWriteLn("");
  PrPopFont();
}

}  // namespace

std::vector<TvlResult> SelectTvlResults(bool passed) {
  std::vector<TvlResult> out;
  if (Buf::LagRec.L[0].count > 0) {
    for (int r = 1; r <= kMaxLagRows; ++r) {
      const laganmRec& row = Buf::LagRec.L[r];
      if (row.count > 0 && row.plac > 0) out.push_back({.team = true, .row = row});
    }
    return out;
  }
  for (int slot = 1; slot <= kMaxPersAnm; ++slot) {
    const persanmRec& e = Buf::AnmRec.persAnm[slot];
    const bool counted = e.plats > 0 || (passed && (e.plats == Plats::Code5 || e.plats == Plats::Code11));
    if (e.prec > 0 && counted) out.push_back({.entry = e});
  }
  return out;
}

std::string PassedResultWord(TPlatsStatus plats) {
  if (plats == Plats::Code5) return W("godkänd");
  if (plats == Plats::Code11) return W("fullföljt");
  return {};
}

std::vector<std::uint8_t> CollectBestBadges() {
  std::vector<std::uint8_t> best(static_cast<std::size_t>(kMaxMedl) + 1, 0);
  if (!AnmOpen) return best;
  CounterText(2, W("letar tävlingar"));
  const int count = EUsedRecs(AnmFile);
  ProgressThrottle throttle;
  int index = 0;
  std::int32_t recno = 0;
  bool ok = false, eof = false;
  GetAnm(ClearRtn, "", recno, ok, eof);
  for (GetAnm(NextRtn, "", recno, ok, eof); !eof; GetAnm(NextRtn, "", recno, ok, eof)) {
    if (!ok) continue;
    index += 1;
    CounterText(3, W("Tävling ") + IntToStrW(index, 3) + " [" + IntToStrW(count, 3) + "]");
    const AnmRec& anm = Buf::AnmRec;
    for (int slot = 1; slot <= kMaxPersAnm; ++slot) {
      const persanmRec& e = anm.persAnm[slot];
      if (e.prec <= 0) continue;
      if (throttle.Due())
        CounterText(4, W("Anmäld ") + IntToStrW(slot, 4) + " [" + IntToStrW(kMaxPersAnm, 4) + "]");
      const std::int32_t member = FindEntryMedl(e);
      if (member < 1 || member > kMaxMedl) continue;
      std::uint8_t& b = best[static_cast<std::size_t>(member)];
      b = std::max(b, CountedBadgeLevel(e.mark));
    }
  }
  return best;
}

std::vector<PickedMember> ReadPickedMembers(TEPick& pick) {
  std::vector<PickedMember> members;
  std::int32_t r = 0;
  for (int p = 0; (r = pick.GetPickData(p)) >= 0; ++p)
    if (r > 0) members.push_back({r, MedlName()});
  return members;
}

// Through the badge codes, which bound a damaged level the same way.
std::uint8_t CountedBadgeLevel(std::uint8_t mark) { return MarkIndex(MarkName(mark)); }

std::string BadgeLevelName(int level) {
  static const char* const kNames[10] = {"",
                                         "Brons",
                                         "Silver",
                                         "Guld",
                                         "ungdomens J\xE4rn",
                                         "ungdomens Brons",
                                         "ungdomens Silver",
                                         "ungdomens Guld",
                                         "ungdomens Elit",
                                         "ungdomens M\xE4star"};
  return level >= 1 && level <= 9 ? kNames[level] : "";
}

int ListTvlResults(bool print) {
  const std::vector<TvlResult> results = SelectTvlResults(false);
  if (!print) return static_cast<int>(results.size());
  for (const TvlResult& r : results) {
    if (r.team) {
      PrintResultLine(r.row.text.view(), 0, "", IntToStrW(r.row.plac, 3));
    } else {
      FindEntryMedl(r.entry);
      PrintResultLine(r.entry.klass.view(), 10, MedlName(), IntToStrW(r.entry.plats, 3) + AdultBadgeMark(r.entry.mark));
    }
  }
  return static_cast<int>(results.size());
}

void PrintResultatbors(QWidget* owner) {
  if (!SeasonHasCompetitions()) return;
  const std::string title = W("resultatbörs ") + TodayDateText();
  ReportRun run(owner);
  std::unique_ptr<TAnmPick> pick = PickCompetitions(owner, false, true, 5);
  if (!pick) return;
  if (run.StartJob(W("resultatbörs"))) {
    PrintReportHeading(title);
    PrRule();
    PrintPickedCompetitions(*pick, PrintCompetitionResults);
    PrPrintPictures();
  }
  run.EndJob();
}

void PrintMarkestagning(QWidget* owner) {
  const std::string title = W("erövrade märken");
  const std::string today = TodayDateText();
  ReportRun run(owner);
  run.SuspendFilters(0);
  Buf::InfoRec.xfilter[1] = 1;  // members with a class
  if (!run.PickMembers({.sorter = false, .sforce = false, .filter = true, .fforce = false, .nrforce = false}))
    return;
  const int total = run.Total();
  const std::vector<std::uint8_t> best = CollectBadges(run);
  if (run.StartJob(title)) {
    PrintReportHeading(title + " " + today);
    const std::vector<PickedMember> members = ReadPickedMembers(run.Pick());
    for (int level = 1; level <= 9 && !PrAborted(); ++level) PrintBadgeLevel(level, members, best, total);
    PrPrintPictures();
  }
  run.EndJob();
  run.RestoreFilters();
}
