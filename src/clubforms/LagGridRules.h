// The rules of the team entry grid, without any widget: the column map and
// its check, the headings, widths and hints of the column ids, the texts
// the cells show, the rule applied when a cell gets a new text, the
// storing of all cells at OK and the restore at Cancel.
//
// The model holds the grid's cell texts (Windows-1252) and works on the
// team record and the column map it is given (the program-wide LagRec and
// InfoRec.anmFormData2); the dialog only shows the cells and passes the
// user's edits in. Rows are 1..20 (team rows), columns 0..7; column c
// shows the column id map[c]; column 0 always shows the row number.
//
//   id 0 "rad"  row number      id 4 "plac"    placing or result code
//   id 1 "+/-"  removal mark    id 5 "nstart"  number of starters
//   id 2 "lag/klass/namn" text  id 6 "ltid"    running time (mmm:ss)
//   id 3 "avg " fee             id 7 "stid"    winner's time (mmm:ss)
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "clubdata/QXDefs.h"

using LagColumnMap = PArray<std::int8_t, 0, 10>;

class TLagGridModel {
 public:
  static constexpr int kCols = 8;
  static constexpr int kRows = 20;

  // Takes the copies for Cancel (the record and map elements 0..8).
  TLagGridModel(LagRec& lag, LagColumnMap& map);

  // Column ids: heading ("nnn" for an id outside 0..7), width in letters,
  // status hint (Windows-1252).
  static std::string Heading(int id);
  static int Width(int id);
  static std::string Hint(int id);
  // What a cell of id shows for a row ("fel" for an unknown id).
  static std::string ShownAs(const laganmRec& row, int id);

  // Resets map elements 0..7 to 0..7 when one is outside 0..7 or two are
  // equal; true when it did.
  bool CheckColumns();
  // Fills the cells of the rows with count > 0 (column 0: row numbers) and
  // gives the cursor: the text column of the row after the last team.
  void RecToGrid(int& row, int& col);

  int IdOf(int col) const;
  // The last column 1..7 that shows id; the id itself when none does.
  int ColumnOfId(int id) const;

  const std::string& Cell(int row, int col) const;
  // A new text for a cell: stores it and applies the rule of its id to the
  // row (in any row 1..20).
  void SetEditText(int row, int col, std::string_view text);
  // The text an editor of the cell starts with: the stored field's, or
  // the cell's own when OK would refuse it.
  std::string EditText(int row, int col) const;
  // What the status bar says when OK refuses a cell of this column.
  std::string RefusedText(int col) const;
  // Rows 1..20 with count > 0.
  int TeamCount() const;

  // Stores every cell of the rows that hold a team; false when a number
  // cannot be read or lies outside its field, with the last such cell (in
  // row, then column order) in failRow / failCol.
  bool GridToRec(int& failRow, int& failCol);

  // A column moved from position from to position to (1..7): the map
  // elements in between, and the cells with them, rotate the same way.
  void ColumnMoved(int from, int to);

  // Puts the team record and map elements 0..8 back as they were.
  void Cancel();

 private:
  laganmRec& Row(int r) { return lag_.L[r]; }
  // Whether OK can read the text of a cell of id.
  static bool Readable(int id, std::string_view text);
  bool ValidRow(int r) const { return r >= 1 && r <= kRows; }
  bool ValidCol(int c) const { return c >= 0 && c < kCols; }

  LagRec& lag_;
  LagColumnMap& map_;
  LagRec saved_;
  std::array<std::int8_t, 9> savedMap_{};
  std::array<std::array<std::string, kCols>, kRows + 1> cells_;
};

// Rotates elements from..to of a column map as a grid moves its column
// from position from to position to (shared by both entry grids).
template <typename Map>
void RotateColumnMap(Map& map, int from, int to) {
  if (from == to) return;
  const auto moved = map[from];
  if (from > to) {
    for (int i = from; i > to; --i) map[i] = map[i - 1];
  } else {
    for (int i = from; i < to; ++i) map[i] = map[i + 1];
  }
  map[to] = moved;
}
