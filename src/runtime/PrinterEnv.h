// Printer environments: the stored form of one printer choice.
//
// A TPrinterEnv is part of every label and print setting of the configuration
// file, so its layout is a file format: the printer's driver, device and port
// names, three report fonts, a device mode in the wide-character layout of the
// platform the files were first written on, a page set-up record and a
// device-names block. Bytes that this program does not interpret (driver
// bytes of a file made elsewhere, reserved fields) are kept as read.
#pragma once

#include "platform/PrintCanvas.h"
#include "platform/Printers.h"
#include "runtime/OvkTypes.h"

#include <QColor>
#include <QFont>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

static_assert(std::endian::native == std::endian::little,
              "the stored records are little-endian byte images");

#pragma pack(push, 1)

// One font: 100 bytes.
struct TFontRec {
  std::uint8_t Charset;
  std::uint8_t pad1[3];
  std::int32_t Color;   // 0x00BBGGRR
  std::int32_t Height;  // pixels at 96 per inch, negative = character height
  std::int32_t Size;    // points
  ShortStr<80> Name;
  std::uint8_t Pitch;   // 0 default, 1 variable, 2 fixed
  std::uint8_t Style;   // kFontBold | kFontItalic | kFontUnderline | kFontStrikeOut
  std::uint8_t pad2;
};

// One printer choice: 9600 bytes.
struct TPrinterEnv {
  char Driver[81];
  char Device[81];
  char Port[81];
  std::uint8_t pad1;
  TFontRec FontB;  // "stor": headings, the largest label text
  TFontRec FontN;  // "mellan": body text
  TFontRec FontS;  // "liten": footers, the smallest label text
  std::uint8_t DevModeValid;
  std::uint8_t pad2[7];
  std::uint8_t DevMode[220];
  std::uint8_t DevModeExtra[8193];
  std::uint8_t pad3[3];
  std::uint8_t PageSetup[128];
  std::uint8_t DevNames[496];
  std::int32_t Kolumner;  // report columns, 1..9
  std::uint8_t reserved[4];
};

#pragma pack(pop)

static_assert(sizeof(TFontRec) == 100);
static_assert(offsetof(TFontRec, Color) == 4 && offsetof(TFontRec, Height) == 8);
static_assert(offsetof(TFontRec, Size) == 12 && offsetof(TFontRec, Name) == 16);
static_assert(offsetof(TFontRec, Pitch) == 97 && offsetof(TFontRec, Style) == 98);

static_assert(sizeof(TPrinterEnv) == 9600);
static_assert(offsetof(TPrinterEnv, Device) == 81 && offsetof(TPrinterEnv, Port) == 162);
static_assert(offsetof(TPrinterEnv, FontB) == 244 && offsetof(TPrinterEnv, FontN) == 344);
static_assert(offsetof(TPrinterEnv, FontS) == 444);
static_assert(offsetof(TPrinterEnv, DevModeValid) == 544);
static_assert(offsetof(TPrinterEnv, DevMode) == 552);
static_assert(offsetof(TPrinterEnv, DevModeExtra) == 772);
static_assert(offsetof(TPrinterEnv, PageSetup) == 8968);
static_assert(offsetof(TPrinterEnv, DevNames) == 9096);
static_assert(offsetof(TPrinterEnv, Kolumner) == 9592);
// DevMode, DevModeExtra and the padding behind them form the image that a
// printer selection carries.
static_assert(offsetof(TPrinterEnv, PageSetup) - offsetof(TPrinterEnv, DevMode) ==
              platform::kDevModeImageSize);

constexpr std::uint8_t kFontBold = 1, kFontItalic = 2, kFontUnderline = 4, kFontStrikeOut = 8;
constexpr std::uint8_t kPitchDefault = 0, kPitchVariable = 1, kPitchFixed = 2;

static_assert(std::is_trivially_copyable_v<TPrinterEnv>);

