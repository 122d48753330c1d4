// Numbers typed into the competition dialog and the entry grids, read the
// same way whatever the user's locale: a point as the decimal mark, an
// optional sign, blanks around the number ignored. An exponent, NaN and
// infinity are not numbers; a decimal comma is one only in a fee.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A real number; false when the text is empty or no number.
bool ReadRealText(std::string_view text, double& value);
// A fee: a real number whose decimal mark may also be a comma ("12,50"),
// as a secretary in Sweden types it.
bool ReadEntryFee(std::string_view text, double& value);
// A whole number in lo..hi; false when the text is empty, no whole number
// or out of that range.
bool ReadIntText(std::string_view text, std::int64_t lo, std::int64_t hi, std::int64_t& value);

// What the entry grids' status bar says when OK refuses a cell, by what
// the cell holds (Windows-1252).
enum class EntryNumberKind { Fee, Placing, Starters, CourseLength, Time };
std::string RefusedNumberText(EntryNumberKind kind);
