#include "runtime/ESmall.h"

#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/MemoryInfo.h"
#include "platform/Ui.h"

namespace {

constexpr std::size_t kCap255 = 255;
constexpr std::size_t kCapNumber = 32;

// Fill + digits by the sign rule: a negative value turns the first fill
// character into '-', or gets '-' before the digits when there is no fill.
std::string SignedNumber(std::string_view digits, bool negative, char fill, int width) {
  // With width 6 and digits 42 the fill is 4 characters; a negative value gives "-   42" with
  // spaces and "-00042" with zeros, both still 6 wide. At width 2 there is no fill to give up, and
  // "-42" comes out 3 wide.
  const long n = static_cast<long>(width) - static_cast<long>(digits.size());
  std::string out = n > 0 ? std::string(static_cast<std::size_t>(std::min<long>(n, 64)), fill)
                          : std::string();
  if (negative) {
    if (out.empty()) out = "-";
    else out[0] = '-';
  }
  out += digits;
  return Cut(std::move(out), kCapNumber);
}

std::string IntDigits(std::int64_t value) {
  // The magnitude in unsigned arithmetic, so INT64_MIN has one too.
  const std::uint64_t mag = value < 0 ? ~static_cast<std::uint64_t>(value) + 1
                                      : static_cast<std::uint64_t>(value);
  // The largest 64-bit magnitude has 20 digits, so it fits.
  std::array<char, 24> buf{};
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), mag);
  return std::string(buf.data(), res.ptr);
}

// The digits of |value| with the given decimals, rounded to nearest with
// halves to even (the exact binary value is rounded). Independent of the
// user's locale.
std::string RealDigits(double value, int decimals) {
  // The largest double has 309 digits before the point, so 400 holds it with the 0 or 2 decimals
  // used here. A result that does not fit becomes "?".
  std::array<char, 400> buf{};
  // An exact half goes to the even digit: without decimals 2.5 gives 2 and 3.5 gives 4.
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                           std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) return "?";
  return std::string(buf.data(), res.ptr);
}

std::string RealText(double value, int decimals, char fill, int width) {
  return SignedNumber(RealDigits(value, decimals), value < 0, fill, width);
}

bool IsSeparator(char c) {
  return c == ' ' || c == ',' || c == '-' || c == '.' || c == '/';
}

}  // namespace

std::string PadRightCh(std::string_view s, char fill, int width) {
  std::string out(s);
  // The min on both sides keeps the unsigned subtraction from wrapping: a text of 260 with width
  // 300 gets 255 - 255 = 0 fill characters.
  if (width > 0 && out.size() < static_cast<std::size_t>(width))
    out.append(std::min<std::size_t>(static_cast<std::size_t>(width), kCap255) -
                   std::min(out.size(), kCap255),
               fill);
  return Cut(std::move(out), kCap255);
}

std::string PadRight(std::string_view s, int width) { return PadRightCh(s, ' ', width); }

std::string PadLeftCh(std::string_view s, char fill, int width) {
  // Fill, then s; a result beyond the capacity is cut at its end, as
  // every result is.
  std::string out;
  // A text already as long as width gets no fill, and it is not shortened to width either.
  if (width > 0 && s.size() < static_cast<std::size_t>(width))
    out.assign(std::min<std::size_t>(static_cast<std::size_t>(width) - s.size(), kCap255), fill);
  out += s.substr(0, kCap255);
  return Cut(std::move(out), kCap255);
}

std::string CharStr(int n, char ch) {
  if (n < 1) return std::string();
  return std::string(std::min<std::size_t>(static_cast<std::size_t>(n), kCap255), ch);
}

std::string TrimRightStr(std::string_view s) {
  // The loop stops at the first character, so a text of nothing but spaces gives one space.
  std::size_t end = s.size();
  while (end > 1 && s[end - 1] == ' ') --end;
  return Cut(std::string(s.substr(0, end)), kCap255);
}

