#include "reports/ImportRecords.h"

#include <cstring>
#include <limits>
#include <optional>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMedlLookup.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "reports/ELST.h"
#include "reports/ExportFile.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/EnteredText.h"
#include "runtime/StrictNumber.h"
#include "sharedforms/IxportFile.h"

namespace {

constexpr int kMaxClubs = 8;

// The fields of one data line. Records a field that did not read as a
// number of its range, so that the line can be logged once.
class Fields {
 public:
  explicit Fields(std::string_view line) : line_(line) {}

  std::string Text(int k) const { return CleanEnteredText(Raw(k)); }
  bool Empty(int k) const { return Raw(k).empty(); }

  // A whole number in lo..hi; 0 when empty, and 0 (logged) when bad.
  std::int64_t Whole(int k, std::int64_t lo, std::int64_t hi) {
    return WholeIfGiven(k, lo, hi).value_or(0);
  }
  std::optional<std::int64_t> WholeIfGiven(int k, std::int64_t lo, std::int64_t hi) {
    const std::string raw = Raw(k);
    if (raw.empty()) return std::nullopt;
    const std::optional<std::int64_t> v = ReadWholeNumber(raw);
    if (!v || *v < lo || *v > hi) return Bad();
    return v;
  }
  // A decimal; 0 when empty, 0 (logged) when bad.
  double Decimal(int k) { return DecimalIfGiven(k).value_or(0); }
  std::optional<double> DecimalIfGiven(int k) {
    const std::string raw = Raw(k);
    if (raw.empty()) return std::nullopt;
    const std::optional<double> v = ReadDecimalNumber(raw);
    if (!v) {
      bad_ = true;
      return 0.0;
    }
    return v;
  }
  // Hundredths of a decimal field, rounded.
  std::int32_t Hundredths(int k) {
    const std::string raw = Raw(k);
    if (raw.empty()) return 0;
    const std::optional<std::int64_t> v = ReadScaledDecimal(raw, 2);
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max()) {
      bad_ = true;
      return 0;
    }
    return static_cast<std::int32_t>(*v);
  }
  bool bad() const { return bad_; }
  const std::string& line() const { return line_; }

 private:
  std::string Raw(int k) const {
    std::string f = GetIxportField(line_, ',', k);
    // A field of blanks holds no value.
    return f.find_first_not_of(' ') == std::string::npos ? std::string() : f;
  }
  std::optional<std::int64_t> Bad() {
    bad_ = true;
    return 0;
  }

  std::string line_;
  bool bad_ = false;
};

constexpr std::int64_t kI16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kI16Max = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kI32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kI32Max = std::numeric_limits<std::int32_t>::max();

void LogIfBad(const Fields& f) {
  if (f.bad()) ImportLog(W("felaktigt tal, sparat som 0: ") + f.line());
}

// A refused or dropped line: logged and shown as counting nothing.
void Dropped(std::string_view why, std::string_view line) {
  ImportLog(std::string(why) + std::string(line));
  IxportAddMod(line, 0, 0);
}

// The three entry fees (elite, youth, others) of fields first..first+2 into
// a club or competition record; an empty field keeps its fee. The fields
// are packed, so they are read and written by value.
template <typename Rec>
void ReadFees(Fields& f, int first, Rec& r) {
  // A fee that is not given keeps the stored one. (The records are packed:
  // their fields are assigned, never bound to references.)
  if (auto v = f.DecimalIfGiven(first)) r.avge = *v;
  if (auto v = f.DecimalIfGiven(first + 1)) r.avgu = *v;
  if (auto v = f.DecimalIfGiven(first + 2)) r.avgo = *v;
}

void ReadAdress(Fields& f, TAdress& a) {
  for (int i = 1; i <= 4; ++i) a[i] = f.Text(i);
}

void EmptyCompetition() {
  for (int i = 1; i <= kMaxPersAnm; ++i)
    std::memset(static_cast<void*>(&Buf::AnmRec.persAnm[i]), 0, sizeof(persanmRec));
  std::memset(static_cast<void*>(&Buf::AnmRec.Sum), 0, sizeof(SumRec));
  for (int r = 0; r <= kMaxLagRows; ++r)
    std::memset(static_cast<void*>(&Buf::LagRec.L[r]), 0, sizeof(laganmRec));
}

