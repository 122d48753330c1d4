#include "clubdata/QXFilerM.h"

#include <algorithm>
#include <cstdint>

#include "runtime/ESmall.h"

namespace {
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
}  // namespace

std::string ClassSortKey(std::string_view klass) {
  const std::string c = klass.empty() ? std::string(8, 'z')
                                      : std::string(klass.substr(0, std::min<std::size_t>(klass.size(), 8)));
  auto result = [&c](const std::string& k) { return (k + c).substr(0, 8); };
  if (c.find("DIR") != std::string::npos) return result("3" + c);

  std::string k;
  k += c.find('E') != std::string::npos ? '0' : '1';
  switch (c.front()) {
    case 'H': k += '0'; break;
    case 'D': k += '1'; break;
    case 'N': k += '2'; break;
    default: k += '4'; break;
  }
  std::size_t i = 0;
  while (i + 1 < c.size() && !IsDigit(c[i])) ++i;
  if (!IsDigit(c[i])) return result("9" + c);

  std::int64_t n = 0;
  std::size_t end = i;
  for (; end < c.size() && IsDigit(c[end]); ++end) n = n * 10 + (c[end] - '0');
  k += IntToStrZ(100 - n, 3);
  // Letters after the age (compared as unsigned bytes, so that Ö counts as
  // a letter) keep their order; AL and AK trade places.
  if (end < c.size() && static_cast<unsigned char>(c[end]) > '9') {
    std::string rest = c.substr(end);
    if (rest.starts_with("AL")) rest[1] = 'K';
    else if (rest.starts_with("AK")) rest[1] = 'L';
    k += rest;
  } else if (k.size() < 6) {
    k.append(6 - k.size(), '0');
  }
  return result(k);
}