// Zero-fills a record that is a byte image.
template <typename T>
void ZeroRecord(T& rec) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memset(static_cast<void*>(&rec), 0, sizeof rec);
}

// Little-endian fields inside the byte images.
inline std::int16_t GetI16(const std::uint8_t* p, std::size_t off) {
  std::int16_t v; std::memcpy(&v, p + off, 2); return v;
}
inline std::uint16_t GetU16(const std::uint8_t* p, std::size_t off) {
  std::uint16_t v; std::memcpy(&v, p + off, 2); return v;
}
inline std::int32_t GetI32(const std::uint8_t* p, std::size_t off) {
  std::int32_t v; std::memcpy(&v, p + off, 4); return v;
}
inline void SetI16(std::uint8_t* p, std::size_t off, std::int16_t v) { std::memcpy(p + off, &v, 2); }
inline void SetU16(std::uint8_t* p, std::size_t off, std::uint16_t v) { std::memcpy(p + off, &v, 2); }
inline void SetI32(std::uint8_t* p, std::size_t off, std::int32_t v) { std::memcpy(p + off, &v, 4); }

// Offsets inside the 220-byte device mode.
namespace devmode {
constexpr std::size_t kSize = 220;
constexpr std::size_t DeviceName = 0;      // 32 UTF-16 units, zero-terminated
constexpr std::size_t DeviceNameChars = 32;
constexpr std::size_t SpecVersion = 64;
constexpr std::size_t DriverVersion = 66;
constexpr std::size_t Size = 68;
constexpr std::size_t DriverExtra = 70;
constexpr std::size_t Fields = 72;         // 32 bits
constexpr std::size_t Orientation = 76;    // 1 portrait, 2 landscape
constexpr std::size_t PaperSize = 78;      // platform paper code, 256 custom
constexpr std::size_t PaperLength = 80;    // tenths of a millimetre
constexpr std::size_t PaperWidth = 82;
constexpr std::size_t Scale = 84;
constexpr std::size_t Copies = 86;
constexpr std::size_t DefaultSource = 88;
constexpr std::size_t PrintQuality = 90;   // dots per inch, or a negative quality code
constexpr std::size_t Color = 92;          // 1 monochrome, 2 colour
constexpr std::size_t Duplex = 94;         // 1 simplex, 2 long edge, 3 short edge
constexpr std::size_t YResolution = 96;
constexpr std::size_t Collate = 100;
constexpr std::size_t FormName = 102;      // 32 UTF-16 units

constexpr std::uint32_t kOrientation = 0x1, kPaperSize = 0x2, kPaperLength = 0x4,
                        kPaperWidth = 0x8, kCopies = 0x100, kPrintQuality = 0x400,
                        kColor = 0x800, kDuplex = 0x1000, kYResolution = 0x2000;
constexpr std::uint16_t kSpecVersion = 0x0401;
constexpr std::int16_t kCustomPaper = 256;
constexpr std::size_t kMaxDriverExtra = 8193;
}  // namespace devmode

// Offsets inside the 128-byte page set-up record.
namespace pagesetup {
constexpr std::size_t StructSize = 0;   // 32 bits, 128
constexpr std::size_t Flags = 32;       // 32 bits
constexpr std::size_t PaperSize = 36;   // x, y (2 x 32 bits)
constexpr std::size_t MinMargin = 44;   // left, top, right, bottom
constexpr std::size_t Margin = 60;      // left, top, right, bottom
constexpr std::uint32_t kInThousandthsOfInches = 0x4;
constexpr std::uint32_t kInHundredthsOfMillimeters = 0x8;
constexpr std::uint32_t kNoWarning = 0x80;
constexpr std::uint32_t kReturnDefault = 0x400;
}  // namespace pagesetup

// A zero-terminated text field as Windows-1252 text; a field without a zero
// ends at its last byte.
template <std::size_t N>
std::string ZText(const char (&field)[N]) {
  std::size_t n = 0;
  while (n < N - 1 && field[n] != 0) ++n;
  return std::string(field, n);
}
// Writes text plus one zero, cut to N - 1 characters; bytes after the zero
// keep their values.
template <std::size_t N>
void SetZText(char (&field)[N], std::string_view text) {
  const std::size_t n = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), n);
  field[n] = 0;
}