void FillCompetition(const ImportLines& lines, const std::string& key) {
  AnmRec& a = Buf::AnmRec;
  a.tDatum = key;
  Fields l1(lines[0]);
  a.Tvl = l1.Text(1);
  a.Arr = l1.Text(2);
  a.arrurl = l1.Text(3);
  Fields l2(lines[1]);
  a.Dag = l2.Text(1);
  a.aDatum = l2.Text(3);
  a.iDatum = l2.Text(4);
  a.eDatum = l2.Text(5);
  Fields l3(lines[2]);
  ReadFees(l3, 1, a);
  a.efaktor = l3.Text(4);
  if (auto v = l3.WholeIfGiven(5, 0, 1)) a.licens = static_cast<std::uint8_t>(*v);
  if (auto v = l3.WholeIfGiven(6, 0, 1)) a.vakthund = static_cast<std::uint8_t>(*v);
  Fields l4(lines[3]);
  a.pgiro = l4.Text(1);
  a.bgiro = l4.Text(2);
  a.postgiromode = GiroKindOf(l4.Text(3));
  a.startlista = l4.Decimal(4);
  for (int j = 1; j <= 3; ++j) a.logi[j] = l4.Decimal(4 + j);
  Fields l5(lines[4]);
  ReadAdress(l5, a.adress);
  for (const Fields* f : {&l1, &l2, &l3, &l4, &l5}) LogIfBad(*f);
}

}  // namespace

void ImportLog(std::string_view text) { LstWriteLn(text); }

// ---------------------------------------------------------------- the club

void ImportBas(ImportContext& ctx, const ImportLines& lines) {
  if (InfoUsedRecs >= kMaxClubs) {
    MyMsg = W("Max antal klubbregister uppnått kan ej addera!");
    ErrorMsg(201);
    ImportLog(MyMsg.str());
    OpenMedlFiles();
    ctx.stop = true;
    return;
  }
  const std::int32_t previous = CurrentClub;
  InitInfoRec();
  InfoRec& r = Buf::InfoRec;
  Fields f(lines[0]);
  r.Klubb = f.Text(1);
  r.EgetBG = f.Text(2);
  r.EgetPG = f.Text(3);
  r.postgiromode = GiroKindOf(f.Text(4));
  for (int i = 1; i <= 5; ++i) {
    // Category codes as they stand: members' fee codes are compared exactly.
    if (!f.Empty(3 + 2 * i)) r.Category[i].Name = f.Text(3 + 2 * i);
    if (auto v = f.DecimalIfGiven(4 + 2 * i)) r.Category[i].medlavg = *v;
  }
  ReadFees(f, 15, r);
  if (auto v = f.WholeIfGiven(18, kI32Min, kI32Max)) r.licens = *v == 1 ? 1 : 0;
  LogIfBad(f);
  TAdress* adresses[] = {&r.adress, &r.adressS, &r.adressR, &r.adressK};
  for (int i = 0; i < 4; ++i) {
    Fields a(lines[static_cast<std::size_t>(1 + i)]);
    ReadAdress(a, *adresses[i]);
  }
  for (int i = 1; i <= 9; ++i) r.girotext[i] = Fields(lines[static_cast<std::size_t>(4 + i)]).Text(1);

  std::int32_t n = 0;
  if (!SaveInfoRec(true, n)) {
    IxportAddMod(r.Klubb.view(), 0, 0);
    ImportLog(W("föreningen kunde inte sparas: ") + r.Klubb.str());
    // The club that was current comes back with its files.
    bool ok = false, eof = false;
    std::int32_t club = previous;
    if (club > 0) ReadInfoRec(RcRtn, "", club, ok, eof);
    if (ok) OpenMedlFiles();
    ctx.stop = true;
    return;
  }
  IxportAddMod(r.Klubb.view(), 1, 0);
  CreateMedlFile();
}

// ---------------------------------------------------------------- members

