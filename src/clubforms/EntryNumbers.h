// Numbers typed into the competition dialog and the entry grids, read the
// same way whatever the user's locale: a point as the decimal mark, an
// optional sign, blanks around the number ignored. A decimal comma, an
// exponent, NaN and infinity are not numbers.
#pragma once

#include <cstdint>
#include <string_view>

// A real number; false when the text is empty or no number.
bool ReadRealText(std::string_view text, double& value);
// A whole number in lo..hi; false when the text is empty, no whole number
// or out of that range.
bool ReadIntText(std::string_view text, std::int64_t lo, std::int64_t hi, std::int64_t& value);
