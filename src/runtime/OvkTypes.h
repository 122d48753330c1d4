// Shared string types, the giro kind and the program-wide typed values.
//
// Texts in memory are Windows-1252 bytes. Work texts are std::string; the
// texts kept in records are the fixed-capacity length-prefixed ShortStr<N>:
// one length byte followed by N bytes, byte-exact as stored on disk.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

template <std::size_t N>
struct ShortStr {
  static_assert(N >= 1 && N <= 255);
  static constexpr std::size_t capacity = N;

  std::uint8_t len = 0;
  char data[N] = {};

  ShortStr() = default;
  ShortStr(std::string_view s) { assign(s); }  // NOLINT: implicit by design

  // Stores s cut to the capacity. Bytes after the text are left as they are,
  // so a record rewritten with a shorter text keeps the stale bytes that
  // stored files already hold there; clear() zeroes them.
  void assign(std::string_view s) {
    len = static_cast<std::uint8_t>(std::min(s.size(), N));
    if (len != 0) std::memcpy(data, s.data(), len);  // an empty view may hold no pointer
  }
  ShortStr& operator=(std::string_view s) { assign(s); return *this; }

  void clear() { len = 0; std::memset(data, 0, N); }

  // The length byte as read from a file may exceed the capacity: clamp it.
  std::size_t size() const { return std::min<std::size_t>(len, N); }
  bool empty() const { return size() == 0; }
  std::string str() const { return std::string(data, size()); }
  std::string_view view() const { return std::string_view(data, size()); }
  operator std::string() const { return str(); }  // NOLINT: implicit by design

  friend bool operator==(const ShortStr& a, const ShortStr& b) { return a.view() == b.view(); }
  friend bool operator==(const ShortStr& a, std::string_view b) { return a.view() == b; }
};

using Strng2 = ShortStr<2>;
using Strng3 = ShortStr<3>;
using Strng4 = ShortStr<4>;
using Strng5 = ShortStr<5>;
using Strng7 = ShortStr<7>;
using Strng8 = ShortStr<8>;
using Strng10 = ShortStr<10>;
using Strng11 = ShortStr<11>;
using Strng12 = ShortStr<12>;
using Strng14 = ShortStr<14>;
using Strng18 = ShortStr<18>;
using Strng22 = ShortStr<22>;
using Strng29 = ShortStr<29>;
using Strng30 = ShortStr<30>;
using Strng32 = ShortStr<32>;
using Strng120 = ShortStr<120>;
using MyMsgStrng = ShortStr<160>;
using allStrng = ShortStr<255>;

static_assert(sizeof(Strng30) == 31 && alignof(Strng30) == 1);
static_assert(sizeof(allStrng) == 256);

// A zero-terminated path of at most 1024 usable characters.
constexpr std::size_t kLongPathMax = 1024;
using TLongPathName = char[kLongPathMax + 1];

enum class Tgirotyp : std::uint8_t { plusgiro, postgiro, postgiro1, bankgiro, bankgiro1 };

// Ordinal of this program among the applications of the configuration file.
constexpr std::uint8_t kThisAppIndex = 7;

// Program-wide values, initialised at start and writable.
extern MyMsgStrng MyMsg;        // the message line
extern Strng10 ProgramId;       // the program's short name
extern std::uint8_t AppIndex;   // configuration slot of the running application
extern const char* const VersionYear;  // " 2018"
extern const char* const BuildStamp;   // 9 characters, leading blank
