// Lists of invitations, entries and results.
//
// The picked competitions of the current season as one list, grouped by
// date with a double rule between groups: mode 0 the invitations (dates,
// organiser, deadlines, contact address), mode 1 the invitations with the
// club's entries, mode 2 the results (each entry with its result, times
// and badge-relevant figures; a competition not yet held prints as in
// mode 1, one without entries not at all).
//
// Entries are laid out in cells across the report column from column 10;
// a competition longer than a report column goes on in the next one.
#pragma once

#include <string>
#include <vector>

#include "clubdata/QXDefs.h"

class QWidget;

void PrintTvlLista(QWidget* owner, int mode);

// Print helpers (the job must be running; the competition is the one in
// Buf::AnmRec, its team rows in Buf::LagRec).

// The column captions under the club's name.
void PrintTvlListHeader();

// One entry or relay row of a competition: its 32-character cell and, in
// mode 2, its result cell (empty otherwise).
struct TvlCell {
  std::string entry;
  std::string result;
};
// The cells of the competition's entries (relay rows when it has relay
// teams), their members found once through the shared lookup.
std::vector<TvlCell> TvlCells(int mode);

// The room of one competition in the list: the lines it booked before its
// first line, and the line the pen is on. Each line beyond the booking
// books its own room, so a competition longer than a report column goes
// on in the next one.
class TvlItemRoom {
 public:
  explicit TvlItemRoom(int booked) : booked_(booked) {}
  // Ends the competition's current line and moves to its next one.
  void NextLine();

 private:
  int booked_;
  int line_ = 1;
};

// Lays out the cells. With lines = 0 on entry it only counts the lines the
// layout needs and returns that number in lines; with lines above 0 it
// prints them ("Anmälda:" first, on the line after the pen's), and each
// new line goes through room.
void PrintTvlEntries(const std::vector<TvlCell>& cells, int mode, int& lines, TvlItemRoom* room = nullptr);

// One competition; date is the text that groups the list, previous the
// group's date so far.
void PrintTvlListItem(int mode, std::string& previous, const std::string& date);

// The result cell of an individual entry and of a relay row (cut to 46).
std::string TvlResultText(const persanmRec& entry);
std::string TvlResultText(const laganmRec& row);
