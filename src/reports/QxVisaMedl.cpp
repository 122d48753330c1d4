#include "reports/QxVisaMedl.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "reports/QxAnmRapport.h"
#include "reports/QxMedlLista.h"
#include "reports/QxReportFrame.h"
#include "reports/QxTvlFrame.h"
#include "reports/QxVisaFrame.h"
#include "runtime/ECountForm.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "sharedforms/EPick.h"
#include "sharedforms/GridForm.h"

namespace {

const MedlRec& M() { return Buf::MedlRec; }

void Cells(std::initializer_list<std::string_view> texts) {
  for (std::string_view t : texts) GridAddCell(t);
}

// The views that show every active member set the club's filters aside
// and offer only members with a class.
void SuspendForActiveMembers(ReportRun& run) {
  run.SuspendFilters(0);
  Buf::InfoRec.xfilter[1] = 1;
}

std::int32_t UsedMedl() { return MedlOpen ? EUsedRecs(MedlFile) : 0; }
std::int32_t UsedAnm() { return AnmOpen ? EUsedRecs(AnmFile) : 0; }

// The season's competitions in key (date) order, read once per view.
struct SeasonCopy {
  std::vector<std::unique_ptr<AnmRec>> comps;
};

SeasonCopy ReadSeason() {
  SeasonCopy season;
  if (!AnmOpen) return season;
  std::int32_t recno = 0;
  bool ok = false, eof = false;
  GetAnm(ClearRtn, "", recno, ok, eof);
  for (GetAnm(NextRtn, "", recno, ok, eof); !eof; GetAnm(NextRtn, "", recno, ok, eof))
    if (ok) season.comps.push_back(std::make_unique<AnmRec>(Buf::AnmRec));
  return season;
}

}  // namespace

std::string AnmRapportResultWord(TPlatsStatus code) {
  return ResultWordWith(code, W("fullöljt"), W("godkänd"));
}

std::string MarkLabel(int level) {
  static const char* const kLabels[] = {"Brons", "Silver", "Guld", "ungdomens Järn", "ungdomens Brons",
                                        "ungdomens Silver", "ungdomens Guld", "ungdomens Elit", "ungdomens Mästar"};
  return level >= 1 && level <= 9 ? W(kLabels[level - 1]) : std::string();
}

// ---- member list

void GridMedlHeadings() {
  for (const char* h : {"Lnr", "Efternamn", "Förnamn", "Adress", "Postnr", "Adrort", "Telefon", "Email", "Persnr",
                        "Ut", "Av", "Funkt", "BrickSI", "BrickEM", "Klass", "Ranking", "Poäng"})
    GridAddCell(W(h));
  GridNewLine("");
}

void GridMedlRow() {
  const MedlRec& m = M();
  Cells({m.Lnr.view(), m.lastname.view(), m.firstname.view(), m.adress.view(), m.postnr.view(), m.ort.view(),
         m.tfn.view(), m.emailadr.view(), m.persnr.view(), m.Utdkod.view(), m.avgkod.view(), m.funkt.view()});
  // Numbers that are not set show a single blank, not an empty cell.
  GridAddCell(m.bricknummersi != 0 ? IntToStrW(m.bricknummersi, 6) : " ");
  GridAddCell(m.bricknummerem != 0 ? IntToStrW(m.bricknummerem, 6) : " ");
  GridAddCell(m.aktiv.view());
  GridAddCell(m.ranking != 0 ? "(" + IntToStrW(m.ranking, 5) + ")" : " ");
  GridAddCell(m.rankingpoints != 0 ? RealToStrZ0(m.rankingpoints, 5) : " ");
  GridNewLine("");
}

