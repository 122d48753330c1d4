#include "reports/QxAnmRapport.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXMedlLookup.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "reports/QxMedlLista.h"
#include "reports/QxReportFrame.h"
#include "reports/QxTvlFrame.h"
#include "runtime/ECountForm.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "sharedforms/EPick.h"
#include "sharedforms/EPrBilder.h"
#include "sharedforms/ERapport.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

const std::string kEjStart = "\"ej start\"";

// ---- the season's entries, resolved once per run

struct EntryRef {
  int comp;  // index into SeasonEntries::comps (competition key order)
  int slot;  // 1..200
};

// ReadSeason fills each member's list in competition order and then slot order, and the report
// prints it in that order without sorting. The pointers keep a growing vector from moving whole
// competition records.
struct SeasonEntries {
  std::vector<std::unique_ptr<AnmRec>> comps;
  std::map<std::int32_t, std::vector<EntryRef>> byMember;  // member record number -> entries
};

// Where the run's progress goes: the report dialog of the list job (mode 3)
// or the progress window (modes 0 and 1).
struct Progress {
  bool dialog = false;
  // Progress texts are set often; they are passed on at most every 25 ms so
  // that they do not dominate a long run, and Cancel is still seen.
  ProgressThrottle throttle;

  void Line(int n, const std::string& text) {
    if (!dialog) {
      CounterText(n, text);
      return;
    }
    if (n == 3) PrStatus3(text);
    if (n == 4) PrStatus4(text);
  }
  void Competition(int index, int count, const AnmRec& anm, int slot) {
    // One check covers both lines, so competition and slot change together on the display.
    if (!throttle.Due()) return;
    Line(3, W("Tävling: ") + IntToStrW(index + 1, 3) + " [" + IntToStrW(count, 3) + "] " + anm.Arr.str());
    Line(4, W("Söker: ") + IntToStrW(slot, 3) + " [200]");
  }
  bool Aborted() const { return dialog ? PrAborted() : CounterAborted(); }
};

// Reads every competition of the season in key order and finds the member
// of every entry. False when the run was cancelled meanwhile.
bool ReadSeason(SeasonEntries& season, Progress& progress) {
  // Used only as the total in the progress text; the loop itself ends at eof.
  const int count = EUsedRecs(AnmFile);
  std::int32_t recno = 0;
  bool ok = false, eof = false;
  GetAnm(ClearRtn, "", recno, ok, eof);
  for (;;) {
    GetAnm(NextRtn, "", recno, ok, eof);
    if (eof) break;
    // A competition that could not be read is passed over, and the reading goes on with the next
    // key.
    if (!ok) continue;
    const int index = static_cast<int>(season.comps.size());
    // The record is copied because the next GetAnm reuses Buf::AnmRec. The index was taken before
    // the push, so it is the position of this copy.
    season.comps.push_back(std::make_unique<AnmRec>(Buf::AnmRec));
    const AnmRec& anm = *season.comps.back();
    for (int slot = 1; slot <= kMaxPersAnm; ++slot) {
      const persanmRec& e = anm.persAnm[slot];
      // Unused slots can lie between used ones, so the loop skips them and goes on to the last
      // slot.
      if (e.prec <= 0) continue;
      progress.Competition(index, count, anm, slot);
      const std::int32_t owner = FindEntryMedl(e);
      // An entry whose member is not found joins no list and therefore appears in none of the
      // sums.
      if (owner > 0) season.byMember[owner].push_back({index, slot});
    }
    // Cancel is looked at once per competition. The season is then only partly filled and must not
    // be reported from.
    if (progress.Aborted()) return false;
  }
  return true;
}

// ---- sums

struct Sums {
  // The not-started amounts are parts of the full ones, not additions to them: a not-started entry
  // with a fee of 100 adds 100 to both fee and nsFee.
  int entries = 0, late = 0, notStarted = 0;
  double fee = 0, extras = 0, nsFee = 0, nsExtras = 0;

  void Add(const Sums& o) {
    entries += o.entries;
    late += o.late;
    notStarted += o.notStarted;
    fee += o.fee;
    extras += o.extras;
    nsFee += o.nsFee;
    nsExtras += o.nsExtras;
  }
};

