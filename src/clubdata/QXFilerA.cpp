#include "clubdata/QXFilerA.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMedlLookup.h"
#include "clubdata/QXMisc.h"
#include "clubdata/QXMiscCategories.h"
#include "platform/CodePage.h"
#include "runtime/ECountForm.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"

namespace {

std::string KeyOf(std::string_view key) { return AnsiToOemStr(key.substr(0, 30)); }

// Writes the competition buffer to recno as stored text (index untouched).
void WriteAnmRecord(std::int32_t recno) {
  AnmRecToOem();
  EPutRec(AnmFile, recno, Buf::AnmRec);
  AnmRecFromOem();
}

// True when team record recno exists and is in use. The read goes into a
// scratch record, so LagRec is not touched.
bool LagSlotLive(std::int32_t recno) {
  if (recno <= 0 || recno >= EFileLen(LagFile)) return false;
  ::LagRec probe;
  EGetRec(LagFile, recno, probe);
  return IsamSucceeded && probe.DataStatus == 0;
}

// Step 4 of storing a competition: a team record exactly while row 0
// counts a team. A link that names no live team record counts as none, so
// a freed or reused slot is never written into or freed again.
void StoreOrDropTeams() {
  std::int32_t link = Buf::AnmRec.laganm;  // a copy: the packed field is not aligned
  if (link > 0 && !LagSlotLive(link)) link = 0;
  if (Buf::LagRec.L[0].count > 0) {
    PutLag(link == 0, link);
  } else {
    if (link > 0) DeleteLag(RcRtn, "", link, true);
    link = 0;
  }
  Buf::AnmRec.laganm = link;
}

}  // namespace

// ---------------------------------------------------------------- competitions

void GetAnm(FixtRtnTypes mode, std::string_view key, std::int32_t& recno, bool& ok, bool& eof) {
  std::string k = KeyOf(key);
  const std::int32_t last = EFileLen(AnmFile) - 1;
  eof = false;
  IsamSucceeded = true;
  switch (mode) {
    case FindRtn: EFindKey(AnmFile, 1, recno, k); break;
    case NextRtn: {
      IsamKeyStr found(k);
      ENextKey(AnmFile, 1, recno, found);
      eof = !IsamSucceeded;
      break;
    }
    case SearchRtn: {
      IsamKeyStr found(k);
      ESearchKey(AnmFile, 1, recno, found);
      break;
    }
    case ClearRtn:
      EClearKey(AnmFile, 1);
      recno = 0;
      AnmPos.RecNo = 0;
      break;
    default: break;
  }
  eof = eof || recno > last;
  ok = IsamSucceeded && !eof && recno != 0;
  eof = !ok;
  if (!ok) return;
  EGetRec(AnmFile, recno, Buf::AnmRec);
  AnmRecFromOem();
  ok = Buf::AnmRec.DataStatus == 0;
  if (!ok) return;
  AnmPos.RecNo = recno;

  std::int32_t link = Buf::AnmRec.laganm;
  if (link > 0) {
    bool ok2 = false, eof2 = false;
    GetLag(RcRtn, "", link, ok2, eof2);
    const bool readFailed = !ok2 && !IsamSucceeded && link < EFileLen(LagFile);
    if (ok2 && Buf::LagRec.L[0].count == 0) DeleteLag(RcRtn, "", link, true);
    if (!ok2) InitLagRec();
    if (!ok2 || Buf::LagRec.L[0].count == 0) {
      Buf::AnmRec.laganm = 0;
      // The freed or dead slot may be taken by another competition's teams:
      // the stored competition must stop naming it now. After a failed
      // read the link may still be good, so the disk is left alone.
      if (!readFailed) WriteAnmRecord(recno);
    }
  }
  if (Buf::AnmRec.laganm <= 0) InitLagRec();
  CacheAnmRec(recno);
}

