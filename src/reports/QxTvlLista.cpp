#include "reports/QxTvlLista.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXMedlLookup.h"
#include "pickforms/AnmPick.h"
#include "platform/CodePage.h"
#include "reports/QxAnmRapport.h"
#include "reports/QxReportFrame.h"
#include "reports/QxTvlFrame.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "sharedforms/EPrBilder.h"
#include "sharedforms/ERapport.h"

#include <algorithm>

namespace {

constexpr int kFirstCellCol = 10;
constexpr int kEntryWidth = 32;
constexpr int kResultWidth = 46;

std::string Time4(std::int64_t seconds) { return SecsToTimeStr(4, seconds); }

// The winner's time as a percentage of the own time.
std::string Percent(std::int32_t winner, std::int32_t own) {
  return " P" + RealToStr2(static_cast<double>(winner) / static_cast<double>(own) * 100.0, 4);
}

std::string EntryCell(const persanmRec& e) {
  std::string cell = e.klass.str();
  if (e.stid >= 1) cell += " " + Cut(SecsToTimeStr(1, e.stid), 11);
  cell += " " + Buf::MedlRec.firstname.str() + " " + Buf::MedlRec.lastname.str();
  return PadRight(Cut(cell, kEntryWidth), kEntryWidth);
}

std::string TeamCell(const laganmRec& row) {
  return PadRight(Cut(IntToStrW(row.count, 0) + " st " + row.text.str(), kEntryWidth), kEntryWidth);
}

std::string AddressLine(const TAdress& a) {
  return a[1].str() + ", " + a[2].str() + ", " + a[3].str() + ", " + a[4].str();
}

std::string Heading(int mode) {
  switch (mode) {
    case 0: return W("tävlingsinbjudningar");
    case 1: return W("tävlingsinbjudningar och anmälningar");
    default: return W("tävlingsresultat");
  }
}

// The cross of the "vakthund" mark: from the corner remembered on the
// first line to the pen's line, as wide as "WWW".
void DrawMark(int x, int y) {
  const int w = PrTextWidth("WWW");
  const int bottom = PrPenY();
  PrPushPos();
  PrMoveTo(x, y);
  PrLineTo(x + w, bottom, 1);
  PrMoveTo(x + w, y);
  PrLineTo(x, bottom, 1);
  PrPopPos();
}

}  // namespace

void TvlItemRoom::NextLine() {
  PrWriteLn("");
  line_ += 1;
  if (line_ > booked_) PrNeedLines("", 1);
}

std::string TvlResultText(const persanmRec& e) {
  const std::string word = ResultWord(e.plats);
  if (!word.empty()) return Cut(word, kResultWidth);
  const bool pre = IsPreClass(e.klass.view());
  std::string s = IntToStrW(e.plats, 3);
  if (e.startande > 0) s += " [" + IntToStrW(e.startande, 3) + "]";
  if (e.ltid > 0) s += " " + (pre ? IntToStrW(e.ltid / 60, 3) : Time4(e.ltid));
  if (!pre || e.segrtid < 1) {
    if (e.segrtid > 0) {
      s += " [" + Time4(e.segrtid) + "]";
      if (e.ltid > e.segrtid) s += " [!" + Time4(static_cast<std::int64_t>(e.ltid) - e.segrtid) + "]";
    }
  } else {
    s += " [" + IntToStrW(e.segrtid / 60, 3) + "]";
  }
  if (e.bansize != 0) {
    s += " " + IntToStrW(e.bansize, 3);
    // Minutes per kilometre in floating point: 3600 s over 8000 m is 7.50.
    if (e.ltid > 0)
      s += " " + RealToStr2(static_cast<double>(e.ltid) * 100.0 / 6.0 / static_cast<double>(e.bansize), 0);
  }
  if (!pre && e.ltid > 0) s += Percent(e.segrtid, e.ltid);
  return Cut(s, kResultWidth);
}

std::string TvlResultText(const laganmRec& r) {
  const std::string word = ResultWord(r.plac);
  if (!word.empty()) return Cut(word, kResultWidth);
  std::string s = IntToStrW(r.plac, 3);
  if (r.nstart > 0) s += " [" + IntToStrW(r.nstart, 3) + "]";
  if (r.ltid > 0) s += " " + Time4(r.ltid);
  if (r.segrartid > 0) {
    s += " [" + Time4(r.segrartid) + "]";
    if (r.ltid > r.segrartid) s += "[!" + Time4(static_cast<std::int64_t>(r.ltid) - r.segrartid) + "]";
  }
  if (r.ltid > 0) s += Percent(r.segrartid, r.ltid);
  return Cut(s, kResultWidth);
}

