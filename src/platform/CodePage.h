// Code-page conversions at the edges of the program.
//
// Texts in memory are Windows-1252 bytes; Qt, file names and source literals
// are UTF-8/UTF-16. Windows-1252 is not Latin-1 (0x80-0x9F differ), and Qt 6
// has no Windows-1252 or code page 850 codec without ICU, so the tables are
// our own.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 to Windows-1252; characters without a Windows-1252 code become '?'.
std::string Utf8ToW1252(std::string_view utf8);
std::string W1252ToUtf8(std::string_view w1252);

QString W1252ToQString(std::string_view w1252);
std::string QStringToW1252(const QString& text);

// Code page 850 (the OEM code page of old files) to and from Windows-1252.
// Line-drawing characters become - | + # and other characters without a
// code in the target become '?'.
std::string Cp850ToW1252(std::string_view cp850);
std::string W1252ToCp850(std::string_view w1252);

// The Unicode code point of one Windows-1252 byte (0xFFFD for the five
// undefined codes 81 8D 8F 90 9D is NOT used: they map to the C1 controls,
// as the system's own conversion does).
char32_t W1252ToUnicode(unsigned char byte);
// The Unicode code point of one code page 850 byte.
char32_t Cp850ToUnicode(unsigned char byte);

}  // namespace platform

// A Swedish source literal (UTF-8) as Windows-1252 bytes: W("Söndag").
inline std::string W(std::string_view utf8) { return platform::Utf8ToW1252(utf8); }