std::string RemoveSpaces(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

std::string Cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

std::string IntToStrW(std::int64_t value, int width) {
  return SignedNumber(IntDigits(value), value < 0, ' ', width);
}

std::string IntToStrZ(std::int64_t value, int width) {
  return SignedNumber(IntDigits(value), value < 0, '0', width);
}

std::string RealToStrZ0(double value, int width) { return RealText(value, 0, '0', width); }
std::string RealToStr2(double value, int width) { return RealText(value, 2, ' ', width); }
std::string RealToStrZ2(double value, int width) { return RealText(value, 2, '0', width); }

char UpCaseSw(char ch) {
  // Plain char may be signed, and codes from 0x80 up would then be negative and match no case.
  const auto c = static_cast<unsigned char>(ch);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  // Ä Å Æ Ç É Ñ Ö Ü keep their form; the other accented letters listed fall back to the bare
  // capital, so à becomes A. Codes not listed, such as ø, come back unchanged.
  switch (c) {
    case 0xE0: case 0xE1: case 0xE2: return 'A';
    case 0xE4: return '\xC4';
    case 0xE5: return '\xC5';
    case 0xE6: return '\xC6';
    case 0xE7: return '\xC7';
    case 0xE8: case 0xEA: case 0xEB: return 'E';
    case 0xE9: return '\xC9';
    case 0xEC: case 0xED: case 0xEE: case 0xEF: return 'I';
    case 0xF1: return '\xD1';
    case 0xF2: case 0xF3: case 0xF4: return 'O';
    case 0xF6: return '\xD6';
    case 0xF9: case 0xFA: case 0xFB: return 'U';
    case 0xFC: return '\xDC';
    case 0xFF: return 'Y';
    default: return ch;
  }
}

char LowCaseSw(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
  // Just the non-ASCII capitals that UpCaseSw can produce, each 32 below its small letter. Others,
  // such as À, stay as they are.
  switch (c) {
    case 0xC4: case 0xC5: case 0xC6: case 0xC7: case 0xC9:
    case 0xD1: case 0xD6: case 0xDC:
      return static_cast<char>(c + 32);
    default: return ch;
  }
}

std::string UpperStr(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpCaseSw(c);
  return out;
}

std::string LowerStr(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowCaseSw(c);
  return out;
}

std::string ProperStr(std::string_view s) {
  // Everything is raised first and the rest of each word lowered afterwards, so KARL-ERIK and
  // karl-erik both give Karl-Erik. The way through UpCaseSw drops some accents: voilà gives Voila.
  std::string out = UpperStr(s);
  std::size_t i = 0;
  while (i < out.size()) {
    while (i < out.size() && IsSeparator(out[i])) ++i;
    if (i < out.size()) ++i;  // the word start keeps its capital
    while (i < out.size() && !IsSeparator(out[i])) {
      out[i] = LowCaseSw(out[i]);
      ++i;
    }
  }
  return out;
}

std::string OemToAnsiStr(std::string_view text) {
  // The Swedish and nearby letters of the OEM code page, as they read when
  // taken for Windows-1252: Å Ä Ö å ä ö É é Ü ü Æ æ.
  static constexpr std::string_view kOemLetters =
      "\x8F\x8E\x99\x86\x84\x94\x90\x82\x9A\x81\x92\x91";
  // One of these codes anywhere has the whole text converted, cut to 1024 bytes. Without one it
  // comes back as it is, at full length.
  if (text.find_first_of(kOemLetters) == std::string_view::npos) return std::string(text);
  return platform::Cp850ToW1252(text.substr(0, 1024));
}

std::string AnsiToOemStr(std::string_view text) { return std::string(text); }

std::string HtmlEntities(std::string_view text) {
  std::string out;
  for (char ch : text) {
    std::string_view piece;
    switch (static_cast<unsigned char>(ch)) {
      case 0xC4: piece = "&Auml;"; break;
      case 0xC5: piece = "&Aring;"; break;
      case 0xC6: piece = "&AElig;"; break;
      case 0xC9: piece = "&Eacute;"; break;
      case 0xD6: piece = "&Ouml;"; break;
      case 0xDC: piece = "&Uuml;"; break;
      case 0xE4: piece = "&auml;"; break;
      case 0xE5: piece = "&aring;"; break;
      case 0xE6: piece = "&aelig;"; break;
      case 0xE9: piece = "&eacute;"; break;
      case 0xF6: piece = "&ouml;"; break;
      case 0xFC: piece = "&uuml;"; break;
      case '&': piece = "&amp;"; break;
      case '<': piece = "&lt;"; break;
      case '>': piece = "&gt;"; break;
      case '"': piece = "&quot;"; break;
      // This piece views ch itself, so it must be appended before the round ends.
      default: piece = std::string_view(&ch, 1); break;
    }
    // Cut at 255 without leaving half an entity behind.
    if (out.size() + piece.size() > kCap255) break;
    // With 250 characters in out, "&auml;" would make 256, so the text ends there even if shorter
    // pieces follow.
    out += piece;
  }
  return out;
}

// The Luhn test, counted from the right with weights 1, 2, 1 and so on. For 59 it adds 9 * 1 = 9
// and 5 * 2 = 10, reduced to 1; the sum 10 passes. A text without digits has the sum 0 and passes
// as well.
bool Mod10Check(std::string_view s) {
  int sum = 0;
  int weight = 1;
  for (auto it = s.rbegin(); it != s.rend(); ++it) {
    // Skipped characters leave the weight alone, so a hyphen inside the number does not shift it.
    if (*it < '0' || *it > '9') continue;
    int product = (*it - '0') * weight;
    // Taking off 9 gives the digit sum of a two-digit product: 16 becomes 7, which is 1 + 6.
    if (product > 9) product -= 9;
    sum += product;
    weight = 3 - weight;
  }
  return sum % 10 == 0;
}

std::string VenturaChar(unsigned char b) {
  switch (b) {
    // The 13 alone writes the whole line end; the 10 after it gives nothing, so the pair is not
    // doubled.
    case 13: return "<R>\r\n";
    case 10: return std::string();
    // Doubled, because a single < opens a code such as <R> in the output.
    case '<': return "<<";
    case '>': return ">>";
    // 255 is the mark that StrToVentura puts in place of a paragraph break.
    case 255: return "\r\n\r\n";
    // The same twelve codes that OemToAnsiStr looks for, written in decimal: 132 becomes <132>.
    case 129: case 130: case 132: case 134: case 142: case 143:
    case 144: case 145: case 146: case 148: case 153: case 154:
      return "<" + IntDigits(b) + ">";
    default: return std::string(1, static_cast<char>(b));
  }
}

namespace {

// Deletes the first three characters of the first occurrence of each
// pattern, pass after pass, until a pass finds none.
void VenturaCleanUp(std::string& s) {
  // Three characters off the front removes an <R> before an empty line, and leaves one bracket of
  // four. A << in the source was doubled to <<<< and so ends as a single <, which lets <<B>> come
  // out as <B>.
  static constexpr std::array<std::string_view, 3> kPatterns = {"<R>\r\n\r\n", "<<<<", ">>>>"};
  bool found = true;
  while (found) {
    found = false;
    for (std::string_view p : kPatterns) {
      const std::size_t at = s.find(p);
      if (at == std::string::npos) continue;
      // Each removal shortens s, so the passes come to an end.
      s.erase(at, 3);
      found = true;
    }
  }
}

}  // namespace

void StrToVentura(std::string_view in, std::string& first, std::string& second) {
  std::string s(in.substr(0, std::min(in.size(), kCap255)));
  const std::size_t para = s.find("\r\n\r\n");
  // The mark replaces three of the four characters; the 10 left behind is turned into nothing by
  // VenturaChar. Only the first break is marked.
  if (para != std::string::npos) s = s.substr(0, para) + '\xFF' + s.substr(para + 3);
  // A rule line of one repeated character is left out.
  if (s.size() > 30 && s.compare(1, 15, s, 15, 15) == 0) s.clear();
  first.clear();
  second.clear();
  for (char c : s) {
    // The length is tested before a piece goes in, and pieces are not split: 199 characters plus
    // <132> make 204.
    if (first.size() < 200) first += VenturaChar(static_cast<unsigned char>(c));
    else if (second.size() < 200) second += VenturaChar(static_cast<unsigned char>(c));
  }
  if (second.size() > 200) second = Cut(second + " TAPPADE TECKEN!!!", kCap255);
  VenturaCleanUp(first);
  VenturaCleanUp(second);
}

// ---- Owner-window and cursor stacks ----------------------------------------

namespace {

constexpr int kStackSlots = 33;
std::array<QPointer<QWidget>, kStackSlots + 1> winStack;  // slots 1..33
int winDepth = 0;
std::array<std::int16_t, kStackSlots + 1> cursorStack{};  // slots 1..33
int cursorDepth = 0;

}  // namespace

void PushWinHandle(QWidget* h) {
  // Counted even past slot 33, so that each pop still matches its push.
  ++winDepth;
  if (winDepth <= kStackSlots) winStack[winDepth] = h;
}

void PopWinHandle() {
  // The slot keeps its old window, hidden by the depth until the next push overwrites it.
  if (winDepth > 0) --winDepth;
}

QWidget* TopWinHandle() {
  // Past 33 levels the answer is null, as it is when the stored window has been destroyed.
  if (winDepth >= 1 && winDepth <= kStackSlots) return winStack[winDepth].data();
  return nullptr;
}

int WinHandleDepth() { return winDepth; }

void ResetWinHandles() {
  winDepth = 0;
  for (auto& w : winStack) w = nullptr;
}

void PushCursor() {
  ++cursorDepth;
  if (cursorDepth <= kStackSlots) cursorStack[cursorDepth] = ScreenCursor();
}

void PopCursor() {
  // Restored before the depth goes down, since the slot belongs to the current level. Levels past
  // 33 leave the cursor alone.
  if (cursorDepth >= 1 && cursorDepth <= kStackSlots) SetScreenCursor(cursorStack[cursorDepth]);
  if (cursorDepth > 0) --cursorDepth;
}

int CursorDepth() { return cursorDepth; }

// The program keeps at most one override cursor and changes it in place, so
// that restoring it once gives the normal cursor back.
std::int16_t ScreenCursor() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c ? static_cast<std::int16_t>(c->shape()) : kNoScreenCursor;
}

