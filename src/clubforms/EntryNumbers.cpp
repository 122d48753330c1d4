#include "clubforms/EntryNumbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// The text without surrounding blanks and without a leading "+", which
// from_chars does not take; empty when nothing but a sign is left.
std::string_view Core(std::string_view text) {
  std::size_t from = 0, to = text.size();
  while (from < to && text[from] == ' ') ++from;
  while (to > from && text[to - 1] == ' ') --to;
  std::string_view t = text.substr(from, to - from);
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    if (!t.empty() && t.front() == '-') return {};
  }
  return t;
}

}  // namespace

bool ReadRealText(std::string_view text, double& value) {
  const std::string_view t = Core(text);
  if (t.empty()) return false;
  double v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool ReadIntText(std::string_view text, std::int64_t lo, std::int64_t hi, std::int64_t& value) {
  const std::string_view t = Core(text);
  if (t.empty()) return false;
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size() || v < lo || v > hi) return false;
  value = v;
  return true;
}
