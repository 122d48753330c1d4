#include "clubforms/AnmGridRules.h"
#include "clubforms/EditMask.h"
#include "clubforms/EntryNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"

namespace anmgrid {

namespace {

// Strips blanks only, not tabs. The result is a view into the caller's text and lives no longer
// than that.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::vector<ColumnInfo> MakeColumns() {
  const std::string marks = W("markera för extra avgift, logi, buss mm");
  const std::string names = W("namn anmäld medlem");
  return {
      {W("rad"), 3, "", ""},
      {"+", 1, W("Ange minus <-> för att radera anmälan"), ""},
      {W("efternamn"), 18, names, ""},
      {W("förnamn"), 14, names, ""},
      {W("klass"), 8, W("klassbeteckning"), ""},
      {W("avg "), 6, W("ordinarie anmälningsavgift"), ""},
      {W("eavg"), 6, W("ytterligare efteranmälningsavgift"), ""},
      {"1", 1, marks, ""},
      {"2", 1, marks, ""},
      {"3", 1, marks, ""},
      {W("stid"), 5, W("starttid"), "00:00;1; "},
      {W("plac"), 4,
       W("0=inga,-1=fels,-2=utg,-3=ejs,-4=instä,-5=godk,-6=diskv,-7=ej godk,-9=struk,"
         "-10=ej fullf,-11=fullf"),
       "#000;0; "},
      {W("nstart"), 4, W("antal startande"), "0000;0; "},
      {W("ltid"), 6, W("löptid (mmm:ss)"), "000:00;1; "},
      {W("stid"), 6, W("segrartid (mmm:ss)"), "000:00;1; "},
      {W("mä"), 2,
       W("<mellanslag> för att ändra märke (G,S,B,uJ,uB,uS,uG,uE,uM), <delete> för att radera"),
       ""},
      {W("banlä"), 6, W("banlängd i meter"), "00000;0; "},
      {W("kmtid"), 6, W("kilometertiden"), ""},
  };
}

// Narrows a 64-bit value without wrapping: 5000000000 becomes 2147483647.
std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Negative values become 0, since the field that takes the result is unsigned.
std::uint32_t ClampU32(std::int64_t v) {
  return static_cast<std::uint32_t>(
      std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::uint32_t>::max()));
}

// Used both while typing and at OK, so the two read a time text alike. There is no failure result;
// a time cell is never refused.
std::int32_t TypedTime(std::string_view text) { return Clamp32(TimeStrToSecs(4, text)); }

// A time as its masked editor shows it: minutes zero-filled to the
// mask's minute digits, ":" and the seconds; empty when it does not fit.
std::string MaskedTimeText(std::int32_t secs, int minuteDigits) {
  if (secs < 0) return std::string();
  const std::int64_t minutes = secs / 60;
  std::int64_t limit = 1;
  for (int i = 0; i < minuteDigits; ++i) limit *= 10;
  if (minutes >= limit) return std::string();
  return IntToStrZ(minutes, minuteDigits) + ":" + IntToStrZ(secs % 60, 2);
}

std::string Capitalised(std::string_view name) { return ProperStr(UpperStr(name)); }

}  // namespace

const ColumnInfo& Column(int id) {
  // Built once at the first call and kept for the whole run, so callers may hold on to the
  // reference.
  static const std::vector<ColumnInfo> columns = MakeColumns();
  static const ColumnInfo bad{"nnn", 3, "", ""};
  return id >= 0 && id < kColumns ? columns[static_cast<std::size_t>(id)] : bad;
}

bool ReadReal(std::string_view text, double& value) { return ReadEntryFee(Trimmed(text), value); }

bool ReadInteger(std::string_view text, std::int64_t lo, std::int64_t hi, std::int64_t& value) {
  return ReadIntText(Trimmed(text), lo, hi, value);
}

std::string KmTidText(std::int64_t seconds) { return SecsToTimeStr(9, seconds); }

}  // namespace anmgrid

using namespace anmgrid;

// The copies are taken before any edit. The saved map has 19 elements, one more than the grid has
// columns.
TAnmGridRules::TAnmGridRules(AnmRec& anm, Map& map) : anm_(anm), map_(map), savedEntries_(anm.persAnm) {
  for (int i = 0; i <= 18; ++i) savedMap_[static_cast<std::size_t>(i)] = map_[i];
}