bool FullMode(int mode) { return mode == 1 || mode == 2; }

void PrintMemberSums(int mode, const Sums& s) {
  const bool full = FullMode(mode);
  // The continuous list has no member card, so the member's own line is printed here, just before
  // the sums.
  if (mode == 3) PrintMedlRapportLine(2);
  PrNeedLines("", 2);
  if (full) PrRule();
  PrWrite(W("Antal tävlingsanmälningar   : ") + IntToStrW(s.entries, 3));
  if (full) {
    PrGotoCol(55);
    PrWrite(RealToStr2(s.fee, 7));
    PrGotoCol(65);
    PrWrite(RealToStr2(s.extras, 7));
  }
  PrWriteLn("");
  PrWrite("Antal " + kEjStart + W(" anmälningar: ") + IntToStrW(s.notStarted, 3));
  if (full) {
    PrGotoCol(55);
    PrWrite(RealToStr2(s.nsFee, 7));
    PrGotoCol(65);
    PrWrite(RealToStr2(s.nsExtras, 7));
  }
  PrWriteLn("");
  if (mode == 3) PrRule();
}

struct Totals {
  Sums sums;
  int members = 0;  // members with at least one entry
  int most = 0;     // the most entries of one member
  // One counter per competition, with the same index as EntryRef::comp.
  std::vector<int> perComp;
};

void PrintSummary(ReportRun& run, const Totals& t) {
  const std::string title = W("sammanställning");
  if (run.StartJob(title)) {
    PrintReportHeading(title);
    PrNeedLines("", 10);
    PrRule();
    // Counts competitions, not entries: counters of 2, 0 and 1 give 2.
    const int comps = static_cast<int>(std::count_if(t.perComp.begin(), t.perComp.end(),
                                                     [](int n) { return n > 0; }));
    const Sums& s = t.sums;
    PrWriteLn(W("Antal tävlingsanmälningar: ") + IntToStrW(s.entries, 4));
    PrWriteLn("Antal " + kEjStart + W(" anmäln. : ") + IntToStrW(s.notStarted, 4));
    PrWriteLn(W("Därav efteranmälningar   : ") + IntToStrW(s.late, 4));
    PrWriteLn(W("Antal anmälda medlemmar  : ") + IntToStrW(t.members, 4));
    PrWriteLn(W("Mest anmälda medlemmen   : ") + IntToStrW(t.most, 4));
    PrWriteLn(W("Antal olika tävlingar    : ") + IntToStrW(comps, 4));
    PrWriteLn(W("Summa anmälningsavgifter : ") + RealToStr2(s.fee, 10));
    PrWriteLn("Summa " + kEjStart + W(" avgifter: ") + RealToStr2(s.nsFee, 10));
    PrWriteLn(W("Summa logi mm            : ") + RealToStr2(s.extras, 10));
    PrWriteLn(W("Summa logi mm ") + kEjStart + W(" : ") + RealToStr2(s.nsExtras, 10));
    PrRule();
    PrPrintPictures();
  }
  // The job is ended even when StartJob returned false and nothing was printed.
  run.EndJob();
}

}  // namespace

std::string ResultWordWith(TPlatsStatus code, std::string_view word5, std::string_view word11) {
  switch (code) {
    case 0: return "resultat saknas";
    case -1: return W("felstämplat");
    case -2: return W("utgått");
    case -3: return "ej startat";
    case -4: return W("inställt");
    case -5: return std::string(word5);
    case -6: return "diskvalif";
    case -7: return W("ej godkänd");
    case -8: return W("inställt");
    case -9: return "struken";
    case -10: return W("ej fullföljt");
    case -11: return std::string(word11);
    default: return {};
  }
}

std::string ResultWord(TPlatsStatus code) { return ResultWordWith(code, W("godkänd"), W("fullföljt")); }

double EntryFee(const AnmRec& anm, const persanmRec& e, std::string_view altKlass) {
  const double fee = e.avgift + e.eavgift;
  if (fee != 0) return fee;
  std::uint8_t cat = 0;
  return CalcEntryFee(anm, e.eavgflag == 1 ? 'E' : ' ', e.klass.view(), altKlass, cat);
}