void ShowMedlLista(QWidget* owner) {
  ReportRun run(owner);
  if (!run.PickMembers({.sorter = true, .sforce = true, .filter = true, .fforce = true, .nrforce = false})) return;
  if (!GridCreate(owner, ViewCaption("medlemsrapport"))) return;
  GridMedlHeadings();
  InitMedlRec();
  for (int i = 0;; ++i) {
    const std::int32_t rec = run.Pick().GetPickData(i);
    if (rec < 0) break;
    if (rec > 0) GridMedlRow();
  }
  GridShow();
}

// ---- class check

void ShowKlasskontroll(QWidget* owner) {
  if (UsedMedl() <= 0) {
    ViewRefused("Inga aktiva medlemmar inmatade!");
    return;
  }
  ReportRun run(owner);
  SuspendForActiveMembers(run);
  if (!run.PickMembers({.sorter = true, .sforce = false, .filter = true, .fforce = false, .nrforce = false})) return;
  const int total = run.Total();
  const std::int32_t year = ViewYear();
  if (!GridCreate(owner, ViewCaption("klasskontroll"))) return;
  for (const char* h : {"nr", "namn", "klass", "personnummer", "kommentar"}) GridAddCell(h);
  GridNewLine("");
  int count = 0;
  for (int i = 0;; ++i) {
    const std::int32_t rec = run.Pick().GetPickData(i);
    if (rec < 0) break;
    if (rec == 0) continue;
    const MedlRec& m = M();
    const std::string comment = KlassKontrollMsg(year, m.persnr.view(), m.aktiv.view());
    if (comment.empty()) continue;
    count += 1;
    Cells({m.Lnr.view(), MedlName(), m.aktiv.view(), m.persnr.view(), Quoted(comment)});
    GridNewLine("");
  }
  GridStatus("Antal: " + IntToStrW(count, 3) + " [" + IntToStrW(total, 3) + "]");
  GridShow();
}

// ---- entries over the season

void GridAnmRapportHeadings() {
  for (const char* h : {"datum", "tävling", "arrangör", "klass", "plac [av]", "tid märke [segr](efter)", "banlängd",
                        "kmtid", "poäng", "avgift", "eftanm", "logi1", "logi2", "logi3"})
    GridAddCell(W(h));
  GridNewLine("");
}

void GridAnmRapportLine(const AnmRec& anm, const persanmRec& e, double fee, double& extras, bool& notStarted) {
  Cells({anm.tDatum.view(), anm.Tvl.view(), anm.Arr.view(), e.klass.view()});
  const std::string word = AnmRapportResultWord(e.plats);
  if (!word.empty()) {
    Cells({word, "", "", "", ""});
  } else {
    GridAddCell(IntToStrW(e.plats, 0) + " [" + IntToStrW(e.startande, 0) + "] ");
    GridAddCell(SecsToTimeStr(9, e.ltid) + " " + std::string(MarkName(e.mark)) + " [" + SecsToTimeStr(9, e.segrtid) +
                "](" + SecsToTimeStr(9, static_cast<std::int64_t>(e.ltid) - e.segrtid) + ")");
    GridAddCell(e.bansize != 0 ? IntToStrW(e.bansize, 3) : "");
    // Minutes per kilometre and the winner's time as a percentage, in
    // floating point.
    const double ltid = e.ltid, segrtid = e.segrtid;
    GridAddCell(e.ltid > 0 && e.bansize > 0 ? RealToStr2(ltid * 100.0 / 6.0 / e.bansize, 2) : "");
    GridAddCell(e.ltid > 0 ? RealToStr2(segrtid / ltid * 100.0, 4) : "");
  }
  GridAddCell(RealToStr2(fee, 7));
  extras = 0;
  notStarted = e.plats == Plats::EjStartat;
  GridAddCell(e.eavgflag != 0 ? "X " : "  ");
  for (int j = 1; j <= 3; ++j) {
    if (e.logi[j] != 0) {
      GridAddCell(RealToStr2(anm.logi[j], 6));
      extras += anm.logi[j];
    } else {
      GridAddCell("");
    }
  }
  GridNewLine("");
}

