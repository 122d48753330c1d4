// Small helpers on the program's texts: padding and trimming, numbers to
// text, Swedish-aware case, name case, the repair of OEM texts from old
// files, HTML letter entities, the giro modulus-10 check, Ventura tagged
// text, the attention beep, the owner-window and cursor stacks, thin file
// wrappers, the number dialog and the free-memory checks.
//
// All texts are Windows-1252 bytes. Results are std::string cut to the
// capacity of the length-prefixed string they are stored in (the capacity
// is given for each helper); they convert directly to ShortStr<N>.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

// Padding and trimming (capacity 255; the padding never cuts a longer s).
std::string PadRightCh(std::string_view s, char fill, int width);
std::string PadRight(std::string_view s, int width);
std::string PadLeftCh(std::string_view s, char fill, int width);
// n copies of ch; empty for n < 1, at most 255.
std::string CharStr(int n, char ch);
// Without trailing blanks, but a text of blanks keeps its first blank.
std::string TrimRightStr(std::string_view s);
std::string RemoveSpaces(std::string_view s);

// Numbers to text (capacity 32). The digits are those of the absolute
// value; a negative value turns the first fill character into '-', or puts
// '-' before the digits when there is no fill. Wider numbers are never cut
// to the width. The real variants use a point as the decimal mark and round
// halves to even.
// The first n bytes of s (all of it when shorter).
std::string Cut(std::string_view s, std::size_t n);
std::string IntToStrW(std::int64_t value, int width);
std::string IntToStrZ(std::int64_t value, int width);
std::string RealToStrZ0(double value, int width);
std::string RealToStr2(double value, int width);
std::string RealToStrZ2(double value, int width);

// Swedish case tables (Windows-1252); codes outside the tables are kept.
char UpCaseSw(char ch);
char LowCaseSw(char ch);
std::string UpperStr(std::string_view s);
std::string LowerStr(std::string_view s);
// Name case: upper-cased, then every letter after a word start lowered;
// separators are blank , - . / (not the apostrophe).
std::string ProperStr(std::string_view s);

// Repairs a text that holds OEM (code page 850) letters read as
// Windows-1252: converted only when one of the twelve OEM codes of the
// Swedish and nearby letters is present, cut to 1024 bytes. Windows-1252
// text without them comes back unchanged.
std::string OemToAnsiStr(std::string_view text);
// Returns the text unchanged: stored texts stay Windows-1252.
std::string AnsiToOemStr(std::string_view text);
// Escapes & < > " and writes the twelve letters as HTML entities
// (at most 255 bytes; an entity that would be cut is dropped whole).
std::string HtmlEntities(std::string_view text);
// Luhn check of the digits of s (non-digits skipped); no digits is valid.
bool Mod10Check(std::string_view s);
// One byte of OEM text as Ventura tagged text (capacity 5).
std::string VenturaChar(unsigned char b);
// s as Ventura tagged text, split over two halves of at most 200 bytes
// (capacity 255 each).
void StrToVentura(std::string_view s, std::string& first, std::string& second);

// The attention signal after a refused input: 440 Hz for 100 ms.
void ErrorBeep();

// Stack of owner windows (33 deep; deeper pushes only count). A freed
// window reads as nullptr.
void PushWinHandle(QWidget* h);
void PopWinHandle();
QWidget* TopWinHandle();
int WinHandleDepth();
// Resets the window stack (program end).
void ResetWinHandles();

// Saves and restores the screen cursor (33 deep).
void PushCursor();
void PopCursor();
int CursorDepth();
// The screen cursor: a Qt::CursorShape value, or kNoScreenCursor for the
// application's normal cursor.
constexpr std::int16_t kNoScreenCursor = -1;
std::int16_t ScreenCursor();
void SetScreenCursor(std::int16_t shape);

// File wrappers on Windows-1252 names; the platform's result passed through.
bool DirExists(std::string_view name);
bool FileExistsStr(std::string_view name);

// The number dialog: a prompt (cut to 80) and a 5-character edit showing
// the default. Enter returns the typed number (the default when the text is
// not a whole number), Esc returns the default.
std::int32_t GetLong(QWidget* owner, std::int32_t defaultValue, std::string_view prompt);

// Free memory in bytes.
std::int64_t AvailPhysMem();
std::int64_t AvailVirtualMem();
// True when n bytes leave 2048 bytes of address space free; then also
// lowers the low-water marks of free memory.
bool MemAvailFor(std::int64_t n);
// 0 when MemAvailFor(n), else 4.
int MemCheckCode(std::int64_t n);
// The low-water marks (0 = not yet set), shown by the about box.
std::int64_t PhysMemLowMark();
std::int64_t VirtualMemLowMark();
void ResetMemLowMarks();