// ---- columns

bool TAnmGridRules::AnmGridColumns() {
  bool valid = true;
  for (int i = 0; i < kColumns && valid; ++i) {
    // Eighteen values within 0..17 with no two equal must use every id once, so these two tests
    // are enough to prove a full order.
    if (map_[i] < 0 || map_[i] >= kColumns) valid = false;
    for (int j = 0; j < i && valid; ++j)
      if (map_[j] == map_[i]) valid = false;
  }
  if (!valid) {
    // The default order is kept for the club, Cancel included: putting an
    // unusable order back would only be reset again next time.
    for (int i = 0; i < kColumns; ++i) {
      map_[i] = static_cast<std::int8_t>(i);
      savedMap_[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(i);
    }
  }
  // Headings are looked up through the map, so this has to come after a bad map has been replaced.
  for (int c = 0; c < kColumns; ++c) cells_[0][static_cast<std::size_t>(c)] = Heading(c);
  for (int r = 1; r < kRows; ++r) cells_[static_cast<std::size_t>(r)][0] = IntToStrW(r, 3);
  return !valid;
}

int TAnmGridRules::IdAt(int col) const { return col >= 0 && col < kColumns ? map_[col] : -1; }

int TAnmGridRules::ColumnOfId(int id) const {
  // The search does not stop at a hit, and falls back to the id itself. A caller that must not
  // touch a wrong column has to check IdAt on the result, as WriteCell does.
  int found = id;
  for (int c = 1; c < kColumns; ++c)
    if (map_[c] == id) found = c;
  return found;
}

std::string TAnmGridRules::Heading(int col) const { return Column(IdAt(col)).heading; }

void TAnmGridRules::ColumnMoved(int from, int to) {
  // Column 0 takes no part, so the row numbers stay where they are.
  if (from < 1 || to < 1 || from >= kColumns || to >= kColumns || from == to) return;
  auto rotate = [from, to](auto&& at) {
    // Must be a copy, as the first shift overwrites the source. Moving 5 to 2 shifts columns 4, 3
    // and 2 one step right, and the old column 5 lands in 2.
    auto moved = at(from);
    if (from > to) {
      for (int i = from; i > to; --i) at(i) = at(i - 1);
    } else {
      for (int i = from; i < to; ++i) at(i) = at(i + 1);
    }
    at(to) = moved;
  };
  rotate([this](int i) -> std::int8_t& { return map_[i]; });
  // The cells travel with their column, typed texts included.
  for (auto& row : cells_) rotate([&row](int i) -> std::string& { return row[static_cast<std::size_t>(i)]; });
}

// ---- cells

const std::string& TAnmGridRules::Cell(int row, int col) const {
  // Gives positions outside the grid something lasting to refer to.
  static const std::string none;
  if (row < 0 || row >= kRows || col < 0 || col >= kColumns) return none;
  return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

std::string TAnmGridRules::ShownText(int slot, int id) const {
  const persanmRec& e = anm_.persAnm[slot];
  switch (id) {
    case kRad: return IntToStrW(slot, 3);
    case kPlus: return e.prec > 0 ? "+" : "-";
    case kLastname: return Capitalised(e.lastname.view());
    case kFirstname: return Capitalised(e.firstname.view());
    case kKlass: return e.klass.str();
    case kAvg: return RealToStr2(e.avgift, 0);
    case kEavg: return RealToStr2(e.eavgift, 0);
    // An unmarked cell must be exactly one blank: when read back, a single blank gives 0 and any
    // other text gives 1. The index runs from 1, so kLogi2 (8) reads logi[2].
    case kLogi1: case kLogi2: case kLogi3: return e.logi[id - kLogi1 + 1] > 0 ? "X" : " ";
    case kStid: return SecsToTimeStr(4, e.stid);
    case kPlac: return IntToStrW(e.plats, 0);
    case kNstart: return IntToStrW(e.startande, 0);
    case kLtid: return SecsToTimeStr(4, e.ltid);
    case kSegrtid: return SecsToTimeStr(4, e.segrtid);
    case kMark: return std::string(MarkName(e.mark));
    case kBansize: return IntToStrW(e.bansize, 0);
    case kKmtid: return KmTidText(e.kmtid);
    default: return "fel";
  }
}

void TAnmGridRules::WriteCell(int slot, int id, std::string_view text) {
  const int col = ColumnOfId(id);
  // ColumnOfId may have returned its fallback, a column that shows something else; the last test
  // keeps the text out of it.
  if (col >= 1 && col < kColumns && IdAt(col) == id)
    cells_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(col)] = std::string(text);
}

void TAnmGridRules::WriteAllCells(int slot) {
  for (int c = 1; c < kColumns; ++c)
    cells_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(c)] = ShownText(slot, IdAt(c));
}

