#include "runtime/ETider.h"

#include <algorithm>
#include <array>

#include "platform/Clock.h"
#include "runtime/ESmall.h"

namespace {

// Windows-1252; Sunday is both 0 and 7 so that 1 = Monday .. 7 = Sunday
// index the table directly.
constexpr std::array<std::string_view, 14> kWeekdays = {
    "S\xF6ndag  ", "M\xE5ndag  ", "Tisdag  ", "Onsdag  ", "Torsdag ", "Fredag  ", "L\xF6rdag  ",
    "S\xF6ndag  ", "M\xE5ndag  ", "Tisdag  ", "Onsdag  ", "Torsdag ", "Fredag  ", "L\xF6rdag  ",
};

// Slots 1 to 25 hold running timers. StartTimer never writes slot 0, so it stays 0, and that is
// what a stop on an empty stack subtracts.
constexpr int kTimerSlots = 25;
std::array<std::int64_t, kTimerSlots + 1> timerStart{};
int timerDepth = 0;
std::int64_t secondsOfDay = 0;

constexpr std::int64_t kSecondsPerDay = 86400;

// Reads up to three groups of digits after the first digit of text; each
// group ends at the first non-digit, which is skipped.
std::array<std::int64_t, 3> DigitGroups(std::string_view text) {
  std::array<std::int64_t, 3> groups{};
  std::size_t i = text.find_first_of("0123456789");
  for (auto& g : groups) {
    if (i == std::string_view::npos || i >= text.size()) break;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') g = g * 10 + (text[i++] - '0');
    // Skips exactly one separator, so two in a row give a zero group: '1::5' reads as 1, 0, 5.
    ++i;
  }
  return groups;
}

}  // namespace

Strng29 NowStr;

namespace {
// Fills NowStr when the program starts (NowStr above is constant-initialised,
// so it exists before this runs).
[[maybe_unused]] const bool nowStrFilled = (UpdateNowStr(), true);
}  // namespace

void UpdateNowStr() {
  const platform::LocalTime t = platform::LocalNow();
  NowStr = WeekdayName(t.weekday) + IntToStrZ(t.year, 4) + "-" + IntToStrZ(t.month, 2) + "-" +
           IntToStrZ(t.day, 2) + " " + IntToStrZ(t.hour, 2) + ":" + IntToStrZ(t.minute, 2) + ":" +
           IntToStrZ(t.second, 2);
  secondsOfDay = t.hour * 3600 + t.minute * 60 + t.second;
}

std::string DateTimeStr(int code) {
  const std::string now = NowStr.str();
  // The guard is needed because substr throws when the start lies beyond the end, as it would
  // while NowStr is still empty.
  auto slice = [&now](std::size_t from, std::size_t count) {
    return from < now.size() ? now.substr(from, count) : std::string();
  };
  switch (code) {
    case 12: return slice(8, 7);
    case 17: return slice(8, 5) + "00";
    case 18: return slice(8, 10);
    case 20: return slice(8, 19);
    default: return now;
  }
}

std::string WeekdayName(int index) {
  if (index < 0 || index > 13) index = 0;
  return OemToAnsiStr(kWeekdays[static_cast<std::size_t>(index)]);
}

namespace {

bool ReadDigits(std::string_view s, int& value) {
  value = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + (ch - '0');
  }
  return true;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

}  // namespace

DateKind ReadDateText(std::string_view text, int& year, int& month, int& day) {
  year = month = day = 0;
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return DateKind::Bad;
  if (!ReadDigits(text.substr(0, 4), year) || !ReadDigits(text.substr(5, 2), month) ||
      !ReadDigits(text.substr(8, 2), day))
    return DateKind::Bad;
  if (year == 0 || month > 12) return DateKind::Bad;
  if (day == 0) return DateKind::Unset;  // "-00-00" and "-MM-00"
  if (month == 0 || day > DaysInMonth(year, month)) return DateKind::Bad;
  return DateKind::Real;
}

int IsoWeekday(int year, int month, int day) {
  // Sakamoto's rule gives 0 for Sunday; ISO counts Sunday as 7.
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) --year;
  const int w = (year + year / 4 - year / 100 + year / 400 + t[month - 1] + day) % 7;
  return w == 0 ? 7 : w;
}

