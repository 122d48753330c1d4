// Record initialisers and the rules of the club data: deadline texts,
// class ages and the age check, entry fees and badge levels.
//
// Every text here is Windows-1252 bytes; class letters are compared as they
// are (case-sensitive), since designations are stored upper-cased.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "clubdata/QXDefs.h"
#include "runtime/OvkTypes.h"

// Fresh records in the program-wide buffers.
void InitInfoRec();  // a new club's defaults; no club current
void InitMedlRec();  // a fresh member; member file position cleared
void InitAnmRec();   // a fresh competition from the current club's settings
void InitLagRec();   // all zero

// The same defaults on any record. InitAnmRec takes the fees from `info`
// and `year` (four digits) for its date texts.
void InitInfoRec(InfoRec& r);
void InitMedlRec(MedlRec& r);
void InitAnmRec(AnmRec& r, const InfoRec& info, std::string_view year);
void InitLagRec(LagRec& r);

// Splits a deadline text "Weekday  YYYY-MM-DD" into its weekday (cut to 7)
// and its date (cut to 10); with shortYear the century is left out.
void SplitDayDate(bool shortYear, std::string_view text, Strng7& day, Strng10& date);

// The age number of a class designation: every digit from the first digit
// on, read as one number ('H21-35' gives 2135); 0 when there is none.
std::int32_t ClassAge(std::string_view klass);

// Checks that a class fits the age of a member born in the two-digit year
// birthYear, in the year `year` counted from 1900. msg is written only when
// the class does not fit. Age numbers without a band of their own (1..5,
// 22..34) never fit; above 90 a class takes every age from its number up.
void CheckClassAge(std::int32_t year, std::int32_t birthYear, std::string_view klass,
                   std::string& msg);

// Fee categories of an entry.
constexpr std::uint8_t kFeeElite = 1;
constexpr std::uint8_t kFeeYouth = 2;
constexpr std::uint8_t kFeeOther = 3;

// The entry fee of a class in the current competition (the buffer AnmRec);
// late "E"/"e" asks for the late fee. altKlass is charged instead of an
// open class. cat gets the fee category applied.
double CalcEntryFee(char late, std::string_view klass, std::string_view altKlass,
                    std::uint8_t& cat);
double CalcEntryFee(const AnmRec& anm, char late, std::string_view klass,
                    std::string_view altKlass, std::uint8_t& cat);

// The late-entry rule read from efaktor: a factor ("*1.5", "*1,5") or an
// amount to add ("25"), each bounded as the fee rule wants.
struct LateRule {
  bool factor;   // true: multiply by value; false: add value
  double value;
};
LateRule ReadLateRule(std::string_view efaktor);

// The badge code of a result (a code of MarkNames) by the badge table of
// the current competition (AnmRec.mtabell); old is the code so far,
// t the runner's and w the winner's time in seconds.
std::string BadgeLevel(std::string_view old, std::int32_t t, std::int32_t w,
                       std::string_view klass);
std::string BadgeLevel(std::int16_t mtabell, std::string_view old, std::int32_t t,
                       std::int32_t w, std::string_view klass);
