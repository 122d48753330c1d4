/*
 * Turns typed text into numbers by checking the characters first and converting afterwards. Each
 * reader works on a view with the outer blanks removed and reports a failure as an empty optional,
 * never as a partial value. ReadInt32 narrows the result of ReadWholeNumber, while
 * ReadScaledDecimal builds its result digit by digit in integers and so meets no binary fractions.
 * No state is kept between calls.
 */
#include "runtime/StrictNumber.h"

#include <charconv>
#include <limits>
#include <string>

namespace {

// Removes spaces only, not tabs, and returns a view into the caller's text. The readers call it
// before taking the sign, so "- 5" is refused.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

std::optional<std::int64_t> ReadWholeNumber(std::string_view text) {
  std::string_view s = TrimBlanks(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Blank text and a lone sign end here; a second sign, as in "--5", fails the digit check below.
  if (s.empty()) return std::nullopt;
  for (char ch : s)
    if (!IsDigit(ch)) return std::nullopt;
  // Read the digits as an unsigned magnitude so that the most negative
  // value is accepted and everything beyond is refused.
  std::uint64_t magnitude = 0;
  // Digits beyond 64 unsigned bits come back as an error in ec, not as a wrapped value.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  constexpr std::uint64_t kMax = std::numeric_limits<std::int64_t>::max();
  if (!negative) {
    if (magnitude > kMax) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
  }
  if (magnitude > kMax + 1) return std::nullopt;
  // 2^63 has no positive int64 form to negate, so the minimum is returned directly.
  if (magnitude == kMax + 1) return std::numeric_limits<std::int64_t>::min();
  return -static_cast<std::int64_t>(magnitude);
}

std::optional<std::int32_t> ReadInt32(std::string_view text) {
  const auto v = ReadWholeNumber(text);
  // Compared in 64 bits before the cast, so 2147483648 is refused instead of turning negative.
  if (!v || *v < std::numeric_limits<std::int32_t>::min() ||
      *v > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

std::optional<double> ReadDecimalNumber(std::string_view text) {
  std::string_view s = TrimBlanks(text);
  std::string plain;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    // from_chars takes a leading minus but no plus, so a plus is dropped.
    if (s.front() == '-') plain += '-';
    s.remove_prefix(1);
  }
  int digits = 0, points = 0;
  for (char ch : s) {
    if (IsDigit(ch)) ++digits;
    else if (ch == '.') ++points;
    else return std::nullopt;
  }
  if (digits == 0 || points > 1) return std::nullopt;
  // from_chars wants a digit before the point.
  if (s.front() == '.') plain += '0';
  plain += s;
  double value = 0;
  const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value,
                                         std::chars_format::fixed);
  if (ec != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
  return value;
}

std::optional<std::int64_t> ReadScaledDecimal(std::string_view text, int decimals) {
  std::string_view s = TrimBlanks(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  const std::size_t point = s.find('.');
  const std::string_view whole = s.substr(0, point);
  const std::string_view frac = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
  auto allDigits = [](std::string_view d) {
    for (char ch : d)
      if (!IsDigit(ch)) return false;
    return true;
  };
  // A second point ends up in frac and is refused here as a non-digit.
  if (whole.size() + frac.size() == 0 || !allDigits(whole) || !allDigits(frac)) return std::nullopt;

  // The magnitude in units of 10^-decimals, kept below 2^63 + 1 throughout.
  constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
  std::uint64_t units = 0;
  auto push = [&units](char digit) {
    // Tested before multiplying, so units cannot wrap: 922337203685477580 may still take an 8, but
    // not a 9.
    if (units > (kLimit - static_cast<std::uint64_t>(digit - '0')) / 10) return false;
    units = units * 10 + static_cast<std::uint64_t>(digit - '0');
    return true;
  };
  for (char ch : whole)
    if (!push(ch)) return std::nullopt;
  const std::size_t kept = decimals < 0 ? 0 : static_cast<std::size_t>(decimals);
  // Missing decimals are filled with zeros: "1.5" with 2 decimals gives 150.
  for (std::size_t i = 0; i < kept; ++i)
    if (!push(i < frac.size() ? frac[i] : '0')) return std::nullopt;

  // The digits beyond the kept ones decide the rounding: above a half up,
  // below down, an exact half to the even neighbour.
  if (frac.size() > kept) {
    const char first = frac[kept];
    const bool beyondHalf = frac.substr(kept + 1).find_first_not_of('0') != std::string_view::npos;
    // With 2 decimals "1.015" stops at 101, which is odd, and becomes 102; "1.025" stays 102, and
    // "1.0251" becomes 103.
    const bool up = first > '5' || (first == '5' && (beyondHalf || units % 2 == 1));
    if (up && ++units > kLimit) return std::nullopt;
  }
  if (!negative) {
    // Exactly 2^63 fits only as a negative number.
    if (units == kLimit) return std::nullopt;
    return static_cast<std::int64_t>(units);
  }
  if (units == kLimit) return std::numeric_limits<std::int64_t>::min();
  return -static_cast<std::int64_t>(units);
}
