#include "reports/QxGiro.h"

#include <array>
#include <cstdint>
#include <vector>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMedlLookup.h"
#include "clubdata/QXMisc.h"
#include "clubdata/QXMiscCategories.h"
#include "girolabels/GiroFile.h"
#include "girolabels/GiroPrint.h"
#include "pickforms/AnmPick.h"
#include "platform/CodePage.h"
#include "reports/QxAnmRapport.h"
#include "reports/QxReportFrame.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "sharedforms/ERapport.h"

namespace {

const std::string kCrLf = "\r\n";
constexpr int kSlots = 200;

std::string AnmPickTitle() { return W("Välj tävling(ar)"); }

std::string PgBgLine() { return "PG:" + Buf::InfoRec.EgetPG.str() + ", BG:" + Buf::InfoRec.EgetBG.str(); }

// A fresh form addressed to the club's account.
void StartForm() {
  ClearGiroRec();
  GiroRec.TillG = ClubGiroAccount(ClubGiroKind());
  GiroRec.Mottagare = Buf::InfoRec.Klubb.view();
}

void SetPayer() {
  const MedlRec& m = Buf::MedlRec;
  SetGiroAdrText(GiroRec, m.firstname.str() + " " + m.lastname.str() + kCrLf + m.adress.str() + kCrLf +
                              m.postnr.str() + " " + m.ort.str() + kCrLf);
}

// The question when the payee or its account is missing; true: go on.
bool PayeeKnown() {
  StartForm();
  if (!GiroRec.TillG.empty() && !GiroRec.Mottagare.empty()) return true;
  MyMsg = "Betalningsmottagare/GiroNr ej angivna. Avbryta ";
  return !ErrorMsg(101);
}

// The giro job of a batch, ended on every way out.
struct GiroJob {
  bool started = false;
  bool Start(std::string_view title, QWidget* owner) {
    started = true;
    return StartGiroPrint(title, owner);
  }
  ~GiroJob() {
    if (started) StopGiroPrint();
  }
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& line : lines) s += line + kCrLf;
  return s;
}

// The entry fee of each fee category's reference class, without (row 0)
// and with (row 1) the late fee, for the competition in Buf::AnmRec.
using FeeTable = std::array<std::array<double, 4>, 2>;
FeeTable ReferenceFees() {
  static const char* const kRefClass[4] = {"H60", "H21E", "H10", "H60"};
  FeeTable t{};
  for (int row = 0; row < 2; ++row)
    for (int cat = 0; cat < 4; ++cat) {
      std::uint8_t used = 0;
      t[row][cat] = CalcEntryFee(Buf::AnmRec, row == 0 ? ' ' : 'E', kRefClass[cat], "", used);
    }
  return t;
}

double EntryGiroFee(const persanmRec& e, const FeeTable& table) {
  const double own = e.avgift + e.eavgift;
  if (own != 0) return own;
  if (e.eavgflag > 1 || e.avgflag > 3) return 0;  // flags from a damaged record
  return table[e.eavgflag][e.avgflag];
}

// The competitions picked for the summed giro, in key order, with the
// member of each entry slot found once for the whole run.
struct PickedCompetition {
  std::int32_t rec = 0;
  std::array<std::int32_t, kSlots + 1> owner{};
};

std::vector<PickedCompetition> ResolvePicked(TEPick& pick) {
  std::vector<PickedCompetition> out;
  std::int32_t rec = 0;
  bool ok = false, eof = false;
  GetAnm(ClearRtn, "", rec, ok, eof);
  for (;;) {
    GetAnm(NextRtn, "", rec, ok, eof);
    if (eof) break;
    if (!ok || pick.CheckPickItem(rec) < 0) continue;
    PickedCompetition c;
    c.rec = rec;
    for (int slot = 1; slot <= kSlots; ++slot) {
      const persanmRec entry = Buf::AnmRec.persAnm[slot];
      if (entry.prec > 0) c.owner[slot] = FindEntryMedl(entry);
    }
    out.push_back(c);
  }
  return out;
}

// The sums of one member's entries in the picked competitions.
TGiroSums MemberSums(std::int32_t member, const std::vector<PickedCompetition>& picked) {
  TGiroSums s;
  const std::string aktiv = Buf::MedlRec.aktiv.str();
  int running = 0;
  for (const PickedCompetition& c : picked) {
    running += 1;
    bool any = false;
    for (int slot = 1; slot <= kSlots && !any; ++slot) any = c.owner[slot] == member;
    if (!any) continue;
    std::int32_t rec = c.rec;
    bool ok = false, eof = false;
    GetAnm(RcRtn, "", rec, ok, eof);
    if (!ok) continue;
    PrStatus3(IntToStrW(running, 3) + " [" + IntToStrW(static_cast<std::int64_t>(picked.size()), 3) + "]");
    PrStatus4("\"" + Buf::AnmRec.Arr.str() + "\"");
    for (int slot = 1; slot <= kSlots; ++slot) {
      if (c.owner[slot] != member) continue;
      const persanmRec e = Buf::AnmRec.persAnm[slot];
      const double fee = EntryFee(Buf::AnmRec, e, aktiv);
      double extras = 0;
      bool late = false, notStarted = false;
      PrintAnmRapportLine(0, Buf::AnmRec, e, fee, extras, late, notStarted);
      s.count += 1;
      s.fee += fee;
      s.extras += extras;
      if (late) {
        s.late += 1;
        s.feeLate += fee;
        s.extrasLate += extras;
      }
      if (notStarted) {
        s.notStarted += 1;
        s.feeNotStarted += fee;
        s.extrasNotStarted += extras;
      }
    }
  }
  return s;
}