// Page set-up margins in the record's unit, and that unit's divisor for
// dots per inch: 2540 for hundredths of a millimetre, 1000 for thousandths
// of an inch, 0 when the flags name no unit.
struct EnvMargins { std::int32_t left, top, right, bottom; };
EnvMargins PageSetupMargins(const TPrinterEnv& env);
void SetPageSetupMargins(TPrinterEnv& env, const EnvMargins& m);
int PageSetupUnitDivisor(const TPrinterEnv& env);

// The device name kept in the device mode (at most 31 characters).
std::string DevModeDeviceName(const TPrinterEnv& env);
// The report column count, 1 when the stored value is outside 1..9.
int EnvKolumner(const TPrinterEnv& env);

// The image that selects env's printer: the device mode and, for a
// driver-extra size of 1..8193, the driver bytes; another size becomes 0.
// All zero when env holds no valid device mode.
platform::DevModeImage SelectionImage(const TPrinterEnv& env);

// Selects a printer in the process's printer object; block is the device-mode
// image (nullptr: the printer's defaults). True when a printer of that name
// exists ("" is the default printer, the PDF printer always exists). When it
// does not, the PDF printer becomes current for this run and nothing stored
// changes.
bool SetPrinterChecked(std::string_view device, std::string_view driver, std::string_view port,
                       const platform::DevModeImage* block);
// The printer object's current printer; block points at its image, or is
// nullptr when the selection carried none. The image stays the printer
// object's.
bool GetPrinterChecked(std::string& device, std::string& driver, std::string& port,
                       const platform::DevModeImage*& block);

// Font record <-> font object. The printer uses the size in points; the
// height decides only when there is no size. Charset and colour are kept in
// the record: GetFontRec leaves them as they are.
void SetFontFromRec(const TFontRec& rec, QFont& font);
void GetFontRec(const QFont& font, TFontRec& rec);
QColor FontRecColor(const TFontRec& rec);
// A font record with face, size, style and pitch; Height from the size.
void MakeFontRec(TFontRec& rec, std::string_view name, int size, std::uint8_t style,
                 std::uint8_t pitch = kPitchDefault);

// Fills env (names, device mode, page set-up, device names) from a printer
// with a page size and orientation; the fonts and Kolumner stay.
void FillEnvFromPrinter(TPrinterEnv& env, const platform::PrinterDescription& printer,
                        const QPageSize& pageSize, bool landscape);
// Fill an environment from the default printer.
bool GetDefDevMode(TPrinterEnv& env);
void InitDefPrinter(TPrinterEnv& env);
// Fill an environment from the printer object's current printer.
void SavePrinterEnv(TPrinterEnv& env);
// Select the printer of an environment again.
void RestorePrinterEnv(const TPrinterEnv& env);
// Select the printer of an environment by its device name and device mode.
bool SelectEnvPrinter(const TPrinterEnv& env);
// Select the printer of the current print setting; when it is missing the
// message line says so and that jobs go to the PDF printer.
bool SetPrinterFromSetting();

// The device-names block from the three names, and back.
void SetDevNames(TPrinterEnv& env);
void GetDevNames(const std::uint8_t* block, std::size_t size, std::string& driver,
                 std::string& device, std::string& port);

// The page of a job with env on printer d: the paper, orientation and
// copies that the device mode marks set, the resolution (its print quality
// when that is 1..1200 dots per inch, else 600) and the printer's
// unprintable border as margins, so that (0, 0) is the printable corner.
platform::PrintJobLayout EnvJobLayout(const TPrinterEnv& env, const platform::PrinterDescription& d);

// "Skrivaren "X" är inte tillgänglig", with the reason when the print
// system did not answer (Windows-1252).
std::string PrinterMissingText(std::string_view device);