namespace {

struct MemberSums {
  int found = 0, nsCount = 0;
  double fees = 0, extras = 0, nsFees = 0, nsExtras = 0;
};

class EntriesView {
 public:
  EntriesView(SeasonCopy& season, int total) : season_(season), total_(total) {}

  bool aborted = false;

  // The chosen member in Buf::MedlRec with record number rec.
  void Member(int i, std::int32_t rec) {
    me_ = rec;
    first_ = M().firstname.str();
    last_ = M().lastname.str();
    CounterText(2, IntToStrW(i + 1, 3) + " [" + IntToStrW(total_, 3) + "] " + Quoted(first_ + " " + last_));
    if (Search() > 0 && !aborted) List();
  }

 private:
  bool Mine(int comp, int slot) {
    const persanmRec& e = season_.comps[static_cast<std::size_t>(comp)]->persAnm[slot];
    return lookup_.Belongs(comp, slot, e, me_, first_, last_);
  }

  void CompetitionLine(int n, const AnmRec& anm) {
    if (!throttle_.Due()) return;
    CounterText(3, W("Tävling: ") + IntToStrW(n, 3) + " [" + IntToStrW(Count(), 3) + "] " + Quoted(anm.Arr.view()));
  }
  int Count() const { return static_cast<int>(season_.comps.size()); }

  int Search() {
    int found = 0;
    for (int c = 0; c < Count() && !aborted; ++c) {
      CompetitionLine(c + 1, *season_.comps[static_cast<std::size_t>(c)]);
      for (int s = 1; s <= kMaxPersAnm && !aborted; ++s) {
        if (Mine(c, s)) found += 1;
        if (throttle_.Due())
          CounterText(4, W("Söker: ") + IntToStrW(s, 3) + " [" + IntToStrW(200, 3) + "] " + IntToStrW(found, 4));
        aborted = aborted || CounterAborted();
      }
    }
    return found;
  }

  void List() {
    MemberSums sums;
    for (int c = 0; c < Count() && !aborted; ++c) {
      const AnmRec& anm = *season_.comps[static_cast<std::size_t>(c)];
      CompetitionLine(c + 1, anm);
      for (int s = 1; s <= kMaxPersAnm && !aborted; ++s) {
        if (s % 100 == 1 && throttle_.Due())
          CounterText(4, W("Söker: ") + IntToStrW(s, 3) + " [" + IntToStrW(200, 3) + "]");
        if (Mine(c, s)) Entry(anm, anm.persAnm[s], sums);
        aborted = aborted || CounterAborted();
      }
    }
    if (!aborted) Closing(sums);
  }

  void Entry(const AnmRec& anm, const persanmRec& e, MemberSums& sums) {
    sums.found += 1;
    const double fee = EntryFee(anm, e, M().aktiv.view());
    double extras = 0;
    bool notStarted = false;
    GridAnmRapportLine(anm, e, fee, extras, notStarted);
    sums.fees += fee;
    sums.extras += extras;
    if (notStarted) {
      sums.nsCount += 1;
      sums.nsFees += fee;
      sums.nsExtras += extras;
    }
  }

  void Closing(const MemberSums& s) {
    GridNewLine("");
    Cells({"", "", W("tävlingsanm:")});
    Cells({IntToStrW(s.found, 3), RealToStr2(s.fees, 7), RealToStr2(s.extras, 7)});
    GridNewLine("");
    Cells({"", "", Quoted("ej start") + ":"});
    Cells({IntToStrW(s.nsCount, 3), RealToStr2(s.nsFees, 7), RealToStr2(s.nsExtras, 7)});
    GridNewLine("");
    Cells({"", M().firstname.view(), M().lastname.view(), M().aktiv.view()});
    GridNewLine("");
    GridMarkHeadingRow();
    GridNewLine("");
  }

  SeasonCopy& season_;
  int total_;
  TViewLookup lookup_;
  // Progress lines are passed on at most every 25 ms: the scans are far
  // faster than the window can show them. Cancel is tested on every slot.
  ProgressThrottle throttle_;
  std::int32_t me_ = 0;
  std::string first_, last_;
};

}  // namespace

