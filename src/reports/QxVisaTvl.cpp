#include "reports/QxVisaTvl.h"

#include <string_view>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "pickforms/AnmPick.h"
#include "reports/QxAnmRapport.h"
#include "reports/QxTvlFrame.h"
#include "reports/QxVisaFrame.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "sharedforms/GridForm.h"

namespace {

bool HasTeams() { return Buf::LagRec.L[0].count > 0; }

std::string EntryText(const persanmRec& e, const TViewMember& m) {
  const std::string start = e.stid > 0 ? Cut(" " + SecsToTimeStr(1, e.stid), 11) : std::string();
  return e.klass.str() + start + " " + m.firstname + " " + m.lastname;
}

std::string MarkText(int mark) {
  switch (mark) {
    case 1: return " B  ";
    case 2: return " S  ";
    case 3: return " G  ";
    default: return "    ";
  }
}

struct ViewSettings {
  const char* title;
  bool datum, xonly;
  std::int32_t skod;
};

ViewSettings SettingsOf(int mode) {
  switch (mode) {
    case 0: return {"aktuella tävlingsinbjudningar", true, false, 1};
    case 1: return {"aktuella tävlingsinbjudningar och anmälningar", true, false, 1};
    default: return {"tävlingsresultat", false, true, 4};
  }
}

}  // namespace

std::string TvlResultWord(TPlatsStatus code) { return ResultWordWith(code, W("fullföljt"), W("godkänd")); }

std::string TvlEntryResult(const persanmRec& e) {
  if (std::string word = TvlResultWord(e.plats); !word.empty()) return word;
  std::string s = IntToStrW(e.plats, 3);
  if (e.startande > 0) s += " [" + IntToStrW(e.startande, 3) + "]";
  const bool pre = IsPreClass(e.klass.view());
  if (pre) {
    // Classes for beginners count whole minutes.
    if (e.ltid > 0) s += " " + IntToStrW(e.ltid / 60, 3);
    if (e.segrtid > 0) s += " [" + IntToStrW(e.segrtid / 60, 3) + "]";
  } else {
    if (e.ltid > 0) s += " " + SecsToTimeStr(4, e.ltid);
    if (e.segrtid > 0) {
      s += " [" + SecsToTimeStr(4, e.segrtid) + "]";
      const std::int64_t behind = static_cast<std::int64_t>(e.ltid) - e.segrtid;
      if (behind > 0) s += " [!" + SecsToTimeStr(4, behind) + "]";
    }
  }
  if (e.bansize != 0) s += " " + IntToStrW(e.bansize, 3);
  const double ltid = e.ltid, segrtid = e.segrtid;
  if (e.ltid > 0 && e.bansize > 0) s += " " + RealToStr2(ltid * 100.0 / 6.0 / e.bansize, 2);
  if (e.ltid > 0 && !pre) s += " P" + RealToStr2(segrtid / ltid * 100.0, 4);
  return Cut(s, 255);
}

std::string TvlTeamResult(const laganmRec& r) {
  if (std::string word = TvlResultWord(r.plac); !word.empty()) return word;
  std::string s = IntToStrW(r.plac, 3);
  if (r.nstart > 0) s += " [" + IntToStrW(r.nstart, 3) + "]";
  if (r.ltid > 0) s += " " + SecsToTimeStr(9, r.ltid);
  if (r.segrartid > 0) {
    s += " [" + SecsToTimeStr(9, r.segrartid) + "]";
    const std::int64_t behind = static_cast<std::int64_t>(r.ltid) - r.segrartid;
    if (behind > 0) s += "[!" + SecsToTimeStr(9, behind) + "]";
  }
  const double ltid = r.ltid, segr = r.segrartid;
  if (r.ltid > 0) s += " P" + RealToStr2(segr / ltid * 100.0, 4);
  return Cut(s, 255);
}

void GridTvlHeadings(int mode) {
  for (const char* h : {"", "Tävling", "Arrangör"}) GridAddCell(W(h));
  if (mode != 2)
    for (const char* h : {"Tävl.datum", "Anm. datum lokalt", "Anm. till arr.", "EfterAnm. till arr."}) GridAddCell(h);
  GridNewLine("");
}

void GridTvlEntries(int submode, int& lines, std::int32_t comp, TViewLookup& lookup) {
  const int per = submode == 1 ? 6 : 1;
  const bool writing = lines != 0;
  int col = 0, rows = 0;
  if (writing) GridAddCell("");
  auto item = [&](const std::string& text, const std::string& result) {
    if (col >= per) {
      if (writing) {
        GridNewLine("");
        GridAddCell("");
      }
      col = 0;
      rows += 1;
    }
    if (writing) GridAddCell(text);
    col += 1;
    if (submode == 2) {
      col = per;
      if (writing) GridAddCell(result);
    }
  };
  const AnmRec& anm = Buf::AnmRec;
  if (HasTeams()) {
    for (int r = 1; r <= kMaxLagRows; ++r) {
      const laganmRec& row = Buf::LagRec.L[r];
      if (row.count > 0) item(row.text.str(), submode == 2 ? TvlTeamResult(row) : std::string());
    }
  } else {
    for (int s = 1; s <= kMaxPersAnm; ++s) {
      const persanmRec& e = anm.persAnm[s];
      if (e.prec <= 0) continue;
      item(EntryText(e, lookup.Find(comp, s, e)), submode == 2 ? TvlEntryResult(e) : std::string());
    }
  }
  if (writing) GridNewLine("");
  if (col > 0) rows += 1;
  lines = rows;
}

