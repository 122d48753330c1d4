// What the printed reports over competitions share: the season check, the
// competition pick list, the loop over the picked competitions and a few
// layout helpers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pickforms/AnmPick.h"
#include "platform/Throttle.h"

class QWidget;

// True when the current season holds competitions; otherwise the message
// line says "Inga tävlingsinbjudningar inmatade!".
bool SeasonHasCompetitions();

// Builds the competition pick list over the current season with multiple
// choice and runs its dialog (options as TAnmPick::InitA). Null when it
// was cancelled or nothing was picked.
std::unique_ptr<TAnmPick> PickCompetitions(QWidget* owner, bool datum, bool xonly, std::int32_t skod);

// The loop over the picked competitions: position p from 0 while the pick
// list gives a competition; each is read into Buf::AnmRec (its team rows
// into Buf::LagRec), the report dialog shows its position against the
// total and its date and organiser, and printItem prints it. Stops after
// the competition at which the job was cancelled. Returns how many were
// printed.
int PrintPickedCompetitions(TEPick& pick, const std::function<void()>& printItem);

// True at most every 25 ms: for progress shown from a long loop, where
// every change of the report dialog's count repaints it at once.
class ProgressThrottle : public platform::Throttle {
 public:
  ProgressThrottle() : platform::Throttle(std::chrono::milliseconds(25)) {}
};

// The competition in Buf::AnmRec as its date, a blank and its organiser.
std::string AnmStatusText();

// Today as year-month-day, read after a refresh of the date text (which
// may date from the program's start).
std::string TodayDateText();

// s between double quotes.
std::string Quoted(std::string_view s);
// A class whose results are kept in whole minutes: "PRE" anywhere in it.
bool IsPreClass(std::string_view klass);
// Writes text at character column col of the current report column.
void WriteAt(int col, std::string_view text);
// Three thin lines under the stretch from character column fromCol to the
// pixel position toX on the current line (a sum rule).
void SumRule(int fromCol, int toX);
// Writes text right-aligned at the right edge of the report column.
void WriteRightAligned(std::string_view text);
