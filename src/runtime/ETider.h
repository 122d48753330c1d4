// The program's date and time texts and elapsed-time measurement.
//
// NowStr holds the weekday, the date and the time of the last refresh
// ('Tisdag  2024-03-05 14:07:09', 27 bytes, Windows-1252). It is refreshed
// only at program start, by the timers and by the report writer's page
// footers, so every slice of it gives the moment of the last refresh.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/OvkTypes.h"

extern Strng29 NowStr;

// Refreshes NowStr and the seconds of the day from the clock.
void UpdateNowStr();
// A slice of NowStr: 12 year-month, 17 year + "-00", 18 date, 20 date and
// time. Other codes give the whole text.
std::string DateTimeStr(int code);
// Swedish weekday name of 8 characters; 0 and 7 are Sunday, an index
// outside 0..13 is taken as 0.
std::string WeekdayName(int index);
// A date text "YYYY-MM-DD" (its first ten characters; a tail after them is
// not read): Real when it names a day of the calendar, Unset for the
// program's own marks of a date not yet fixed ("YYYY-MM-00", "YYYY-00-00"),
// Bad for anything else (letters, February 30th, month 13, year 0000).
enum class DateKind { Real, Unset, Bad };
DateKind ReadDateText(std::string_view text, int& year, int& month, int& day);
// The weekday name (8 characters) of a real date; '' for an unset or bad one.
std::string WeekdayOfDateText(std::string_view text);
// The ISO weekday of a date of the calendar, Monday 1 .. Sunday 7.
int IsoWeekday(int year, int month, int day);

// The clock's parts; weekday 1 = Monday .. 7 = Sunday.
void GetDateNow(int& year, int& month, int& day, int& weekday);
void GetTimeNow(int& hour, int& minute, int& second, int& hundredths);

// Seconds as a time text: 1 hh:mm (time of day), 4 mmm:ss or mmm when the
// seconds are 0, 9 mmm:ss. A negative value is shown with a leading '-'.
std::string SecsToTimeStr(int code, std::int64_t seconds);
// Reads a time text (code 4: minutes and seconds, '12:34', '-1:05', '90').
std::int64_t TimeStrToSecs(int code, std::string_view text);

// Timer stack (25 deep): StartTimer returns its slot; StopTimerStr gives
// the time since the matching start, past midnight included.
int StartTimer();
std::string StopTimerStr(int code);
int TimerDepth();
// Empties the timer stack (program start; tests).
void ResetTimers();