void PrintAnmRapportLine(int mode, const AnmRec& anm, const persanmRec& e, double fee, double& extras,
                         bool& late, bool& notStarted) {
  extras = 0;
  for (int k = 1; k <= 3; ++k)
    if (e.logi[k] > 0) extras += anm.logi[k];
  late = e.eavgflag != 0;
  notStarted = e.plats == Plats::EjStartat;
  if (!FullMode(mode)) return;

  PrPushFont('N');
  PrNeedLines(MedlName(), 2);
  // The organiser ends before the weekday's column.
  std::string arr = anm.Arr.str();
  if (arr.size() > 19) arr.resize(19);
  PrWrite(FitBeforeColumn(arr, 20, 0));
  PrGotoCol(20);
  PrWrite(" " + anm.Dag.str() + " " + anm.tDatum.str());
  PrGotoCol(55);
  PrWrite(RealToStr2(fee, 7));
  PrGotoCol(63);
  std::string tail = late ? "X " : "  ";
  for (int k = 1; k <= 3; ++k)
    tail += e.logi[k] > 0 ? RealToStr2(anm.logi[k], 6) + " " : CharStr(7, ' ');
  PrWrite(tail);
  PrWriteLn("");

  PrGotoCol(10);
  std::string line = PadRight(e.klass.view(), 9) + " ";
  if (e.stid != 0) line += "start " + SecsToTimeStr(1, e.stid) + " ";
  const std::string word = ResultWord(e.plats);
  if (!word.empty()) {
    line += word + " ";
  } else {
    line += IntToStrW(e.plats, 0) + " av [" + IntToStrW(e.startande, 0) + "] " + "tid " +
            SecsToTimeStr(4, e.ltid) + " " + std::string(MarkName(e.mark)) + " [" +
            SecsToTimeStr(4, e.segrtid) + "]";
  }
  if (e.bansize != 0) {
    line += " " + IntToStrW(e.bansize, 3);
    // Minutes per kilometre, in floating point: 3600 s over 8000 m is 7.50.
    if (e.ltid > 0) line += " " + RealToStr2(static_cast<double>(e.ltid) * 100.0 / 6.0 / e.bansize, 0);
  }
  if (e.ltid > 0) line += " P " + RealToStr2(static_cast<double>(e.segrtid) / e.ltid * 100.0, 4);
  PrWriteLn(line);
  PrPopFont();
}

void PrintAnmRapportLine(int mode, const persanmRec& entry, double fee, double& extras, bool& late,
                         bool& notStarted) {
  // Takes the competition from the shared buffer, so the caller must have the entry's own
  // competition loaded there.
  PrintAnmRapportLine(mode, Buf::AnmRec, entry, fee, extras, late, notStarted);
}

void PrintMedlCard() {
  const MedlRec& m = Buf::MedlRec;
  // A zero number means none and is shown as blanks.
  const auto card = [](std::int32_t n) { return n != 0 ? IntToStrW(n, 6) + " " : CharStr(8, ' '); };
  PrPushFont('N');
  PrNeedLines("", 12);
  PrRule();
  PrWriteLn("Personnr    : " + m.persnr.str());
  PrWriteLn("Namn        : " + MedlName());
  PrWriteLn("Adress      : " + m.adress.str());
  PrWriteLn("Ort         : " + m.postnr.str() + " " + m.ort.str());
  PrWriteLn("Telefon     : " + m.tfn.str());
  PrWriteLn("Utdelnkod   : " + m.Utdkod.str());
  PrWriteLn("Avgkod      : " + m.avgkod.str());
  PrWriteLn(W("Funktionär  : ") + m.funkt.str());
  PrWriteLn("Bricknummersi : " + card(m.bricknummersi));
  PrWriteLn("Bricknummeremit " + card(m.bricknummerem));
  PrWriteLn("Klass       : " + m.aktiv.str());
  PrWriteLn("Ranking     : " +
            (m.ranking != 0 ? "(" + IntToStrW(m.ranking, 5) + ")  " : CharStr(9, ' ')));
  PrRule();
  PrPopFont();
}