bool IsPostgiroFileKind(Tgirotyp k) {
  return k == Tgirotyp::plusgiro || k == Tgirotyp::postgiro || k == Tgirotyp::postgiro1;
}

std::string Cell17(std::string_view s, char fill) { return PadRightCh(s, fill, 17); }

std::string TableRow(std::string_view name, int count, double fee, double extras) {
  std::string row = Cell17(name, ' ') + " " + Cell17(IntToStrW(count, 4), ' ') + " " +
                    Cell17(RealToStr2(fee, 7), ' ') + " " + Cell17(RealToStr2(extras, 7), ' ');
  if (row.size() > 78) row.resize(78);
  return row;
}

std::string Padded80(std::string s) { return PadRight(s, 80); }

// Writes text (cut to 39) over the blanks of line from column 41.
void Overlay(std::string& line, std::string_view text) {
  text = text.substr(0, std::min<std::size_t>(text.size(), 39));
  for (std::size_t i = 0; i < text.size(); ++i)
    if (40 + i < line.size() && line[40 + i] == ' ') line[40 + i] = text[i];
}

}  // namespace

Tgirotyp ClubGiroKind() { return GiroKindOf(Buf::InfoRec.postgiromode); }

std::string ClubGiroAccount(Tgirotyp kind) {
  return IsPostgiroFileKind(GiroKindOf(kind)) ? Buf::InfoRec.EgetPG.str() : Buf::InfoRec.EgetBG.str();
}

void TGiroSums::Add(const TGiroSums& o) {
  count += o.count;
  notStarted += o.notStarted;
  late += o.late;
  fee += o.fee;
  feeNotStarted += o.feeNotStarted;
  feeLate += o.feeLate;
  extras += o.extras;
  extrasNotStarted += o.extrasNotStarted;
  extrasLate += o.extrasLate;
}

void FillAnmGiroText(const persanmRec& e, double fee) {
  StartForm();
  const AnmRec& a = Buf::AnmRec;
  std::vector<std::string> lines = {
      "\"" + a.Arr.str() + "\"/ " + a.Tvl.str() + " " + a.tDatum.str(),
      PgBgLine(),
      "",
      "Klass : \"" + e.klass.str() + "\"",
      "Anmavg: " + RealToStr2(fee, 7)};
  for (int j = 1; j <= 3; ++j)
    lines.push_back(e.logi[j] > 0 ? "Extra" + IntToStrW(j, 0) + " :" + RealToStr2(a.logi[j], 7) : "");
  lines.push_back("Extra4 :");
  lines.push_back(e.eavgflag != 0 ? W("Efteranmäld") : "");
  SetGiroText(GiroRec, Lines(lines));
  SetPayer();
  PrintGiro(ClubGiroKind());
}

void FillAnmSumGiroText(const TGiroSums& s) {
  StartForm();
  std::vector<std::string> lines = {"\"" + Buf::InfoRec.Klubb.str() + "\"", PgBgLine()};
  if (IsPostgiroFileKind(ClubGiroKind())) {
    const std::string fee = W("Anmälningsavgift  : "), logi = "Logi mm           : ";
    lines.insert(lines.end(),
                 {"", W("Antal anmälningar : ") + IntToStrW(s.count, 4), fee + RealToStr2(s.fee, 7),
                  logi + RealToStr2(s.extras, 7), "", "Antal \"ej start\"  : " + IntToStrW(s.notStarted, 4),
                  fee + RealToStr2(s.feeNotStarted, 7), logi + RealToStr2(s.extrasNotStarted, 7), "",
                  "Antal efteranm... : " + IntToStrW(s.late, 4), fee + RealToStr2(s.feeLate, 7),
                  logi + RealToStr2(s.extrasLate, 7)});
  } else {
    std::string header = Cell17("", '.') + " " + Cell17("antal", '.') + " " + Cell17("avgift", '.') + " " +
                         Cell17("logi", '.');
    if (header.size() > 78) header.resize(78);
    lines.insert(lines.end(), {header, TableRow(W("anmälningar"), s.count, s.fee, s.extras),
                               TableRow("\"ej start\"", s.notStarted, s.feeNotStarted, s.extrasNotStarted),
                               TableRow(W("efteranmäln."), s.late, s.feeLate, s.extrasLate)});
  }
  SetGiroText(GiroRec, Lines(lines));
  SetPayer();
  PrintGiro(ClubGiroKind());
}

