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
  PrStatus2(CutText(anm.Arr.str() + " " + anm.tDatum.str(), 72));
  PrWriteLn("");
  PrRule();
  ListTvlResults(true);
  PrPopFont();
}

// The highest badge level of each member record number 1..1600 over the
// season's competitions; every entry's member is found once.
std::vector<std::uint8_t> CollectBadges(ReportRun& run) {
  std::vector<std::uint8_t> best(static_cast<std::size_t>(kMaxMedl) + 1, 0);
  if (!AnmOpen) return best;
  run.OpenProgress(false, 5, W("erövrade märken"));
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
  run.CloseProgress();
  return best;
}

struct PickedMember {
  std::int32_t rec;
  std::string name;
};

// The picked members in pick order, up to the first that cannot be read.
std::vector<PickedMember> ReadPicked(TEPick& pick) {
  std::vector<PickedMember> members;
  std::int32_t r = 0;
  for (int p = 0; (r = pick.GetPickData(p)) >= 0; ++p)
    if (r > 0) members.push_back({r, MedlName()});
  return members;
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
    WriteAt(col, CutText(m.name, kNameCell - 1));
    PrStatus2(m.name);
    col += kNameCell;
  }
  if (col != 0) PrWriteLn("");
  PrPopFont();
}

}  // namespace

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
  int n = 0;
  if (Buf::LagRec.L[0].count < 1) {
    const AnmRec& anm = Buf::AnmRec;
    for (int slot = 1; slot <= kMaxPersAnm; ++slot) {
      const persanmRec& e = anm.persAnm[slot];
      if (e.prec <= 0 || e.plats <= 0) continue;
      n += 1;
      if (!print) continue;
      FindEntryMedl(e);
      PrintResultLine(e.klass.view(), 10, MedlName(), IntToStrW(e.plats, 3) + AdultBadgeMark(e.mark));
    }
  } else {
    for (int r = 1; r <= 20; ++r) {
      const laganmRec& row = Buf::LagRec.L[r];
      if (row.count <= 0 || row.plac <= 0) continue;
      n += 1;
      if (print) PrintResultLine(row.text.view(), 0, "", IntToStrW(row.plac, 3));
    }
  }
  return n;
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
    const std::vector<PickedMember> members = ReadPicked(run.Pick());
    for (int level = 1; level <= 9 && !PrAborted(); ++level) PrintBadgeLevel(level, members, best, total);
    PrPrintPictures();
  }
  run.EndJob();
  run.RestoreFilters();
}