void AddAnm(bool add, std::int32_t& recno) {
  AnmRecToOem();
  if (add && EUsedRecs(AnmFile) >= kMaxAnm) {
    IsamSucceeded = false;
    recno = 0;
    AnmPos.RecNo = 0;
    AnmRecFromOem();
    MyMsg = W("Maxantalet [") + IntToStrW(kMaxAnm, 4) + W("] uppnått. Kan ej addera!");
    ErrorMsg(1);
    return;
  }
  // The competition and its key are one change. Its team record lives in a
  // set of its own and is stored on its own.
  EBeginChange(AnmFile);
  if (add) {
    Buf::AnmRec.DataStatus = 0;
    EAddRec(AnmFile, recno, Buf::AnmRec);
    if (!IsamSucceeded) {
      EEndChange(AnmFile);
      AnmRecFromOem();
      return;
    }
    AnmPos.RecNo = recno;
    AnmPos.Marker = 1;
    Buf::AnmRec.iLnr = static_cast<std::int16_t>(recno);
    // A new competition owns no team record yet, whatever its buffer says:
    // a link copied along would write into another competition's teams.
    Buf::AnmRec.laganm = 0;
  }
  StoreOrDropTeams();
  EPutRec(AnmFile, recno, Buf::AnmRec);
  if (IsamSucceeded) EAddKey(AnmFile, 1, recno, Buf::AnmRec.tDatum.view());
  EEndChange(AnmFile);
  if (!IsamSucceeded && add) {
    // Nothing of the new competition was stored.
    recno = 0;
    AnmPos.RecNo = 0;
  }
  AnmRecFromOem();
  CacheAnmRec(recno);
}

void PutAnm(std::int32_t recno) {
  AnmRecToOem();
  StoreOrDropTeams();
  EPutRec(AnmFile, recno, Buf::AnmRec);
  AnmRecFromOem();
  CacheAnmRec(recno);
}

void DeleteAnm(FixtRtnTypes mode, std::string_view key, std::int32_t recno, bool deleteRecord) {
  const std::string k = KeyOf(key);
  if (mode == FindRtn) {
    EFindKey(AnmFile, 1, recno, k);
    if (!IsamSucceeded) recno = 0;
  }
  if (recno <= 0 || recno >= EFileLen(AnmFile)) {
    IsamSucceeded = false;
    return;
  }
  // A freed slot holds the free chain, not a competition: leave it alone.
  ::AnmRec probe;
  EGetRec(AnmFile, recno, probe);
  if (!IsamSucceeded || probe.DataStatus != 0) {
    IsamSucceeded = false;
    return;
  }
  Buf::AnmRec = probe;
  // Deleting the competition takes its key and its record in one change.
  if (deleteRecord) EBeginChange(AnmFile);
  EDeleteKey(AnmFile, 1, recno, Buf::AnmRec.tDatum.view());
  if (deleteRecord) {
    if (IsamSucceeded) EDeleteRec(AnmFile, recno);
    EEndChange(AnmFile);
  }
  AnmRecFromOem();
  if (!deleteRecord || !IsamSucceeded) return;
  AnmPos.RecNo = 0;
  AnmPos.Marker = 1;
  MyMsg = W("Anmälningen \"") + Buf::AnmRec.tDatum.str() + W("\", raderad...");
  ErrorMsg(1);
  if (Buf::AnmRec.laganm > 0) {
    DeleteLag(RcRtn, "", Buf::AnmRec.laganm, true);
    Buf::AnmRec.laganm = 0;
  }
}

void ClearAnmTeamLinks() {
  const std::int32_t len = EFileLen(AnmFile);
  for (std::int32_t r = 1; r < len; ++r) {
    ::AnmRec rec;
    EGetRec(AnmFile, r, rec);
    if (!IsamSucceeded || rec.DataStatus != 0 || rec.laganm == 0) continue;
    rec.laganm = 0;
    EPutRec(AnmFile, r, rec);
  }
}