void ImportPersoner(ImportContext& ctx, const ImportLines& lines) {
  if (EUsedRecs(MedlFile) >= kMaxMedl) {
    MyMsg = W("Max antal [") + IntToStrW(kMaxMedl, 4) + W("] namn uppnått kan ej addera!");
    ErrorMsg(1);
    ImportLog(MyMsg.str());
    ctx.stop = true;
    return;
  }
  InitMedlRec();
  MedlRec& m = Buf::MedlRec;
  Fields f(lines[0]);
  const std::string lnr = f.Text(1);
  m.Lnr = lnr.empty() ? std::string("9999") : lnr;
  m.lastname = MedlNameCase(f.Text(2));
  m.firstname = MedlNameCase(f.Text(3));
  m.adress = MedlNameCase(f.Text(4));
  m.postnr = f.Text(5);
  m.ort = MedlNameCase(f.Text(6));
  m.persnr = f.Text(7);
  m.Utdkod = f.Text(8);
  m.avgkod = f.Text(9);
  m.tfn = f.Text(10);
  m.funkt = f.Text(11);
  m.bricknummersi = static_cast<std::int32_t>(f.Whole(12, kI32Min, kI32Max));
  m.bricknummerem = static_cast<std::int32_t>(f.Whole(13, kI32Min, kI32Max));
  m.aktiv = f.Text(14);
  m.ranking = static_cast<std::int32_t>(f.Whole(15, kI32Min, kI32Max));
  m.emailadr = f.Text(16);
  m.rankingpoints = f.Hundredths(17);
  LogIfBad(f);
  std::int32_t rec = 0;
  AddMedl(true, rec);
  const bool added = IsamSucceeded && rec > 0;
  if (!added) ImportLog(W("medlemmen kunde inte sparas: ") + f.line());
  IxportAddMod(Buf::MedlRec.SortOrdn.view(), added ? 1 : 0, 0);
}

// ---------------------------------------------------------------- competitions

void ImportTavling(ImportContext& ctx, const ImportLines& lines) {
  FlushImportTarget(ctx);
  InitAnmRec();
  const std::string key = UpperStr(Fields(lines[1]).Text(2)).substr(0, 10);
  std::int32_t recno = 0;
  bool stored = false, eof = false;
  GetAnm(FindRtn, key, recno, stored, eof);
  if (stored) {
    // Its entries leave the counters; the file's entries and team rows
    // take their place.
    AccumulateAnmSums(-1);
    EmptyCompetition();
  } else {
    InitAnmRec();
    if (EUsedRecs(AnmFile) >= kMaxAnm) {
      MyMsg = W("Max antal tävlingsinbjudningar uppnått kan ej addera!");
      ErrorMsg(201);
      ImportLog(MyMsg.str());
      ctx.stop = true;
      return;
    }
  }
  FillCompetition(lines, key);
  if (stored) {
    PutAnm(recno);
  } else {
    recno = 0;
    AddAnm(true, recno);
  }
  const bool ok = IsamSucceeded && recno > 0;
  const std::string text = Buf::AnmRec.Arr.str() + " " + Buf::AnmRec.Dag.str() + " " + Buf::AnmRec.tDatum.str();
  if (!ok) {
    ImportLog(W("tävlingen kunde inte sparas: ") + text);
    IxportAddMod(text, 0, 0);
    return;
  }
  AnmPos.RecNo = recno;
  ctx.target = ImportTarget{};
  ctx.target.active = true;
  ctx.target.recno = recno;
  IxportAddMod(text, stored ? 0 : 1, stored ? 1 : 0);
}

void ImportLaganm(ImportContext& ctx, const ImportLines& lines) {
  ImportTarget& t = ctx.target;
  if (!t.active) return Dropped(W("laganmälan utan tävling, hoppas över: "), lines[0]);
  if (t.teamRows >= kMaxLagRows) return Dropped(W("mer än 20 lagrader, hoppas över: "), lines[0]);
  laganmRec& row = Buf::LagRec.L[++t.teamRows];
  Fields f(lines[0]);
  row.count = static_cast<std::int16_t>(f.Whole(1, kI16Min, kI16Max));
  row.text = f.Text(2);
  row.fee = f.Decimal(3);
  row.plac = static_cast<std::int16_t>(f.Whole(4, kI16Min, kI16Max));
  row.nstart = static_cast<std::int16_t>(f.Whole(5, kI16Min, kI16Max));
  row.segrartid = static_cast<std::int32_t>(f.Whole(6, kI32Min, kI32Max));
  row.ltid = static_cast<std::int32_t>(f.Whole(7, kI32Min, kI32Max));
  LogIfBad(f);
  t.dirty = true;
}

