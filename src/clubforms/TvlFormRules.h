// The rules of the competition dialog that need no window: the date shown
// for a stored date key, the date key test of OK with its proposal of the
// next littera, the fee texts, the organiser's web address and which entry
// buttons are enabled. All texts are Windows-1252.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The date edit's text of a stored date key: the century "19" before a key
// beginning with "9" or "8", else "20" ("04-12-31A" -> "2004-12-31A").
std::string TvlDateEditText(std::string_view tDatum);

// The outcome of the date test at OK.
struct TvlDateCheck {
  enum Result { Ok, Malformed, Exists } result = Malformed;
  std::string key;       // the key ("04-12-31A") when it could be formed
  std::string proposal;  // Exists: the date text with the next littera
  std::string message;   // status text for Malformed and Exists
};
// Checks a typed competition date against the season's keys (exists tells
// whether a key is taken): a text that is no date with century and at most
// one letter, or whose date is no day of the calendar (February 30th), is
// refused; the unset marks "YYYY-MM-00" and "YYYY-00-00" pass; a key that exists is refused with the date text
// with the next letter ("A" when there is none, "B" after "A", ...).
TvlDateCheck CheckTvlDate(std::string_view typed, const std::function<bool(std::string_view)>& exists);

// A deadline's date text: empty (no deadline yet) or "YYYY-MM-DD", a day
// of the calendar or the unset marks "YYYY-MM-00" and "YYYY-00-00".
bool DeadlineDateReads(std::string_view typed);

// The weekday a day edit shows beside a date text: the date's own weekday
// (7 characters) when the text is a day of the calendar; otherwise, for an
// unset or unreadable date, the day shown so far.
std::string TvlDayFor(std::string_view dateText, std::string_view shownDay);

// A fee as the dialog shows it: a whole number; empty for 0.
std::string TvlFeeText(double fee);
// A fee text read at OK: empty (the field stays), or a number.
enum class FeeRead { Empty, Number, Bad };
FeeRead ReadTvlFee(std::string_view text, double& value);

// The address that "www" opens: only an absolute http or https address
// with a host; a text beginning "www." gets "http://" in front. False for
// anything else (a path, a file: or other address, a malformed text).
bool OrganiserWebAddress(std::string_view typed, std::string& url);

// Which entry controls are enabled for the team count of LagRec row 0 and
// the number of individual entries.
struct TvlEntryButtons {
  bool anmal = true;   // "anmäl"
  bool tabell = true;  // the badge-table list
  bool lag = true;     // "laganmäl"
};
TvlEntryButtons TvlButtonsFor(int teams, int individuals);