void TAnmGridRules::AnmRecToGrid() {
  for (int r = 1; r <= kMaxSlot; ++r)
    if (anm_.persAnm[r].prec >= 1) WriteAllCells(r);
}

// ---- slots

bool TAnmGridRules::IsEntryRow(int row) const {
  // The name decides, not prec. An entry struck with "-" has prec 0 but keeps its name, so it
  // stays an entry row until OK clears it.
  return row >= 1 && row <= kMaxSlot && !anm_.persAnm[row].lastname.empty();
}

int TAnmGridRules::MemberEntryCount() const {
  int n = 0;
  // An entry struck with "-" drops out of the count at once, before OK.
  for (int r = 1; r <= kMaxSlot; ++r)
    if (anm_.persAnm[r].prec > 0) ++n;
  return n;
}

// ---- editing

bool TAnmGridRules::CanSelect(int row, int col) const {
  if (!IsEntryRow(row)) return true;
  const int id = IdAt(col);
  return id != kLastname && id != kFirstname && id != kKmtid;
}

std::string TAnmGridRules::EditText(int row, int col) const {
  if (!IsEntryRow(row)) return Cell(row, col);
  const int id = IdAt(col);
  if (!Readable(id, Cell(row, col))) return Cell(row, col);
  const persanmRec& e = anm_.persAnm[row];
  std::string masked;
  switch (id) {
    case kPlus: return e.prec < 1 ? "-" : "+";
    case kKlass: return UpperStr(e.klass.view());
    case kStid: masked = MaskedTimeText(e.stid, 2); break;
    case kLtid: masked = MaskedTimeText(e.ltid, 3); break;
    case kSegrtid: masked = MaskedTimeText(e.segrtid, 3); break;
    default: break;
  }
  return masked.empty() ? ShownText(row, id) : masked;
}

std::string TAnmGridRules::EditMask(int row, int col) const {
  if (!IsEntryRow(row)) return std::string();
  const std::string& mask = Column(IdAt(col)).mask;
  if (mask.empty() || !TextFitsMask(TranslateEditMask(mask), EditText(row, col))) return std::string();
  return mask;
}

std::string TAnmGridRules::RefusedText(int col) const {
  switch (IdAt(col)) {
    case kAvg: case kEavg: return RefusedNumberText(EntryNumberKind::Fee);
    case kPlac: return RefusedNumberText(EntryNumberKind::Placing);
    case kNstart: return RefusedNumberText(EntryNumberKind::Starters);
    case kBansize: return RefusedNumberText(EntryNumberKind::CourseLength);
    default: return RefusedNumberText(EntryNumberKind::Time);
  }
}

std::string TAnmGridRules::Hint(int row, int col) const {
  return IsEntryRow(row) ? Column(IdAt(col)).hint : std::string();
}

void TAnmGridRules::SetEditText(int row, int col, std::string_view text) {
  if (row < 1 || row > kMaxSlot || col < 1 || col >= kColumns) return;
  // Stored before the rule runs, because some rules replace the cell with their own text, such as
  // a computed late fee or a shortened course length.
  cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::string(text);
  if (IsEntryRow(row)) ApplyRule(row, IdAt(col), text);
}

template <typename Setter>
void TAnmGridRules::SameClass(int slot, int id, std::string_view text, Setter set) {
  // The typed slot is passed over, since the caller has already set its field. The others get both
  // field and cell: OK reads each row from its own cells, and an old text there would undo the
  // copied value.
  const std::string klass = anm_.persAnm[slot].klass.str();
  for (int r = 1; r <= kMaxSlot; ++r) {
    if (r == slot || anm_.persAnm[r].klass.view() != klass) continue;
    set(anm_.persAnm[r]);
    WriteCell(r, id, text);
  }
}