// ---------------------------------------------------------------- team records

void GetLag(FixtRtnTypes mode, std::string_view /*key*/, std::int32_t& recno, bool& ok, bool& eof) {
  const std::int32_t last = EFileLen(LagFile) - 1;
  eof = false;
  IsamSucceeded = true;
  switch (mode) {
    case FindRtn:
    case SearchRtn: recno = 0; break;
    case NextRtn: recno = recno + 1; break;
    case ClearRtn:
      recno = 0;
      LagPos.RecNo = 0;
      break;
    default: break;
  }
  eof = recno > last;
  ok = IsamSucceeded && !eof && recno > 0;
  eof = !ok;
  if (!ok) return;
  EGetRec(LagFile, recno, Buf::LagRec);
  LagRecFromOem();
  ok = IsamSucceeded && Buf::LagRec.DataStatus == 0;
  if (ok) {
    LagPos.RecNo = recno;
  } else {
    const bool status = IsamSucceeded;
    InitLagRec();
    IsamSucceeded = status;
  }
  CacheLagRec(recno);
}

void PutLag(bool add, std::int32_t& recno) {
  if (!add && !LagSlotLive(recno)) add = true;
  LagRecToOem();
  // A new team record is stored whole by its one journaled AddRec.
  if (add) {
    Buf::LagRec.DataStatus = 0;
    EAddRec(LagFile, recno, Buf::LagRec);
    if (!IsamSucceeded) {
      recno = 0;
      LagRecFromOem();
      return;
    }
    LagPos.RecNo = recno;
    LagPos.Marker = 1;
  } else {
    EPutRec(LagFile, recno, Buf::LagRec);
  }
  LagRecFromOem();
  CacheLagRec(recno);
}

void DeleteLag(FixtRtnTypes mode, std::string_view /*key*/, std::int32_t recno, bool deleteRecord) {
  if (mode == FindRtn) recno = 0;
  if (!LagSlotLive(recno)) {
    IsamSucceeded = false;
    return;
  }
  EGetRec(LagFile, recno, Buf::LagRec);
  LagRecFromOem();
  if (!deleteRecord) return;
  EDeleteRec(LagFile, recno);
  InitLagRec();
  LagPos.RecNo = 0;
  LagPos.Marker = 1;
}

// ---------------------------------------------------------------- entries

int AnmIndividualCount(const AnmRec& anm) {
  int n = 0;
  for (int i = 1; i <= kMaxPersAnm; ++i)
    if (anm.persAnm[i].prec > 0) ++n;
  return n;
}

int AnmIndividualCount() { return AnmIndividualCount(Buf::AnmRec); }

int AnmTeamCount() { return Buf::LagRec.L[0].count; }

bool AnmHasEntries() {
  const int teams = AnmTeamCount();
  if (teams != 0) return teams > 0;
  return AnmIndividualCount() > 0;
}

// ---------------------------------------------------------------- fees

double RefFeeTable::at(int eavgflag, int avgflag) const {
  if (eavgflag < 0 || eavgflag > 1 || avgflag < 0 || avgflag > 3) return 0;
  return fee[eavgflag][avgflag];
}

RefFeeTable ReferenceFees(const AnmRec& anm) {
  RefFeeTable t{};
  static const char* const kClass[4] = {"H60", "H21E", "H10", "H60"};
  for (int late = 0; late <= 1; ++late) {
    for (int cat = 0; cat <= 3; ++cat) {
      std::uint8_t applied = 0;
      t.fee[late][cat] = CalcEntryFee(anm, late ? 'E' : ' ', kClass[cat], kClass[cat], applied);
    }
  }
  return t;
}

double EntryFee(const persanmRec& e, const RefFeeTable& ref) {
  const double own = e.avgift + e.eavgift;
  return own != 0 ? own : ref.at(e.eavgflag, e.avgflag);
}