void GridTvlRow(int submode, std::int32_t comp, TViewLookup& lookup) {
  const AnmRec& anm = Buf::AnmRec;
  int lines = 0;
  const bool entries = submode == 1 || submode == 2;
  if (entries) GridTvlEntries(submode, lines, comp, lookup);
  if (submode == 2 && lines == 0) return;
  GridAddCell(anm.tDatum.view());
  GridAddCell(anm.Tvl.view());
  GridAddCell(anm.Arr.view());
  if (submode != 2) {
    GridAddCell(anm.Dag.str() + " " + anm.tDatum.str());
    GridAddCell(anm.iDatum.view());
    GridAddCell(anm.aDatum.view());
    GridAddCell(anm.eDatum.view());
    if (anm.vakthund != 0) GridAddCell("X");
  }
  GridNewLine("");
  if (entries && lines != 0) GridTvlEntries(submode, lines, comp, lookup);
}

std::int32_t GridTvlResults(bool show, std::int32_t n, std::int32_t comp, TViewLookup& lookup) {
  std::int32_t count = 0;
  auto placed = [&](std::initializer_list<std::string> cells) {
    count += 1;
    if (!show) return;
    for (const std::string& c : cells) GridAddCell(c);
    GridNewLine("");
    // The next placing stands under "resultat", below this one.
    if (count < n)
      for (int k = 0; k < 4; ++k) GridAddCell("");
  };
  if (HasTeams()) {
    for (int r = 1; r <= kMaxLagRows; ++r) {
      const laganmRec& row = Buf::LagRec.L[r];
      if (row.count > 0 && row.plac > 0) placed({row.text.str(), "", IntToStrW(row.plac, 0)});
    }
    return count;
  }
  for (int s = 1; s <= kMaxPersAnm; ++s) {
    const persanmRec& e = Buf::AnmRec.persAnm[s];
    if (e.prec <= 0 || e.plats <= 0) continue;
    const TViewMember& m = lookup.Find(comp, s, e);
    placed({e.klass.str(), m.firstname + " " + m.lastname, IntToStrW(e.plats, 3) + MarkText(e.mark)});
  }
  return count;
}

void ShowTvlLista(QWidget* owner, int mode) {
  if (!AnmOpen || EUsedRecs(AnmFile) <= 0) {
    ViewRefused(W("Inga tävlingsinbjudningar inmatade!"));
    return;
  }
  const ViewSettings v = SettingsOf(mode);
  const std::string caption = ViewCaption(W(v.title));
  const std::string today = Cut(DateTimeStr(18), 10);
  TAnmPick pick;
  pick.InitA(owner, W("Välj tävling(ar)"), true, v.datum, v.xonly, v.skod);
  if (!pick.OkExec()) return;
  if (!GridCreate(owner, caption)) return;
  GridTvlHeadings(mode);
  TViewLookup lookup;
  for (int i = 0;; ++i) {
    const std::int32_t rec = pick.GetPickData(i);
    if (rec < 0) break;
    if (rec == 0) continue;
    // A competition that has not yet taken place shows its entries only.
    const std::string fullDate = Cut(AnmFullDate(Buf::AnmRec), 30);
    const int submode = mode < 2 ? mode : (today >= fullDate ? 2 : 1);
    GridTvlRow(submode, rec, lookup);
  }
  GridShow();
}

void ShowResultatbors(QWidget* owner) {
  const std::string caption = ViewCaption(W("resultatbörs"));
  TAnmPick pick;
  pick.InitA(owner, W("Välj tävling(ar)"), true, false, true, 5);
  if (!pick.OkExec()) return;
  if (!GridCreate(owner, caption)) return;
  for (const char* h : {"", "tävling", "arrangör", "", "resultat"}) GridAddCell(W(h));
  GridNewLine("");
  TViewLookup lookup;
  for (int i = 0;; ++i) {
    const std::int32_t rec = pick.GetPickData(i);
    if (rec < 0) break;
    if (rec == 0) continue;
    const std::int32_t n = GridTvlResults(false, 0, rec, lookup);
    if (n > 0) {
      GridAddCell(Buf::AnmRec.tDatum.view());
      GridAddCell(Buf::AnmRec.Tvl.view());
      GridAddCell(Buf::AnmRec.Arr.view());
      GridAddCell("");
      GridTvlResults(true, n, rec, lookup);
    }
    GridNewLine("");
  }
  GridShow();
}