void FillMedlAvgGiro(Tgirotyp kind) {
  StartForm();
  kind = GiroKindOf(kind);
  const InfoRec& info = Buf::InfoRec;
  UpdateNowStr();
  const std::int32_t cat = FindMedlCategory();
  const bool known = cat >= 1 && cat <= 5;
  const double fee = known ? static_cast<double>(info.Category[cat].medlavg) : 0;
  std::vector<std::string> lines = {
      Padded80(info.Klubb.str() + " " + DateTimeStr(18)), Padded80(PgBgLine()), Padded80(""),
      Padded80("Medlavg: " + (known ? RealToStr2(fee, 5) : W("Okänd avgiftskategori"))), Padded80("")};
  std::string tail;
  if (IsPostgiroFileKind(kind)) {
    for (int i = 1; i <= 9; ++i) tail += info.girotext[i].str() + kCrLf;
  } else {
    // The bankgiro forms carry part of the giro text in the right half of
    // the first lines.
    const int below = kind == Tgirotyp::bankgiro ? 2 : 5;
    for (int i = 1; i <= below; ++i) lines.push_back(Padded80(info.girotext[i].str()));
    for (int i = below + 1; i <= 9; ++i) Overlay(lines[static_cast<std::size_t>(i - below - 1)], info.girotext[i].view());
  }
  SetGiroText(GiroRec, Lines(lines) + tail);
  GiroRec.AttBetala = known && fee != 0 ? RealToStr2(fee, 5) : "";
  SetPayer();
}

void PrintTvlGiro(QWidget* owner) {
  if (!AnmOpen || EUsedRecs(AnmFile) < 1) {
    MyMsg = W("Inga tävlingsinbjudningar inmatade!");
    ErrorMsg(1);
    return;
  }
  if (!PayeeKnown()) return;
  TAnmPick pick;
  pick.InitA(owner, AnmPickTitle(), true, false, true, 0);
  if (!pick.OkExec()) return;
  const int total = pick.Antal();
  GiroJob job;
  if (!job.Start(W("tävlingsgiro"), owner)) return;
  PrStatus1(W("Giro för tävlingsanmälan"));
  int count = 0;
  for (int p = 0; !GiroPrintAborted(); ++p) {
    const std::int32_t rec = pick.GetPickData(p);
    if (rec < 0) break;
    if (rec == 0) continue;
    count += 1;
    PrShowCount(count, total);
    const FeeTable table = ReferenceFees();
    for (int slot = 1; slot <= kSlots && !GiroPrintAborted(); ++slot) {
      const persanmRec e = Buf::AnmRec.persAnm[slot];
      if (e.prec <= 0) continue;
      PrStatus3("Antal:" + IntToStrW(slot, 4) + "[" + IntToStrW(kSlots, 4) + "]");
      FindEntryMedl(e);  // the unknown member when none is found
      FillAnmGiroText(e, EntryGiroFee(e, table));
    }
  }
}

void PrintMedlTvlGiro(QWidget* owner) {
  if (!MedlOpen || !AnmOpen || EUsedRecs(MedlFile) < 1 || EUsedRecs(AnmFile) < 1) return;
  if (!PayeeKnown()) return;
  ReportRun run(owner);
  if (!run.PickMembers({.sorter = true, .sforce = true, .filter = true, .fforce = true})) return;
  TAnmPick anmPick;
  anmPick.InitA(owner, AnmPickTitle(), true, false, true, 0);
  if (!anmPick.OkExec()) return;
  TEPick& pick = run.Pick();
  const int total = run.Total();
  GiroJob job;
  if (!job.Start(W("tävlingsgiro"), owner)) return;
  const std::vector<PickedCompetition> picked = ResolvePicked(anmPick);
  TGiroSums grand;
  for (int p = 0; !GiroPrintAborted(); ++p) {
    const std::int32_t member = pick.GetPickData(p);
    if (member < 0) break;
    if (member == 0) continue;
    PrShowCount(p + 1, total);
    PrStatus1("\"" + Buf::MedlRec.SortOrdn.str() + "\"");
    const TGiroSums sums = MemberSums(member, picked);
    if (sums.count == 0 || GiroPrintAborted()) continue;
    FillAnmSumGiroText(sums);
    grand.Add(sums);
  }
  if (GiroPrintAborted()) return;
  Buf::MedlRec = ::MedlRec{};
  Buf::MedlRec.firstname = std::string_view("Sammanlagt");
  FillAnmSumGiroText(grand);
}

void PrintMedlAvgGiro(QWidget* owner) {
  ReportRun run(owner);
  if (!run.PickMembers({.sorter = true, .sforce = true, .filter = true, .fforce = true})) return;
  if (!PayeeKnown()) return;
  TEPick& pick = run.Pick();
  const int total = run.Total();
  GiroJob job;
  if (!job.Start("medlemsgiro", owner)) return;
  const Tgirotyp kind = ClubGiroKind();
  for (int p = 0; !GiroPrintAborted(); ++p) {
    const std::int32_t member = pick.GetPickData(p);
    if (member < 0) break;
    if (member == 0) continue;
    PrShowCount(p + 1, total);
    FillMedlAvgGiro(kind);
    PrintGiro(kind);
  }
}