double ExtraServiceAmount(const AnmRec& anm, const persanmRec& e) {
  double extra = 0;
  for (int j = 1; j <= 3; ++j)
    if (e.logi[j] > 0) extra += anm.logi[j];
  return extra;
}

// ---------------------------------------------------------------- totals

namespace {

// The Sum bookkeeping of one entry.
void AddToSum(SumRec& s, const persanmRec& e, double fee, double extra, int sign) {
  const auto n = static_cast<std::int16_t>(sign);
  s.all += sign * fee + sign * extra;
  if (e.eavgflag == 0) {
    s.nord = static_cast<std::int16_t>(s.nord + n);
    s.ord += sign * fee;
    switch (e.avgflag) {
      case 1: s.ne = static_cast<std::int16_t>(s.ne + n); s.e += sign * fee; break;
      case 2: s.nu = static_cast<std::int16_t>(s.nu + n); s.u += sign * fee; break;
      case 3: s.no = static_cast<std::int16_t>(s.no + n); s.o += sign * fee; break;
      default: break;
    }
  } else if (e.eavgflag == 1) {
    s.neft = static_cast<std::int16_t>(s.neft + n);
    s.eft += sign * fee;
    switch (e.avgflag) {
      case 1: s.nee = static_cast<std::int16_t>(s.nee + n); s.ee += sign * fee; break;
      case 2: s.neu = static_cast<std::int16_t>(s.neu + n); s.eu += sign * fee; break;
      case 3: s.neo = static_cast<std::int16_t>(s.neo + n); s.eo += sign * fee; break;
      default: break;
    }
  }
}

}  // namespace

void AddCategoryAnm(std::int32_t count, std::uint8_t kind, double amount) {
  const int s = Buf::InfoRec.anmval;
  if (s < 1 || s > 10 || kind > 1) return;
  int k = FindMedlCategory();
  if (k <= 0 || k > 5) k = 5;
  for (int cat : {k, 0}) {
    CategoryAnmRec& c = Buf::InfoRec.CategoryAnm[s][cat];
    if (kind == 0) {
      c.AnmCount = static_cast<std::int16_t>(c.AnmCount + count);
      c.sumAnmavg += count * amount;
    } else {
      c.EanmCount = static_cast<std::int16_t>(c.EanmCount + count);
      c.sumEanmavg += count * amount;
    }
  }
}

void SumLagTotals() {
  laganmRec& total = Buf::LagRec.L[0];
  total.count = 0;
  total.text.clear();
  total.fee = 0;
  for (int r = 1; r <= kMaxLagRows; ++r) {
    const laganmRec& row = Buf::LagRec.L[r];
    total.count = static_cast<std::int16_t>(total.count + row.count);
    total.fee += row.count * row.fee;
  }
}

// ---------------------------------------------------------------- members of entries