void TAnmGridRules::RecomputeBadge(int slot) {
  persanmRec& e = anm_.persAnm[slot];
  // Works from the stored times, class and present mark, so callers set a new time before calling
  // this.
  const std::string code = BadgeLevel(anm_.mtabell, MarkName(e.mark), e.ltid, e.segrtid, e.klass.view());
  e.mark = MarkIndex(code);
  WriteCell(slot, kMark, MarkName(e.mark));
}

void TAnmGridRules::RecomputeKmTid(int slot) {
  persanmRec& e = anm_.persAnm[slot];
  // Up to 500 metres the old km time and its cell are kept. This also keeps a length of 0 out of
  // the division below.
  if (e.bansize <= 500) return;
  // Seconds per kilometre: 2700 seconds over 6000 metres give 450. The factor 1000.0 makes the sum
  // a floating-point one, so a long time cannot overflow, and a negative result is stored as 0.
  e.kmtid = ClampU32(static_cast<std::int64_t>(std::nearbyint(e.ltid * 1000.0 / e.bansize)));
  WriteCell(slot, kKmtid, KmTidText(e.kmtid));
}

// Runs on half-typed texts too. A number that cannot be read leaves the field as it was, while a
// blank one counts as 0.
void TAnmGridRules::ApplyRule(int slot, int id, std::string_view text) {
  persanmRec& e = anm_.persAnm[slot];
  std::uint8_t cat = 0;
  switch (id) {
    case kPlus:
      // The record number is lost here, so typing "+" afterwards does not bring the entry back;
      // Restore does.
      if (text == "-") e.prec = 0;
      break;
    case kKlass: {
      // The category follows the class as it is stored: upper-cased.
      e.klass = UpperStr(text);
      // Called for the category alone. The fee it returns is dropped, so a new class leaves avgift
      // unchanged.
      CalcEntryFee(anm_, ' ', e.klass.view(), e.klass.view(), cat);
      e.avgflag = cat;
      break;
    }
    case kAvg: {
      double v = 0;
      if (!Trimmed(text).empty() && !ReadReal(text, v)) break;  // refused at OK
      if (v == 0) {
        v = CalcEntryFee(anm_, ' ', e.klass.view(), e.klass.view(), cat);
        e.avgflag = cat;
      }
      e.avgift = v;
      break;
    }
    case kEavg: {
      double v = 0;
      if (!Trimmed(text).empty() && !ReadReal(text, v)) break;
      if (v == 0) {
        // A blank or 0 asks for the surcharge: the late fee less the ordinary fee held in the
        // entry. With a late fee of 150 and avgift 100 it is 50; with avgift 180 it is 0, not -30.
        v = std::max(0.0, CalcEntryFee(anm_, 'E', e.klass.view(), e.klass.view(), cat) - e.avgift);
        e.avgflag = cat;
        // The cell shows the computed late fee, so that OK stores it.
        WriteCell(slot, kEavg, RealToStr2(v, 0));
      }
      e.eavgift = v;
      // The flag is only ever set here; going back to 0 does not clear it.
      if (v != 0) e.eavgflag = 1;
      break;
    }
    case kLogi1: case kLogi2: case kLogi3:
      e.logi[id - kLogi1 + 1] = text == " " ? 0 : 1;
      break;
    case kStid:
      e.stid = TypedTime(text);
      break;
    case kPlac: {
      std::int64_t v = 0;
      if (Trimmed(text).empty() || ReadInteger(text, INT16_MIN, INT16_MAX, v)) e.plats = static_cast<std::int16_t>(v);
      break;
    }
    case kNstart: {
      std::int64_t v = 0;
      if (!Trimmed(text).empty() && !ReadInteger(text, INT16_MIN, INT16_MAX, v)) break;
      e.startande = static_cast<std::int16_t>(v);
      SameClass(slot, id, text, [v](persanmRec& o) { o.startande = static_cast<std::int16_t>(v); });
      break;
    }
    case kLtid:
      e.ltid = TypedTime(text);
      // Both badge and km time are worked out from ltid, so they follow its assignment.
      RecomputeBadge(slot);
      RecomputeKmTid(slot);
      break;
    case kSegrtid: {
      const std::int32_t w = TypedTime(text);
      e.segrtid = w;
      SameClass(slot, id, text, [w](persanmRec& o) { o.segrtid = w; });
      // Comes after SameClass, so each row is judged by the new winner's time. The typed row is
      // included, as SameClass passed it over.
      for (int r = 1; r <= kMaxSlot; ++r)
        if (IsEntryRow(r) && anm_.persAnm[r].klass == e.klass) RecomputeBadge(r);
      break;
    }
    case kBansize: {
      // Five characters hold at most 99999, the upper limit below; "1234567" is read as 12345. The
      // shortened text also goes back to the cell, so the grid shows the length that was stored.
      const std::string_view cut = text.substr(0, std::min<std::size_t>(text.size(), 5));
      std::int64_t v = 0;
      if (!Trimmed(cut).empty() && !ReadInteger(cut, 0, 99999, v)) break;
      e.bansize = static_cast<std::uint32_t>(v);
      WriteCell(slot, kBansize, cut);
      SameClass(slot, id, cut, [v](persanmRec& o) { o.bansize = static_cast<std::uint32_t>(v); });
      for (int r = 1; r <= kMaxSlot; ++r)
        if (IsEntryRow(r) && anm_.persAnm[r].klass == e.klass) RecomputeKmTid(r);
      break;
    }
    default:  // names, badge and km time are not typed into
      break;
  }
}

