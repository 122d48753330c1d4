#include "clubforms/LagGridRules.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "clubforms/EntryNumbers.h"
#include "platform/CodePage.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "runtime/EnteredText.h"

namespace {

constexpr int kIdCount = 8;

struct IdInfo {
  const char* heading;
  int width;
  const char* hint;  // UTF-8
};

// Indexed by column id, so the order of the entries must follow the ids.
const IdInfo kIds[kIdCount] = {
    {"rad", 3, ""},
    {"+/-", 1, "Ange minus <-> för att radera anmälan"},
    {"lag/klass/namn", 30, "lagnamn/klass/namn mm"},
    {"avg ", 5, "total anmälningsavgift"},
    {"plac", 5,
     "0=inga, -1=fels, -2=utg, -3=ejs, -4=inställt, -5=fullföljt, -6=diskval, -7=ej godkänd, "
     "-8=inställt, -9=struken, -10=ej fullföljt, -11=godkänd"},
    {"nstart", 6, "antal startande"},
    {"ltid", 6, "löptid (mmm:ss)"},
    {"stid", 6, "segrartid (mmm:ss)"},
};

bool KnownId(int id) { return id >= 0 && id < kIdCount; }

// The readers store through a setter: the record's fields are packed and
// may not be bound to references.

// A typed time in seconds, when it fits the 32-bit field.
template <typename Store>
bool ReadTime(std::string_view text, Store store) {
  // The value is held in 64 bits until its range is checked; a time that does not fit is refused
  // instead of being cut by the cast.
  const std::int64_t v = TimeStrToSecs(4, text);
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return false;
  store(static_cast<std::int32_t>(v));
  return true;
}

// A blank text is 0; otherwise a whole number within the 16-bit field.
template <typename Store>
bool ReadInt16(std::string_view text, Store store) {
  std::int64_t v = 0;
  if (text.find_first_not_of(' ') == std::string_view::npos) {
    store(std::int16_t{0});
    return true;
  }
  // "40000" is refused because it exceeds 32767, and store is then not called, so the field keeps
  // its value.
  if (!ReadIntText(text, std::numeric_limits<std::int16_t>::min(),
                   std::numeric_limits<std::int16_t>::max(), v))
    return false;
  store(static_cast<std::int16_t>(v));
  return true;
}

bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

// The model keeps references to the record and map, so both must outlive it. The copies are taken
// here, before any edit or column check can change them.
TLagGridModel::TLagGridModel(LagRec& lag, LagColumnMap& map) : lag_(lag), map_(map), saved_(lag) {
  for (int i = 0; i <= 8; ++i) savedMap_[static_cast<std::size_t>(i)] = map[i];
}

std::string TLagGridModel::Heading(int id) { return KnownId(id) ? kIds[id].heading : "nnn"; }

int TLagGridModel::Width(int id) { return KnownId(id) ? kIds[id].width : 3; }

std::string TLagGridModel::Hint(int id) { return KnownId(id) ? W(kIds[id].hint) : std::string(); }

std::string TLagGridModel::ShownAs(const laganmRec& row, int id) {
  switch (id) {
    case 0: return std::string();
    case 1: return row.count > 0 ? "+" : "-";
    case 2: return row.text.str();
    case 3: return RealToStr2(row.fee, 0);
    case 4: return IntToStrW(row.plac, 0);
    case 5: return IntToStrW(row.nstart, 0);
    case 6: return SecsToTimeStr(4, row.ltid);
    case 7: return SecsToTimeStr(4, row.segrartid);
    default: return "fel";
  }
}

bool TLagGridModel::CheckColumns() {
  bool seen[kCols] = {};
  bool valid = true;
  for (int c = 0; c < kCols && valid; ++c) {
    const int id = map_[c];
    // The range test comes first because id then indexes seen. A map starting 0, 2, 2 fails at the
    // third column, and the whole map is reset.
    valid = id >= 0 && id < kCols && !seen[id];
    if (valid) seen[id] = true;
  }
  if (valid) return false;
  for (int c = 0; c < kCols; ++c) map_[c] = static_cast<std::int8_t>(c);
  return true;
}

int TLagGridModel::IdOf(int col) const { return ValidCol(col) ? map_[col] : -1; }

int TLagGridModel::ColumnOfId(int id) const {
  int found = id;
  // Column 0 is left out of the search since it holds the row numbers.
  for (int c = 1; c < kCols; ++c)
    if (map_[c] == id) found = c;
  return found;
}

const std::string& TLagGridModel::Cell(int row, int col) const {
  static const std::string none;
  // Row 0 is allowed here because it holds the headings; the editing methods accept team rows
  // only.
  if (row < 0 || row > kRows || !ValidCol(col)) return none;
  return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TLagGridModel::RecToGrid(int& row, int& col) {
  for (auto& line : cells_)
    for (auto& cell : line) cell.clear();
  for (int c = 0; c < kCols; ++c) cells_[0][static_cast<std::size_t>(c)] = Heading(IdOf(c));
  int lastTeam = 0;
  for (int r = 1; r <= kRows; ++r) {
    auto& line = cells_[static_cast<std::size_t>(r)];
    line[0] = IntToStrW(r, 3);
    const laganmRec& l = lag_.L[r];
    // A row without a team shows its number only, whatever else its record fields still hold.
    if (l.count <= 0) continue;
    lastTeam = r;
    for (int c = 1; c < kCols; ++c) {
      const int id = IdOf(c);
      line[static_cast<std::size_t>(c)] = id == 1 ? "+" : ShownAs(l, id);
    }
  }
  // With teams in rows 1 and 4 the cursor goes to row 5, not into the gap; with a team in row 20
  // it stays there.
  row = lastTeam == 0 ? 1 : std::min(lastTeam + 1, kRows);
  col = ColumnOfId(2);
  if (col < 1 || col >= kCols) col = 2;
}

void TLagGridModel::SetEditText(int row, int col, std::string_view text) {
  if (!ValidRow(row) || !ValidCol(col)) return;
  cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::string(text);
  laganmRec& l = Row(row);
  switch (IdOf(col)) {
    case 1:
      if (text == "-") l.count = 0;
      break;
    case 2: {
      l.text = CleanEnteredText(text);
      if (!l.text.empty()) {
        l.count = 1;
        const int plus = ColumnOfId(1);
        if (ValidCol(plus) && plus > 0)
          cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(plus)].assign(1, '+');
      }
      break;
    }
    // A number that cannot be read while typing leaves the field as it
    // was; OK refuses the text.
    case 3: {
      double v = 0;
      if (Blank(text)) l.fee = 0;
      else if (ReadEntryFee(text, v)) l.fee = v;
      break;
    }
    case 4: ReadInt16(text, [&l](std::int16_t v) { l.plac = v; }); break;
    case 5: ReadInt16(text, [&l](std::int16_t v) { l.nstart = v; }); break;
    case 6: ReadTime(text, [&l](std::int32_t v) { l.ltid = v; }); break;
    case 7: ReadTime(text, [&l](std::int32_t v) { l.segrartid = v; }); break;
    default: break;
  }
}

std::string TLagGridModel::EditText(int row, int col) const {
  if (!ValidRow(row) || !ValidCol(col)) return std::string();
  const laganmRec& l = lag_.L[row];
  const int id = IdOf(col);
  // A cell holding a number that OK refuses opens with that text: what
  // was typed is never lost, and a second OK refuses it again.
  if (!Readable(id, Cell(row, col))) return Cell(row, col);
  if (id == 1) return l.count < 1 ? "-" : "+";
  return ShownAs(l, id);
}

bool TLagGridModel::Readable(int id, std::string_view text) {
  laganmRec scratch{};
  double v = 0;
  switch (id) {
    case 3: return Blank(text) || ReadEntryFee(text, v);
    case 4: case 5: return ReadInt16(text, [&scratch](std::int16_t n) { scratch.plac = n; });
    case 6: case 7: return ReadTime(text, [&scratch](std::int32_t n) { scratch.ltid = n; });
    default: return true;
  }
}

std::string TLagGridModel::RefusedText(int col) const {
  switch (IdOf(col)) {
    case 3: return RefusedNumberText(EntryNumberKind::Fee);
    case 4: return RefusedNumberText(EntryNumberKind::Placing);
    case 5: return RefusedNumberText(EntryNumberKind::Starters);
    default: return RefusedNumberText(EntryNumberKind::Time);
  }
}

int TLagGridModel::TeamCount() const {
  int n = 0;
  for (int r = 1; r <= kRows; ++r)
    if (lag_.L[r].count > 0) ++n;
  return n;
}

bool TLagGridModel::GridToRec(int& failRow, int& failCol) {
  bool ok = true;
  for (int r = 1; r <= kRows; ++r) {
    laganmRec& l = Row(r);
    if (l.text.empty()) continue;  // no team in this row
    const auto& line = cells_[static_cast<std::size_t>(r)];
    // A removed row is zeroed before any of its cells is read: it takes
    // nothing more, and a number typed into it cannot hold up OK.
    const int plus = ColumnOfId(1);
    const bool marked = plus >= 1 && plus < kCols && IdOf(plus) == 1 && line[static_cast<std::size_t>(plus)] == "-";
    if (marked || l.count < 1) {
      std::memset(static_cast<void*>(&l), 0, sizeof l);
      continue;
    }
    for (int c = 1; c < kCols; ++c) {
      const std::string& t = line[static_cast<std::size_t>(c)];
      bool cellOk = true;
      switch (IdOf(c)) {
        case 2: l.text = CleanEnteredText(t); break;
        case 3: {
          double v = 0;
          if (Blank(t)) l.fee = 0;
          else if ((cellOk = ReadEntryFee(t, v))) l.fee = v;
          break;
        }
        case 4: cellOk = ReadInt16(t, [&l](std::int16_t v) { l.plac = v; }); break;
        case 5: cellOk = ReadInt16(t, [&l](std::int16_t v) { l.nstart = v; }); break;
        case 6: cellOk = ReadTime(t, [&l](std::int32_t v) { l.ltid = v; }); break;
        case 7: cellOk = ReadTime(t, [&l](std::int32_t v) { l.segrartid = v; }); break;
        default: break;
      }
      if (!cellOk) {
        ok = false;
        failRow = r;
        failCol = c;
      }
    }
  }
  return ok;
}

void TLagGridModel::ColumnMoved(int from, int to) {
  if (from < 1 || to < 1 || from >= kCols || to >= kCols) return;
  // Moving 2 to 5 turns the ids 0 1 2 3 4 5 into 0 1 3 4 5 2.
  RotateColumnMap(map_, from, to);
  // The cells move with their column, typed texts included.
  for (int r = 1; r <= kRows; ++r) RotateColumnMap(cells_[static_cast<std::size_t>(r)], from, to);
  // The loop above leaves out row 0, so the headings are written anew from the rotated map.
  for (int c = 0; c < kCols; ++c) cells_[0][static_cast<std::size_t>(c)] = Heading(IdOf(c));
}

// Restores only the caller's record and map; the cell texts keep the edits until RecToGrid fills
// them again.
void TLagGridModel::Cancel() {
  lag_ = saved_;
  for (int i = 0; i <= 8; ++i) map_[i] = savedMap_[static_cast<std::size_t>(i)];
}
