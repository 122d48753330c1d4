// The one strict reader of typed numbers.
//
// A number field accepts blanks around the number, an optional sign, the
// digits and (for decimals) at most one point as the decimal mark. Nothing
// else: no comma, no exponent, no "nan" or "inf", no hexadecimal, no
// trailing letters ("12a" is not 12). The readers never depend on the
// C library's locale, which the application sets from the environment.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A whole number; nullopt when the text is not one or lies outside int64.
std::optional<std::int64_t> ReadWholeNumber(std::string_view text);
// The same, nullopt outside int32.
std::optional<std::int32_t> ReadInt32(std::string_view text);
// A decimal number with a point: "12", "12.5", "-.5", "3."; at least one
// digit. nullopt for anything else.
std::optional<double> ReadDecimalNumber(std::string_view text);
// The same text times 10^decimals as a whole number, rounded to the nearest
// with halves to the even neighbour, worked out from the digits as typed
// (so "1.015" with 2 decimals gives exactly 102, which the product of a
// binary double and 100 would miss). nullopt for a text that is no decimal
// number or a value outside int64.
std::optional<std::int64_t> ReadScaledDecimal(std::string_view text, int decimals);