void PrintAnmRapport(QWidget* owner, int mode) {
  if (!AnmOpen || !MedlOpen || EUsedRecs(AnmFile) < 1 || EUsedRecs(MedlFile) < 1) {
    MyMsg = W("Inga tävlingsinbjudningar/medlemmar inmatade!");
    ErrorMsg(1);
    return;
  }
  const bool full = FullMode(mode);
  ReportRun run(owner);
  run.SuspendFilters(0);
  Buf::InfoRec.xfilter[1] = 1;
  if (!run.PickMembers({.sorter = true, .sforce = true, .filter = true, .fforce = false, .nrforce = false}))
    return;
  const int total = run.Total();

  Progress progress;
  if (mode == 3) {
    progress.dialog = true;
    if (run.StartJob("medlemsrapport")) {
      PrintReportHeading("medlemsrapport");
      PrintMedlListHeader(2);
    }
  } else {
    run.OpenProgress(true, 5, W("Medlemmars anmälningar"));
  }

  SeasonEntries season;
  bool aborted = !ReadSeason(season, progress);
  Totals totals;
  totals.perComp.assign(season.comps.size(), 0);
  const int compCount = static_cast<int>(season.comps.size());
  static const std::vector<EntryRef> kNone;

  std::int32_t r = 0;
  for (int p = 0; !aborted && r >= 0; ++p) {
    r = run.Pick().GetPickData(p);
    if (r <= 0) continue;
    const std::string name = MedlName();
    if (progress.dialog) {
      PrShowCount(p + 1, total);
      PrStatus2(name);
    } else {
      CounterText(2, IntToStrW(p + 1, 4) + " [" + IntToStrW(total, 4) + "] \"" + name + "\"");
    }
    const auto found = season.byMember.find(r);
    const std::vector<EntryRef>& refs = found != season.byMember.end() ? found->second : kNone;
    // First pass: the member's entries are counted.
    for (int c = 0; c < compCount; ++c) progress.Competition(c, compCount, *season.comps[c], 200);
    aborted = progress.Aborted();
    if (refs.empty() || aborted) continue;

    if (full && run.StartJob(W("anmälningar"))) {
      PrintReportHeading(W("anmälningar"));
      PrintMedlCard();
    }
    // Second pass: the entries in competition key order, then slot order.
    Sums s;
    for (const EntryRef& ref : refs) {
      const AnmRec& anm = *season.comps[static_cast<std::size_t>(ref.comp)];
      progress.Competition(ref.comp, compCount, anm, (ref.slot - 1) / 25 * 25 + 1);
      const persanmRec& e = anm.persAnm[ref.slot];
      totals.perComp[static_cast<std::size_t>(ref.comp)] += 1;
      const double fee = EntryFee(anm, e, Buf::MedlRec.aktiv.view());
      double extras = 0;
      bool late = false, notStarted = false;
      PrintAnmRapportLine(mode, anm, e, fee, extras, late, notStarted);
      s.entries += 1;
      s.fee += fee;
      s.extras += extras;
      if (late) s.late += 1;
      if (notStarted) {
        s.notStarted += 1;
        s.nsFee += fee;
        s.nsExtras += extras;
      }
    }
    // A Cancel in the member's own report dialog ends the run as well.
    aborted = progress.Aborted() || (full && PrAborted());
    if (!aborted && (full || mode == 3)) PrintMemberSums(mode, s);
    totals.sums.Add(s);
    totals.members += 1;
    totals.most = std::max(totals.most, s.entries);
    if (full) {
      PrPrintPictures();
      run.EndJob();
    }
  }

  if (mode == 3) {
    PrintReportFooter("Antal utskrivna medlemmar:" + IntToStrW(totals.members, 3));
    aborted = aborted || PrAborted();
    run.EndJob();
  } else {
    aborted = aborted || CounterAborted();
    run.CloseProgress();
  }
  run.RestoreFilters();
  if (!aborted) PrintSummary(run, totals);
}