namespace {

// The entry's member into MedlRec (by number when the names match, else
// by name); false when no member counts.
bool LookupEntryMember(const persanmRec& e) { return MedlOpen && FindEntryMedl(e) != 0; }

// The member number of MedlRec as a number (0 when it is none).
std::int32_t MemberNumber() {
  std::int32_t n = 0;
  for (char ch : Buf::MedlRec.Lnr.view()) {
    if (ch == ' ') continue;
    if (ch < '0' || ch > '9') return 0;
    n = n * 10 + (ch - '0');
  }
  return n;
}

// The Sum and counter bookkeeping of one entry; true when its member was
// found (and counted in the member's category).
bool CountEntry(const persanmRec& e, const RefFeeTable& ref, int sign) {
  const double fee = EntryFee(e, ref);
  AddToSum(Buf::AnmRec.Sum, e, fee, ExtraServiceAmount(Buf::AnmRec, e), sign);
  if (!LookupEntryMember(e)) return false;
  AddCategoryAnm(sign, e.eavgflag, fee);
  return true;
}

// One slot in the class ordering.
struct OrderItem {
  std::string key;  // class key + time text + member number
  int slot;
};

std::string OrderKey(std::string_view classKey, std::int32_t time, std::int32_t memberNo) {
  return std::string(classKey.substr(0, 29)) + SecsToTimeStr(4, time) + IntToStrZ(memberNo, 4);
}

// Puts the member entries in slots 1..n in the order of their keys and
// zeroes every other slot, so that no gap stands before a used slot.
void OrderEntries(std::vector<OrderItem>& items) {
  const int last = static_cast<int>(items.size());
  CounterText(2, W("Vänta! Sorterar i nummerklassordning!"));
  for (int a = 0; a + 1 < last; ++a) {
    CounterText(3, W("Antal:") + IntToStrW(a + 1, 4) + " [" + IntToStrW(last, 4) + "]");
    for (int b = a + 1; b < last; ++b)
      if (items[a].key >= items[b].key) std::swap(items[a], items[b]);
  }
  auto saved = std::make_unique<persAnmArr>(Buf::AnmRec.persAnm);
  std::memset(static_cast<void*>(&Buf::AnmRec.persAnm), 0, sizeof(persAnmArr));
  for (int k = 0; k < last; ++k) Buf::AnmRec.persAnm[k + 1] = (*saved)[items[k].slot];
}

}  // namespace

void AccumulateAnmSums(std::int32_t sign) {
  const RefFeeTable ref = ReferenceFees(Buf::AnmRec);
  for (int i = 1; i <= kMaxPersAnm; ++i) {
    const persanmRec e = Buf::AnmRec.persAnm[i];
    if (e.prec > 0) CountEntry(e, ref, sign);
  }
}

void UpdateAnmCounters(QWidget* /*owner*/, std::int32_t sign) {
  if (!MemAvailFor(static_cast<std::int64_t>(sizeof(persAnmArr)))) {
    MyMsg = W("Minnesbrist vid uppdatering av räknare");
    ErrorMsg(201);
    return;
  }
  CounterScope counter(nullptr, false, 4, "");
  CounterText(2, W("Vänta! Ordnar räknare.."));
  const RefFeeTable ref = ReferenceFees(Buf::AnmRec);
  std::vector<OrderItem> items;
  for (int i = 1; i <= kMaxPersAnm; ++i) {
    const persanmRec e = Buf::AnmRec.persAnm[i];
    if (e.prec <= 0) continue;
    CounterText(3, W("Antal:") + IntToStrW(i, 4) + "[" + IntToStrW(kMaxPersAnm, 4) + "]");
    if (CountEntry(e, ref, sign))
      items.push_back({OrderKey(ClassSortKey(e.klass.view()), e.ltid, MemberNumber()), i});
    else
      items.push_back({OrderKey("zzzzzzzz", 86399, 9999), i});
  }
  if (sign == 1 && !items.empty()) OrderEntries(items);
}

// ---------------------------------------------------------------- the date key

bool AnmDateKey(std::string_view typed, std::string& key) {
  std::size_t from = 0, to = typed.size();
  while (from < to && typed[from] == ' ') ++from;
  while (to > from && typed[to - 1] == ' ') --to;
  const std::string t = UpperStr(typed.substr(from, to - from));
  if (t.size() != 10 && t.size() != 11) return false;
  for (std::size_t i = 0; i < 10; ++i) {
    const bool dash = i == 4 || i == 7;
    if (dash ? t[i] != '-' : (t[i] < '0' || t[i] > '9')) return false;
  }
  if (t.size() == 11 && (t[10] < 'A' || t[10] > 'Z')) return false;
  key = t.substr(2);
  return true;
}

bool AnmKeyExists(std::string_view key) {
  if (!AnmOpen) return false;
  std::int32_t rec = 0;
  EFindKey(AnmFile, 1, rec, KeyOf(key));
  return IsamSucceeded && rec > 0;
}