std::vector<TvlCell> TvlCells(int mode) {
  std::vector<TvlCell> cells;
  const bool results = mode == 2;
  if (Buf::LagRec.L[0].count < 1) {
    const AnmRec& anm = Buf::AnmRec;
    for (int slot = 1; slot <= kMaxPersAnm; ++slot) {
      const persanmRec& e = anm.persAnm[slot];
      if (e.prec <= 0) continue;
      FindEntryMedl(e);
      cells.push_back({EntryCell(e), results ? TvlResultText(e) : std::string()});
    }
  } else {
    for (int r = 1; r <= 20; ++r) {
      const laganmRec& row = Buf::LagRec.L[r];
      if (row.count > 0) cells.push_back({TeamCell(row), results ? TvlResultText(row) : std::string()});
    }
  }
  return cells;
}

void PrintTvlEntries(const std::vector<TvlCell>& cells, int mode, int& lines, TvlItemRoom* room) {
  const bool print = lines > 0;
  const int resultWidth = mode == 2 ? kResultWidth : 0;
  if (print) {
    if (room) room->NextLine();
    WriteAt(1, W("Anmälda:"));
  }
  int count = 0;
  int col = kFirstCellCol;
  for (const TvlCell& cell : cells) {
    // A new line only before a cell that does not fit.
    if (PrColumnChars() < col + kEntryWidth + resultWidth) {
      count += 1;
      col = kFirstCellCol;
      if (print && room) room->NextLine();
    }
    if (print) {
      WriteAt(col, TrimRightStr(cell.entry));
      if (resultWidth > 0) WriteAt(col + kEntryWidth, cell.result);
    }
    col += kEntryWidth + resultWidth;
  }
  if (!cells.empty()) count += 1;
  if (print) PrWriteLn("");
  lines = count;
}

void PrintTvlListHeader() {
  PrPushFont('N');
  PrNeedLines("", 4);
  PrWriteLn(Buf::InfoRec.Klubb.view());
  PrRule();
  WriteAt(1, W("Tävling"));
  WriteAt(32, W("Tävl.datum"));
  WriteAt(52, "Anm. till arr.");
  PrWriteLn("");
  WriteAt(1, W("Arrangör"));
  PrGotoCol(32);
  PrMarkPos();
  PrWrite("Anm. datum lokalt");
  PrSumLines();
  WriteAt(52, "EfterAnm. till arr.");
  PrWriteLn("");
  PrWriteLn("Kontaktadress/telefon");
  PrRule();
  PrRule();
  PrPopFont();
}

void PrintTvlListItem(int mode, std::string& previous, const std::string& date) {
  const AnmRec& anm = Buf::AnmRec;
  PrPushFont('N');
  std::vector<TvlCell> cells;
  int lines = 0;
  if (mode == 1 || mode == 2) {
    cells = TvlCells(mode);
    PrintTvlEntries(cells, mode, lines);
  }
  if (mode == 2 && cells.empty()) {
    PrPopFont();
    return;
  }
  if (date != previous) {
    PrRule();
    PrRule();
    previous = date;
  }
  // A competition longer than an empty report column books what the
  // column holds; its further lines book their own room.
  const int booked = std::min(lines + 3, PrEmptyColumnLines());
  PrNeedLines("", booked);
  TvlItemRoom room(booked);

  WriteAt(1, anm.Tvl.view());
  WriteAt(32, anm.Dag.str() + " " + anm.tDatum.str());
  WriteAt(52, anm.aDatum.view());
  int markX = 0, markY = 0;
  if (anm.vakthund) {
    PrGotoCol(71);
    markX = PrPenX();
    markY = PrPenY();
  }
  room.NextLine();
  WriteAt(1, anm.Arr.view());
  PrGotoCol(32);
  PrMarkPos();
  PrWrite(anm.iDatum.view());
  PrSumLines();
  WriteAt(52, anm.eDatum.view());
  room.NextLine();
  WriteAt(1, AddressLine(anm.adress));
  if (anm.vakthund) DrawMark(markX, markY);
  if (mode == 1 || mode == 2) {
    room.NextLine();
    // Lines above 0 ask for printing, also when there is no entry: the
    // competition still shows its "Anmälda:" line.
    lines = std::max(lines, 1);
    PrintTvlEntries(cells, mode, lines, &room);
  } else {
    PrWriteLn("");
  }
  PrRule();
  PrPopFont();
}

void PrintTvlLista(QWidget* owner, int mode) {
  if (!SeasonHasCompetitions()) return;
  const std::string today = TodayDateText();
  ReportRun run(owner);
  const bool results = mode == 2;
  std::unique_ptr<TAnmPick> pick = PickCompetitions(owner, !results, results, results ? 4 : 1);
  if (!pick) return;
  if (run.StartJob(W("tävlingar"))) {
    PrintReportHeading(Heading(mode));
    PrintTvlListHeader();
    std::string previous = "xyz";  // equals no date: the first competition opens a group
    PrintPickedCompetitions(*pick, [&] {
      const std::string full = AnmFullDate(Buf::AnmRec);
      const std::string date = results ? full : Buf::AnmRec.iDatum.str();
      // A competition held today or earlier shows its results; the suffix
      // letter of a second competition of the day does not count.
      const int itemMode = !results ? mode : (today >= Cut(full, 10) ? 2 : 1);
      PrintTvlListItem(itemMode, previous, date);
    });
    PrPrintPictures();
  }
  run.EndJob();
}