std::string WeekdayOfDateText(std::string_view text) {
  int y = 0, m = 0, d = 0;
  if (ReadDateText(text, y, m, d) != DateKind::Real) return {};
  return WeekdayName(IsoWeekday(y, m, d));
}

void GetDateNow(int& year, int& month, int& day, int& weekday) {
  const platform::LocalTime t = platform::LocalNow();
  year = t.year;
  month = t.month;
  day = t.day;
  weekday = t.weekday;
}

void GetTimeNow(int& hour, int& minute, int& second, int& hundredths) {
  const platform::LocalTime t = platform::LocalNow();
  hour = t.hour;
  minute = t.minute;
  second = t.second;
  hundredths = t.millisecond / 10;
}

std::string SecsToTimeStr(int code, std::int64_t seconds) {
  // Bounded so that the magnitude below cannot overflow.
  constexpr std::int64_t kLimit = std::int64_t{1} << 53;
  seconds = std::clamp(seconds, -kLimit, kLimit);
  const std::int64_t n = seconds < 0 ? -seconds : seconds;
  std::int64_t minutes = n / 60;
  const std::int64_t sec = n % 60;
  std::string out;
  switch (code) {
    case 1:
      // Takes off one day: 90000 seconds are 1500 minutes, less 1440 leaves 60, shown as 01:00.
      if (minutes >= 1440) minutes -= 1440;
      out = IntToStrZ(minutes / 60, 2) + ":" + IntToStrZ(minutes % 60, 2);
      break;
    case 4:
      out = IntToStrZ(minutes, 3);
      if (sec != 0) out += ":" + IntToStrZ(sec, 2);
      break;
    case 9:
      out = IntToStrZ(minutes, 3) + ":" + IntToStrZ(sec, 2);
      break;
    default:
      return std::string();
  }
  // The sign takes the place of a leading fill zero, never of a digit.
  if (seconds < 0 && !out.empty()) {
    // Code 4 with -65 first gives 001:05 and then -01:05; -7385 gives 123:05 and then -123:05.
    if (out[0] == '0') out[0] = '-';
    else out.insert(0, 1, '-');
  }
  if (out.size() > 10) out.resize(10);
  return out;
}

std::int64_t TimeStrToSecs(int code, std::string_view text) {
  // Ten characters are the most SecsToTimeStr produces; the cut also keeps the digit groups far
  // too small to overflow in the products below.
  text = text.substr(0, std::min<std::size_t>(text.size(), 10));
  const bool negative = !text.empty() && text[0] == '-';
  const auto g = DigitGroups(text);
  std::int64_t secs = 0;
  switch (code) {
    case 1: secs = g[0] * 3600 + g[1] * 60; break;
    case 4: case 9: secs = g[0] * 60 + g[1]; break;
    default: return 0;
  }
  return negative ? -secs : secs;
}

int StartTimer() {
  // A full stack stays at 25, which keeps the slot inside the array.
  if (timerDepth < kTimerSlots) ++timerDepth;
  UpdateNowStr();
  const int slot = (timerDepth < 1 || timerDepth > kTimerSlots) ? 0 : timerDepth;
  timerStart[static_cast<std::size_t>(slot)] = secondsOfDay;
  return slot;
}

std::string StopTimerStr(int code) {
  UpdateNowStr();
  const int slot = (timerDepth < 1 || timerDepth > kTimerSlots) ? 0 : timerDepth;
  // A start at 23:59:50 (86390) and a stop at 00:00:05 (5) give -86385, which one added day turns
  // into 15.
  std::int64_t elapsed = secondsOfDay - timerStart[static_cast<std::size_t>(slot)];
  while (elapsed < 0) elapsed += kSecondsPerDay;  // a run past midnight
  if (timerDepth > 0) --timerDepth;
  return SecsToTimeStr(code, elapsed);
}

int TimerDepth() { return timerDepth; }

void ResetTimers() {
  timerDepth = 0;
  timerStart.fill(0);
}