void SetScreenCursor(std::int16_t shape) {
  const bool has = QGuiApplication::overrideCursor() != nullptr;
  // Takes the override away, so a value read with ScreenCursor can be handed back here unchanged.
  if (shape == kNoScreenCursor) {
    if (has) QGuiApplication::restoreOverrideCursor();
    return;
  }
  const QCursor cursor(static_cast<Qt::CursorShape>(shape));
  if (has) QGuiApplication::changeOverrideCursor(cursor);
  else QGuiApplication::setOverrideCursor(cursor);
}

// ---- File wrappers ---------------------------------------------------------

bool DirExists(std::string_view name) {
  // With an error_code a failed lookup gives false and does not throw.
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::path(platform::W1252ToUtf8(name)), ec);
}

bool FileExistsStr(std::string_view name) { return platform::Files().Exists(name); }

// ---- Memory checks ---------------------------------------------------------

namespace {

std::int64_t physLowMark = 0;
std::int64_t virtLowMark = 0;

void LowerMark(std::int64_t& mark, std::int64_t value) {
  // A mark of 0 means none yet, so the first value is taken whatever it is.
  if (mark == 0 || mark > value) mark = value;
}

}  // namespace

std::int64_t AvailPhysMem() { return platform::AvailablePhysicalMemory(); }
std::int64_t AvailVirtualMem() { return platform::AvailableVirtualMemory(); }