bool TAnmGridRules::KeyUp(int row, int col, BadgeKey key) {
  if (!IsEntryRow(row) || IdAt(col) != kMark || key == BadgeKey::Other) return false;
  persanmRec& e = anm_.persAnm[row];
  const std::uint8_t old = e.mark;
  // A stored mark above 9 counts as no mark, so the next Space gives 1. From 9 Space goes round to
  // 1, never to 0; Delete is the way to 0.
  const std::uint8_t level = old > 9 ? 0 : old;
  e.mark = key == BadgeKey::Delete ? 0 : static_cast<std::uint8_t>(level >= 9 ? 1 : level + 1);
  if (e.mark == old) return false;
  WriteCell(row, kMark, MarkName(e.mark));
  return true;
}

// ---- fetching members

int TAnmGridRules::FirstFree() const {
  // Gaps are not filled: with slots 1, 2 and 5 in use the answer is 6. A struck entry has prec 0
  // and counts as free if it lies above the last used slot.
  for (int r = kMaxSlot; r >= 1; --r)
    if (anm_.persAnm[r].prec != 0) return r + 1;
  return 1;
}

bool TAnmGridRules::IsEntered(std::int32_t recno, const MedlRec& medl) const {
  const std::string last = UpperStr(medl.lastname.view());
  const std::string first = UpperStr(medl.firstname.view());
  for (int r = 1; r <= kMaxSlot; ++r) {
    const persanmRec& e = anm_.persAnm[r];
    // The number alone is not enough: a slot with the same number but another name is not taken
    // for this member.
    if (e.prec == recno && UpperStr(e.lastname.view()) == last && UpperStr(e.firstname.view()) == first)
      return true;
  }
  return false;
}

bool TAnmGridRules::AddMember(int& next, std::int32_t recno, const MedlRec& medl) {
  // The record number is stored in 16 bits, so a larger one is turned away instead of being cut to
  // a wrong number.
  if (recno <= 0 || recno > INT16_MAX || next < 1 || next > kMaxSlot || IsEntered(recno, medl)) return false;
  persanmRec& e = anm_.persAnm[next];
  std::memset(static_cast<void*>(&e), 0, sizeof e);  // nothing of an earlier entry stays
  e.prec = static_cast<std::int16_t>(recno);
  e.klass = medl.aktiv.view();
  std::uint8_t cat = 0;
  // Needs the class set just above, from which the fee is worked out.
  e.avgift = CalcEntryFee(anm_, ' ', e.klass.view(), e.klass.view(), cat);
  e.avgflag = cat;
  e.lastname = medl.lastname.view();
  e.firstname = medl.firstname.view();
  WriteAllCells(next);
  // Replaces the capitalised names just written with the spelling of the member record; OK
  // capitalises them when it stores the cells.
  WriteCell(next, kLastname, e.lastname.view());
  WriteCell(next, kFirstname, e.firstname.view());
  ++next;
  return true;
}

