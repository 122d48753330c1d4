// The rules of the individual entry grid, without any widget: the column
// ids and their texts, the per-club column order, the cell texts of the
// entry slots and what typing into a cell, a badge key, fetching members
// and OK do to the competition's entries.
//
// The grid dialog (QxAnmForm1) only mirrors the cells of this model into
// its table and forwards what the user does; everything that changes an
// entry happens here, so it is tested directly.
//
// Rows are the entry slots 1..200 (row 0 is the heading row); grid column
// c (0..17) shows the column id map[c], where map is the club's
// InfoRec.anmFormData1. Column 0 always holds the row numbers. All texts
// are Windows-1252.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "clubdata/QXDefs.h"

namespace anmgrid {

constexpr int kColumns = 18;  // grid columns 0..17, column 0 = row numbers
constexpr int kRows = 201;    // heading row + slots 1..200
constexpr int kMaxSlot = 200;

// The column ids (the grid's vocabulary).
enum ColumnId : int {
  kRad = 0, kPlus = 1, kLastname = 2, kFirstname = 3, kKlass = 4, kAvg = 5, kEavg = 6,
  kLogi1 = 7, kLogi2 = 8, kLogi3 = 9, kStid = 10, kPlac = 11, kNstart = 12, kLtid = 13,
  kSegrtid = 14, kMark = 15, kBansize = 16, kKmtid = 17,
};

// Heading (Windows-1252), width in letters, status hint and the editor's
// edit mask ("mask;keep;blank", see EditMask.h; empty: none).
struct ColumnInfo {
  std::string heading;
  int width = 0;
  std::string hint;
  std::string mask;
};
// The column of an id; an id outside 0..17 is headed "nnn".
const ColumnInfo& Column(int id);

// Map elements 0..18 kept for Cancel.
using MapCopy = std::array<std::int8_t, 19>;

// Keys the badge column reacts to.
enum class BadgeKey { Delete, Space, Other };

// A fee as typed: a point or a comma as the decimal mark, blanks around
// allowed, NaN and infinity refused. False when it is not such a number.
bool ReadReal(std::string_view text, double& value);
// A text read as a whole number within lo..hi; false otherwise.
bool ReadInteger(std::string_view text, std::int64_t lo, std::int64_t hi, std::int64_t& value);

// The time-per-kilometre text (mmm:ss) of the stored 32-bit value.
std::string KmTidText(std::int64_t seconds);

}  // namespace anmgrid

class TAnmGridRules {
 public:
  using Map = PArray<std::int8_t, 0, 30>;

  // anm: the competition whose entries are edited; map: the club's column
  // order. Both are changed in place and must outlive the rules.
  TAnmGridRules(AnmRec& anm, Map& map);

  // ---- columns

  // Resets an invalid map (an element outside 0..17, or two equal) to the
  // identity, also for Cancel; true when it was reset.
  bool AnmGridColumns();
  int IdAt(int col) const;
  // The last grid column 1..17 showing id; id itself when none does.
  int ColumnOfId(int id) const;
  std::string Heading(int col) const;
  // Rotates the map the way the grid moved a column (from, to in 1..17).
  void ColumnMoved(int from, int to);

  // ---- cells

  const std::string& Cell(int row, int col) const;
  // Fills the cells of every slot with a member entry (prec >= 1).
  void AnmRecToGrid();
  // The text of id for the slot as the grid shows it.
  std::string ShownText(int slot, int id) const;

  // ---- slots

  persanmRec& Slot(int slot) { return anm_.persAnm[slot]; }
  // A row whose slot holds an entry (a name); only these are edited.
  bool IsEntryRow(int row) const;
  // Slots 1..200 with prec > 0.
  int MemberEntryCount() const;

  // ---- editing

  // Whether the cell may become current (names and km time cannot).
  bool CanSelect(int row, int col) const;
  // The text an editor starts with (entry rows: from the stored field,
  // unless the cell holds a number that OK would refuse: then that text,
  // so that what was typed is never lost).
  std::string EditText(int row, int col) const;
  // The edit mask of the cell's editor (empty: none). A start text that
  // the column's mask cannot hold opens without the mask, so that opening
  // an editor never changes what it shows.
  std::string EditMask(int row, int col) const;
  // What the status bar says when OK refuses a cell of this column.
  std::string RefusedText(int col) const;
  // The status hint of the cell's column (empty outside entry rows).
  std::string Hint(int row, int col) const;
  // The grid reports a new text for a cell (while typing and when the
  // editor closes): the cell takes it and the column's rule runs.
  void SetEditText(int row, int col, std::string_view text);
  // A key released in the badge column; true when the badge changed.
  bool KeyUp(int row, int col, anmgrid::BadgeKey key);

  // ---- fetching members

  // 1 + the highest slot whose prec is not 0 (1 when none); may be 201.
  int FirstFree() const;
  // True when a slot 1..200 is already the entry of this member: same
  // record number and the same names (upper-cased).
  bool IsEntered(std::int32_t recno, const MedlRec& medl) const;
  // Puts the member into slot `next` as a fresh entry and advances next.
  // False (nothing changed) for record number 0, a member already entered,
  // or when next is past slot 200.
  bool AddMember(int& next, std::int32_t recno, const MedlRec& medl);

  // ---- OK and Cancel

  // Stores every entry row's cells into its slot; removed entries are
  // zeroed and get nothing more. False when a number cell could not be
  // read; failRow/failCol then name the last such cell in scan order.
  bool AnmGridToRec(int& failRow, int& failCol);
  // The state taken at construction, for Cancel.
  const persAnmArr& SavedEntries() const { return savedEntries_; }
  const anmgrid::MapCopy& SavedMap() const { return savedMap_; }
  // Puts back the entries and map elements 0..18 taken at construction.
  void Restore();

 private:
  void WriteCell(int slot, int id, std::string_view text);
  void WriteAllCells(int slot);
  void ApplyRule(int slot, int id, std::string_view text);
  // Copies a value typed for one slot to the slots of the same class.
  template <typename Setter>
  void SameClass(int slot, int id, std::string_view text, Setter set);
  void RecomputeBadge(int slot);
  void RecomputeKmTid(int slot);
  bool StoreCell(int slot, int id, const std::string& text);
  // Whether OK can read the text of a number cell (other cells: always).
  static bool Readable(int id, std::string_view text);

  AnmRec& anm_;
  Map& map_;
  std::array<std::array<std::string, anmgrid::kColumns>, anmgrid::kRows> cells_{};
  persAnmArr savedEntries_;
  anmgrid::MapCopy savedMap_{};
};