bool MemAvailFor(std::int64_t n) {
  const std::int64_t virt = AvailVirtualMem();
  // Compared as n > virt - 2048, so a huge n cannot overflow.
  if (n > virt - 2048) return false;
  // The marks hold what would be left after taking n, and only granted requests lower them. With
  // 10000 bytes of virtual memory, 7952 is granted and leaves 2048; 7953 is refused.
  LowerMark(physLowMark, AvailPhysMem() - n);
  LowerMark(virtLowMark, virt - n);
  return true;
}

int MemCheckCode(std::int64_t n) { return MemAvailFor(n) ? 0 : 4; }

std::int64_t PhysMemLowMark() { return physLowMark; }
std::int64_t VirtualMemLowMark() { return virtLowMark; }

void ResetMemLowMarks() {
  physLowMark = 0;
  virtLowMark = 0;
}

// ---- Services behind the user-interface seam --------------------------------

void ErrorBeep() { platform::Beep(440, 100); }

namespace {

// The confirmed text as a whole number; anything else keeps the default.
std::int32_t ParseLong(const std::string& text, std::int32_t defaultValue) {
  const std::size_t from = text.find_first_not_of(' ');
  if (from == std::string::npos) return defaultValue;
  const std::size_t to = text.find_last_not_of(' ') + 1;
  std::int32_t value = 0;
  const char* first = text.data() + from;
  if (*first == '+') ++first;
  // from_chars takes no plus sign, hence the step over it above. For "12a" it stops at the a,
  // short of the end, and the default is kept; the same goes for a value out of range.
  auto [ptr, ec] = std::from_chars(first, text.data() + to, value);
  if (ec != std::errc() || ptr != text.data() + to) return defaultValue;
  return value;
}

}  // namespace

std::int32_t GetLong(QWidget* owner, std::int32_t defaultValue, std::string_view prompt) {
  QDialog dialog(owner);
  dialog.setObjectName("DLG_GETLONG");
  dialog.setWindowTitle(QStringLiteral(" "));
  auto* label = new QLabel(&dialog);
  label->setObjectName("101");
  label->setTextFormat(Qt::PlainText);
  label->setText(prompt.empty() ? platform::W1252ToQString(W("Ange ett tal:"))
                                : platform::W1252ToQString(prompt.substr(0, 80)));
  auto* edit = new QLineEdit(&dialog);
  edit->setObjectName("102");
  // Five characters, sign included, bound what can be typed to -9999 to 99999.
  edit->setMaxLength(5);
  edit->setText(QString::fromStdString(IntToStrW(defaultValue, 0)));
  edit->selectAll();
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(label);
  layout->addWidget(edit);
  // Without buttons Enter presses nothing, so the edit confirms itself.
  QObject::connect(edit, &QLineEdit::returnPressed, &dialog, &QDialog::accept);
  // Any result but Accepted keeps the default.
  if (platform::ShowModal(dialog) != QDialog::Accepted) return defaultValue;
  return ParseLong(platform::QStringToW1252(edit->text()), defaultValue);
}