// ---- OK and Cancel

bool TAnmGridRules::Readable(int id, std::string_view text) {
  if (Trimmed(text).empty()) return true;
  double real = 0;
  std::int64_t whole = 0;
  switch (id) {
    case kAvg: case kEavg: return ReadReal(text, real);
    case kPlac: case kNstart: return ReadInteger(text, INT16_MIN, INT16_MAX, whole);
    case kBansize: return ReadInteger(text.substr(0, std::min<std::size_t>(text.size(), 5)), 0, 99999, whole);
    default: return true;
  }
}

bool TAnmGridRules::StoreCell(int slot, int id, const std::string& text) {
  // Only turns the cell into its field. The badge, km time and fee category are not worked out
  // again and nothing spreads to the class, as ApplyRule did that during typing. On false the
  // field keeps its old value.
  persanmRec& e = anm_.persAnm[slot];
  const bool empty = Trimmed(text).empty();
  double real = 0;
  std::int64_t whole = 0;
  switch (id) {
    case kLastname: e.lastname = Capitalised(text); break;
    case kFirstname: e.firstname = Capitalised(text); break;
    case kKlass: e.klass = UpperStr(text); break;
    case kAvg:
      if (!empty && !ReadReal(text, real)) return false;
      e.avgift = real;
      break;
    case kEavg:
      if (!empty && !ReadReal(text, real)) return false;
      e.eavgift = real;
      if (real != 0) e.eavgflag = 1;
      break;
    case kLogi1: case kLogi2: case kLogi3: e.logi[id - kLogi1 + 1] = text == " " ? 0 : 1; break;
    case kStid: e.stid = TypedTime(text); break;
    case kLtid: e.ltid = TypedTime(text); break;
    case kSegrtid: e.segrtid = TypedTime(text); break;
    case kPlac:
      if (!empty && !ReadInteger(text, INT16_MIN, INT16_MAX, whole)) return false;
      e.plats = static_cast<std::int16_t>(whole);
      break;
    case kNstart:
      if (!empty && !ReadInteger(text, INT16_MIN, INT16_MAX, whole)) return false;
      e.startande = static_cast<std::int16_t>(whole);
      break;
    case kBansize: {
      // Cut as in ApplyRule, so typing and OK agree on the length.
      const std::string cut = text.substr(0, std::min<std::size_t>(text.size(), 5));
      if (!Trimmed(cut).empty() && !ReadInteger(cut, 0, 99999, whole)) return false;
      e.bansize = static_cast<std::uint32_t>(whole);
      break;
    }
    case kKmtid: e.kmtid = ClampU32(TimeStrToSecs(4, text)); break;
    default: break;  // "+" is handled first; the badge is kept
  }
  return true;
}

bool TAnmGridRules::AnmGridToRec(int& failRow, int& failCol) {
  // A bad cell does not stop the scan, so the readable cells of all remaining rows are still
  // stored. On success failRow and failCol are left untouched.
  bool ok = true;
  const int plusCol = ColumnOfId(kPlus);
  for (int r = 1; r <= kMaxSlot; ++r) {
    if (!IsEntryRow(r)) continue;
    persanmRec& e = anm_.persAnm[r];
    if (e.prec == 0 || Cell(r, plusCol) == "-") {
      // A removed entry is zeroed and takes no further cell.
      std::memset(static_cast<void*>(&e), 0, sizeof e);
      // The name is gone with the rest, so a second call passes over this row, although its cells
      // keep their texts.
      continue;
    }
    // Runs in screen order, so failCol is a grid column, not a column id.
    for (int c = 1; c < kColumns; ++c) {
      if (!StoreCell(r, IdAt(c), Cell(r, c))) {
        ok = false;
        failRow = r;
        failCol = c;
      }
    }
  }
  return ok;
}

void TAnmGridRules::Restore() {
  // Puts back records and map only; cells_ keeps the discarded texts and column order until it is
  // filled again.
  anm_.persAnm = savedEntries_;
  for (int i = 0; i <= 18; ++i) map_[i] = savedMap_[static_cast<std::size_t>(i)];
}
