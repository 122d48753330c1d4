#include "platform/CodePage.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// Windows-1252 0x80..0x9F; the five undefined codes stand for the C1
// controls of the same value. 0xA0..0xFF equal their Unicode code points.
constexpr std::array<char16_t, 32> kW1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Code page 850 0x80..0xFF as Unicode.
constexpr std::array<char16_t, 128> kCp850High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// A code point without a Windows-1252 code.
constexpr int kNoCode = -1;

// Returns an int so that kNoCode stays apart from the 256 byte values, 0 included. U+20AC sits at
// index 0 and gives 0x80, while U+0080 itself is in neither range nor table and gives kNoCode.
int UnicodeToW1252Code(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kW1252High.size(); ++i)
    if (kW1252High[i] == cp) return static_cast<int>(0x80 + i);
  return kNoCode;
}

char W1252Byte(char32_t cp) {
  const int code = UnicodeToW1252Code(cp);
  return static_cast<char>(code == kNoCode ? '?' : code);
}

// Line-drawing characters of code page 850 have no Windows-1252 code: they
// become the nearest plain character, so old lists keep their shape.
char BestFitW1252(char32_t cp) {
  const int code = UnicodeToW1252Code(cp);
  // An exact code wins, so only characters that Windows-1252 lacks reach the look-alikes below.
  if (code != kNoCode) return static_cast<char>(code);
  switch (cp) {
    case 0x2500: case 0x2550: return '-';
    case 0x2502: case 0x2551: return '|';
    case 0x0131: return 'i';
    case 0x2017: return '_';
    default: break;
  }
  // Corners, tees and crossings end here. The straight lines lie in the same range, so the switch
  // must take them first.
  if (cp >= 0x2500 && cp <= 0x257F) return '+';
  if (cp >= 0x2580 && cp <= 0x25A0) return '#';
  // No code page 850 byte gets this far: its characters without a Windows-1252 code are covered by
  // the cases above.
  return '?';
}

// The top bits go into the lead byte and each following byte carries six more. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at pos; a malformed one counts as one byte and
// gives U+FFFD.
char32_t NextUtf8(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  char32_t min = 0;
  // min is the smallest code point that needs this length; the check at the end uses it to refuse
  // overlong forms.
  if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; min = 0x80; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; min = 0x800; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; min = 0x10000; }
  else return 0xFFFD;
  // A sequence cut off by the end of the text. pos has moved past the lead byte alone, so the rest
  // is decoded again byte by byte: a final E2 82 gives U+FFFD twice.
  if (pos + extra > s.size()) return 0xFFFD;
  for (int i = 0; i < extra; ++i) {
    const auto next = static_cast<unsigned char>(s[pos + i]);
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (next & 0x3F);
  }
  // Refuses overlong forms, values above the Unicode range and surrogates. C0 80 decodes to 0,
  // which is below its min of 0x80.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  pos += extra;
  return cp;
}

}  // namespace

char32_t W1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kW1252High[byte - 0x80];
  return byte;
}


char32_t Cp850ToUnicode(unsigned char byte) {
  return byte < 0x80 ? byte : kCp850High[byte - 0x80];
}

std::string Utf8ToW1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // The loop has no step of its own: NextUtf8 moves pos by at least one byte, even on malformed
  // input. One byte comes out per sequence, so the reserved size is enough.
  for (std::size_t pos = 0; pos < utf8.size();) out += W1252Byte(NextUtf8(utf8, pos));
  return out;
}

std::string W1252ToUtf8(std::string_view w1252) {
  std::string out;
  // An estimate, not a limit: the byte 0x80 becomes three UTF-8 bytes, and the string grows when
  // needed.
  out.reserve(w1252.size() * 2);
  for (char c : w1252) AppendUtf8(out, W1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

QString W1252ToQString(std::string_view w1252) {
  QString out;
  out.reserve(static_cast<qsizetype>(w1252.size()));
  // The cast loses nothing, since every Windows-1252 byte maps to a code point below 0x10000.
  for (char c : w1252) out += QChar(static_cast<char16_t>(W1252ToUnicode(static_cast<unsigned char>(c))));
  return out;
}

std::string QStringToW1252(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text.at(i);
    // A valid pair becomes one '?' instead of two. A surrogate without its partner falls through
    // to W1252Byte, which also gives '?'.
    if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;  // one character outside the basic plane: no Windows-1252 code
      out += '?';
      continue;
    }
    out += W1252Byte(ch.unicode());
  }
  return out;
}

std::string Cp850ToW1252(std::string_view cp850) {
  std::string out;
  out.reserve(cp850.size());
  for (char c : cp850) out += BestFitW1252(Cp850ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string W1252ToCp850(std::string_view w1252) {
  std::string out;
  out.reserve(w1252.size());
  for (char c : w1252) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) { out += c; continue; }
    const char32_t cp = W1252ToUnicode(byte);
    char mapped = '?';
    // There are no look-alikes in this direction. 0xE5 is U+00E5, found at index 6, and gives
    // 0x86; 0x80 is U+20AC, which the table lacks, and stays '?'.
    for (std::size_t i = 0; i < kCp850High.size(); ++i)
      if (kCp850High[i] == cp) { mapped = static_cast<char>(0x80 + i); break; }
    out += mapped;
  }
  return out;
}

}  // namespace platform