void ImportMedlanm(ImportContext& ctx, const ImportLines& lines) {
  ImportTarget& t = ctx.target;
  if (!t.active) return Dropped(W("anmälan utan tävling, hoppas över: "), lines[0]);
  if (t.entrySlots >= kMaxPersAnm) return Dropped(W("mer än 200 anmälningar, hoppas över: "), lines[0]);
  Fields f(lines[0]);
  const std::string first = f.Text(1).substr(0, 14);
  const std::string last = f.Text(2).substr(0, 30);
  const std::string klass = f.Text(3).substr(0, 8);
  std::int32_t prec = FindEntryMedl(0, first, last);
  if (prec == 0) {
    InitMedlRec();
    Buf::MedlRec.firstname = first;
    Buf::MedlRec.lastname = last;
    Buf::MedlRec.aktiv = klass;
    AddMedl(true, prec);
    if (!IsamSucceeded || prec <= 0)
      return Dropped(W("anmäld medlem kunde inte läggas till, hoppas över: "), lines[0]);
  }
  persanmRec& e = Buf::AnmRec.persAnm[++t.entrySlots];
  e.prec = static_cast<std::int16_t>(prec);
  e.firstname = Buf::MedlRec.firstname;
  e.lastname = Buf::MedlRec.lastname;
  e.klass = klass;
  e.avgflag = static_cast<std::uint8_t>(f.Whole(4, 0, 3));
  e.eavgflag = static_cast<std::uint8_t>(f.Whole(5, 0, 1));
  for (int j = 1; j <= 3; ++j) e.logi[j] = static_cast<std::uint8_t>(f.Whole(5 + j, 0, 255));
  e.plats = static_cast<TPlatsStatus>(f.Whole(9, kI16Min, kI16Max));
  e.startande = static_cast<std::int16_t>(f.Whole(10, kI16Min, kI16Max));
  e.segrtid = static_cast<std::int32_t>(f.Whole(11, kI32Min, kI32Max));
  e.ltid = static_cast<std::int32_t>(f.Whole(12, kI32Min, kI32Max));
  e.stid = static_cast<std::int32_t>(f.Whole(13, kI32Min, kI32Max));
  const std::string badge = f.Empty(14) ? std::string("  ") : GetIxportField(lines[0], ',', 14);
  e.mark = 0;
  for (int level = 1; level <= 9; ++level)
    if (UpperStr(MarkName(level)) == UpperStr(badge)) {
      e.mark = static_cast<std::uint8_t>(level);
      break;
    }
  e.bansize = static_cast<std::uint32_t>(f.Whole(15, 0, std::numeric_limits<std::uint32_t>::max()));
  e.avgift = f.Decimal(16);
  e.eavgift = f.Decimal(17);
  const AnmRec& a = Buf::AnmRec;
  if (e.avgift == 0) e.avgift = e.avgflag == 1 ? a.avge : e.avgflag == 2 ? a.avgu : e.avgflag == 3 ? a.avgo : 0.0;
  // A late supplement only for a late entry.
  if (e.eavgift == 0 && e.eavgflag == 1)
    e.eavgift = e.avgflag == 1 ? a.avgee : e.avgflag == 2 ? a.avgeu : e.avgflag == 3 ? a.avgeo : 0.0;
  LogIfBad(f);
  t.dirty = true;
}

void ImportAnmVal(ImportContext& ctx, const ImportLines& lines) {
  Fields f(lines[0]);
  const std::optional<std::int64_t> n = ReadWholeNumber(f.Text(1));
  if (!n || *n < 1 || *n > 10) {
    ImportLog(W("säsong utanför 1..10, behålls som den var: ") + f.line());
    return;
  }
  FlushImportTarget(ctx);
  CloseAnmFiles();
  Buf::InfoRec.anmval = static_cast<std::int16_t>(*n);
  OpenAnmFiles(true);
}

void FlushImportTarget(ImportContext& ctx) {
  ImportTarget& t = ctx.target;
  if (t.active && t.dirty) {
    AnmRec& a = Buf::AnmRec;
    if (t.teamRows > 0) {
      SumLagTotals();
      a.Sum.ord = Buf::LagRec.L[0].fee;
      a.Sum.nord = Buf::LagRec.L[0].count;
      a.Sum.all = a.Sum.ord;
    }
    AccumulateAnmSums(1);
    PutAnm(t.recno);
    if (!IsamSucceeded) {
      MyMsg = W("Tävlingen \"") + a.tDatum.str() + W("\" kunde inte sparas: ") + MsgText(IsamError);
      ErrorMsg(201);
      ImportLog(MyMsg.str());
    }
  }
  t = ImportTarget{};
}