void ShowAnmRapport(QWidget* owner) {
  if (UsedAnm() <= 0 || UsedMedl() <= 0) {
    ViewRefused(W("Inga tävlingsinbjudningar/medlemmar inmatade!"));
    return;
  }
  ReportRun run(owner);
  SuspendForActiveMembers(run);
  if (!run.PickMembers({.sorter = true, .sforce = true, .filter = true, .fforce = false, .nrforce = false})) return;
  const int total = run.Total();
  if (!GridCreate(owner, ViewCaption(W("anmälningar")))) return;
  run.OpenProgress(true, 5, W("Medlemmars anmälningar"));
  GridAnmRapportHeadings();
  SeasonCopy season = ReadSeason();
  EntriesView view(season, total);
  for (int i = 0; !view.aborted; ++i) {
    const std::int32_t rec = run.Pick().GetPickData(i);
    if (rec < 0) break;
    if (rec > 0) view.Member(i, rec);
  }
  run.CloseProgress();
  GridShow();
}

// ---- badges won

namespace {

// The best badge level of every member found for an entry of the season,
// by member record number.
std::vector<std::uint8_t> BestMarks() {
  std::vector<std::uint8_t> best(static_cast<std::size_t>(kMaxMedl) + 1, 0);
  CounterText(2, "letar " + W("tävlingar"));
  const SeasonCopy season = ReadSeason();
  const int count = static_cast<int>(season.comps.size());
  TViewLookup lookup;
  ProgressThrottle throttle;
  for (int c = 0; c < count; ++c) {
    if (throttle.Due()) CounterText(3, W("Tävling ") + IntToStrW(c + 1, 3) + " [" + IntToStrW(count, 3) + "]");
    for (int s = 1; s <= kMaxPersAnm; ++s) {
      const persanmRec& e = season.comps[static_cast<std::size_t>(c)]->persAnm[s];
      if (throttle.Due()) CounterText(4, W("Anmäld ") + IntToStrW(s, 4) + " [" + IntToStrW(200, 4) + "]");
      if (e.prec <= 0) continue;
      const std::int32_t owner = lookup.Find(c, s, e).rec;
      if (owner <= 0) continue;
      if (static_cast<std::size_t>(owner) >= best.size()) best.resize(static_cast<std::size_t>(owner) + 1, 0);
      // A level above 9 (a damaged record) counts as none.
      const std::uint8_t mark = e.mark <= 9 ? e.mark : 0;
      best[static_cast<std::size_t>(owner)] = std::max(best[static_cast<std::size_t>(owner)], mark);
    }
  }
  return best;
}

}  // namespace

void ShowMarkestagning(QWidget* owner) {
  ReportRun run(owner);
  SuspendForActiveMembers(run);
  if (!run.PickMembers({.sorter = false, .sforce = false, .filter = true, .fforce = false, .nrforce = false})) return;
  run.OpenProgress(false, 5, W("erövrade märken"));
  const std::vector<std::uint8_t> best = BestMarks();
  run.CloseProgress();
  if (!GridCreate(owner, ViewCaption(W("erövrade märken")))) return;
  Cells({W("märke"), "namn...."});
  GridNewLine("");
  for (int level = 1; level <= 9; ++level) {
    GridAddCell(MarkLabel(level));
    int col = 1;
    for (int i = 0;; ++i) {
      const std::int32_t rec = run.Pick().GetPickData(i);
      if (rec < 0) break;
      if (rec == 0 || static_cast<std::size_t>(rec) >= best.size() || best[static_cast<std::size_t>(rec)] != level)
        continue;
      if (col > 6) {
        GridNewLine("");
        GridAddCell("");
        col = 1;
      }
      GridAddCell(MedlName());
      col += 1;
    }
    GridNewLine("");
  }
  GridShow();
}
