#include "runtime/PrinterEnv.h"

#include "platform/CodePage.h"
#include "platform/FontPitch.h"
#include "runtime/GloDefs.h"

#include <QLocale>
#include <QPageLayout>
#include <QSizeF>
#include <algorithm>
#include <cmath>

namespace {

// With three names of 80 characters, their terminators and the four header words, SetDevNames
// needs at most 4 + 3 * 81 = 247 of its 248 units.
constexpr std::size_t kNameMax = 80;

// Callers clear or copy the whole image from this address, so the driver bytes must directly
// follow the device mode in TPrinterEnv.
std::uint8_t* DevModeImageStart(TPrinterEnv& env) { return env.DevMode; }
const std::uint8_t* DevModeImageStart(const TPrinterEnv& env) { return env.DevMode; }

QString ToQ(std::string_view w1252) { return platform::W1252ToQString(w1252); }
std::string FromQ(const QString& s) { return platform::QStringToW1252(s).substr(0, kNameMax); }

// Writes text as UTF-16LE into units 2-byte slots, zero-terminated, cut to
// units - 1 characters.
void PutWide(std::uint8_t* p, std::size_t units, const QString& text) {
  // units must be at least 1, or the subtraction wraps. Bytes after the terminator are not
  // touched, so callers zero the block beforehand.
  const QString t = text.left(static_cast<int>(units - 1));
  for (int k = 0; k < t.size(); ++k) SetU16(p, 2 * static_cast<std::size_t>(k), t.at(k).unicode());
  SetU16(p, 2 * static_cast<std::size_t>(t.size()), 0);
}

// Reads a UTF-16LE text of at most units code units, ending at a zero.
QString GetWide(const std::uint8_t* p, std::size_t units) {
  QString s;
  // The limit matters for a field filled to its end: without a zero the loop would read on into
  // the next field.
  for (std::size_t k = 0; k < units; ++k) {
    const std::uint16_t c = GetU16(p, 2 * k);
    if (c == 0) break;
    s.append(QChar(c));
  }
  return s;
}

// Copied with memcpy because the flags lie in a plain byte array, where a direct 32-bit read could
// be misaligned.
std::uint32_t DevModeFields(const TPrinterEnv& env) {
  std::uint32_t v;
  std::memcpy(&v, env.DevMode + devmode::Fields, 4);
  return v;
}

bool Metric() { return QLocale().measurementSystem() == QLocale::MetricSystem; }

// Example: 210 mm becomes 21000 hundredths of a millimetre, or 210 / 25.4 * 1000 = 8268
// thousandths of an inch after rounding.
std::int32_t ToUnit(double mm, bool metric) {
  return static_cast<std::int32_t>(std::nearbyint(metric ? mm * 100.0 : mm / 25.4 * 1000.0));
}

// The driver name stored for a printer: its make and model, or "CUPS".
QString DriverName(const platform::PrinterDescription& p) {
  return p.makeAndModel.isEmpty() ? QStringLiteral("CUPS") : p.makeAndModel;
}

}  // namespace

// The image that selects env's printer: the device mode and, for a
// driver-extra size of 1..8193, the driver bytes; another size becomes 0.
platform::DevModeImage SelectionImage(const TPrinterEnv& env) {
  platform::DevModeImage img{};
  // Without a valid device mode the image is all zeros; SelectEnvPrinter then passes no image at
  // all.
  if (env.DevModeValid == 0) return img;
  std::memcpy(img.data(), env.DevMode, devmode::kSize);
  const std::uint16_t extra = GetU16(env.DevMode, devmode::DriverExtra);
  if (extra >= 1 && extra <= devmode::kMaxDriverExtra)
    std::memcpy(img.data() + devmode::kSize, env.DevModeExtra, extra);
  else
    SetU16(img.data(), devmode::DriverExtra, 0);
  return img;
}

// The order is left, top, right, bottom, four bytes each. The unit depends on the flags, so read
// the values together with PageSetupUnitDivisor.
EnvMargins PageSetupMargins(const TPrinterEnv& env) {
  const std::uint8_t* p = env.PageSetup + pagesetup::Margin;
  return {GetI32(p, 0), GetI32(p, 4), GetI32(p, 8), GetI32(p, 12)};
}

void SetPageSetupMargins(TPrinterEnv& env, const EnvMargins& m) {
  std::uint8_t* p = env.PageSetup + pagesetup::Margin;
  SetI32(p, 0, m.left);
  SetI32(p, 4, m.top);
  SetI32(p, 8, m.right);
  SetI32(p, 12, m.bottom);
}

// Units per inch: a margin of 1270 with divisor 2540 is half an inch. Hundredths of a millimetre
// win if both flags are set. The result is 0 when neither is, so test it before dividing.
int PageSetupUnitDivisor(const TPrinterEnv& env) {
  const std::int32_t flags = GetI32(env.PageSetup, pagesetup::Flags);
  if (flags & pagesetup::kInHundredthsOfMillimeters) return 2540;
  if (flags & pagesetup::kInThousandthsOfInches) return 1000;
  return 0;
}

std::string DevModeDeviceName(const TPrinterEnv& env) {
  return platform::QStringToW1252(GetWide(env.DevMode + devmode::DeviceName,
                                          devmode::DeviceNameChars - 1));
}

int EnvKolumner(const TPrinterEnv& env) {
  return env.Kolumner >= 1 && env.Kolumner <= 9 ? env.Kolumner : 1;
}

// ---- the printer object ----

bool SetPrinterChecked(std::string_view device, std::string_view driver, std::string_view port,
                       const platform::DevModeImage* block) {
  const platform::PrinterDescription* found = platform::FindPrinter(ToQ(device));
  platform::PrinterSelection sel;
  if (found == nullptr) {
    // Print on the PDF printer for this run, never on some other queue; the
    // caller's environment stays as it is.
    const platform::PrinterDescription& d = platform::PdfPrinter();
    sel.device = d.name;
    sel.driver = DriverName(d);
    sel.port = d.location;
    platform::SelectPrinter(sel);
    return false;
  }
  sel.device = found->name;
  sel.driver = driver.empty() ? DriverName(*found) : ToQ(driver);
  sel.port = port.empty() ? found->location : ToQ(port);
  if (block != nullptr) {
    sel.devMode = *block;
    sel.hasDevMode = true;
  }
  platform::SelectPrinter(sel);
  return true;
}

bool GetPrinterChecked(std::string& device, std::string& driver, std::string& port,
                       const platform::DevModeImage*& block) {
  const platform::PrinterSelection& sel = platform::CurrentPrinter();
  device = FromQ(sel.device);
  driver = FromQ(sel.driver);
  port = FromQ(sel.port);
  // Points into the current selection and is not owned by the caller: use it before selecting
  // another printer. Null means the printer was selected by name only.
  block = sel.hasDevMode ? &sel.devMode : nullptr;
  return true;
}

// ---- fonts ----

void SetFontFromRec(const TFontRec& rec, QFont& font) {
  if (rec.Size > 0)
    font.setPointSize(rec.Size);
  else if (rec.Height != 0)
    font.setPointSizeF(std::abs(static_cast<double>(rec.Height)) * 72.0 / 96.0);
  font.setFamily(platform::W1252ToQString(rec.Name.view()));
  platform::ApplyFontPitch(font, rec.Pitch);
  font.setBold((rec.Style & kFontBold) != 0);
  font.setItalic((rec.Style & kFontItalic) != 0);
  font.setUnderline((rec.Style & kFontUnderline) != 0);
  font.setStrikeOut((rec.Style & kFontStrikeOut) != 0);
}

void GetFontRec(const QFont& font, TFontRec& rec) {
  double pt = font.pointSizeF();
  // Qt reports no positive point size for a font sized in pixels, so it is derived here: 16 pixels
  // give 12 points.
  if (pt <= 0 && font.pixelSize() > 0) pt = font.pixelSize() * 72.0 / 96.0;
  rec.Size = static_cast<std::int32_t>(std::nearbyint(pt));
  // Negative by the Windows convention for character height without internal leading. Example: 10
  // points give 13.33, stored as -13.
  rec.Height = -static_cast<std::int32_t>(std::nearbyint(pt * 96.0 / 72.0));
  // Assignment leaves the bytes after a shorter name as they were; clearing first removes the rest
  // of the old one.
  rec.Name.clear();
  rec.Name = platform::QStringToW1252(font.family());
  // QFont only tells fixed from not fixed, so a variable pitch already in the record is kept
  // rather than lowered to the default.
  if (font.fixedPitch())
    rec.Pitch = kPitchFixed;
  else if (rec.Pitch != kPitchVariable)
    rec.Pitch = kPitchDefault;
  std::uint8_t style = 0;
  if (font.bold()) style |= kFontBold;
  if (font.italic()) style |= kFontItalic;
  if (font.underline()) style |= kFontUnderline;
  if (font.strikeOut()) style |= kFontStrikeOut;
  rec.Style = style;
}

// Red is the lowest byte, then green, then blue: 0x0000FF is pure red. The top byte is ignored.
QColor FontRecColor(const TFontRec& rec) {
  const auto c = static_cast<std::uint32_t>(rec.Color);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

// Leaves rec.Color alone, so the caller must set it for a new record.
void MakeFontRec(TFontRec& rec, std::string_view name, int size, std::uint8_t style,
                 std::uint8_t pitch) {
  rec.Size = size;
  rec.Height = -static_cast<std::int32_t>(std::nearbyint(size * 96.0 / 72.0));
  rec.Name.clear();
  rec.Name = name;
  rec.Pitch = pitch;
  rec.Style = style;
}

// ---- filling ----

void FillEnvFromPrinter(TPrinterEnv& env, const platform::PrinterDescription& printer,
                        const QPageSize& pageSize, bool landscape) {
  // Zeroing the whole image also removes driver bytes left by a previous printer.
  std::memset(DevModeImageStart(env), 0, platform::kDevModeImageSize);
  std::uint8_t* dm = env.DevMode;
  PutWide(dm + devmode::DeviceName, devmode::DeviceNameChars, printer.name);
  SetU16(dm, devmode::SpecVersion, devmode::kSpecVersion);
  SetU16(dm, devmode::Size, devmode::kSize);
  SetU16(dm, devmode::DriverExtra, 0);
  const QSizeF mm = pageSize.size(QPageSize::Millimeter);
  int paper = pageSize.windowsId();
  std::uint32_t fields = devmode::kOrientation | devmode::kPaperSize | devmode::kCopies |
                         devmode::kPrintQuality | devmode::kYResolution;
  // A size without a Windows paper number carries its own measures in tenths of a millimetre: 100
  // x 150 mm is stored as width 1000 and length 1500.
  if (paper <= 0 || pageSize.id() == QPageSize::Custom) {
    paper = devmode::kCustomPaper;
    fields |= devmode::kPaperLength | devmode::kPaperWidth;
    SetI16(dm, devmode::PaperLength, static_cast<std::int16_t>(std::nearbyint(mm.height() * 10)));
    SetI16(dm, devmode::PaperWidth, static_cast<std::int16_t>(std::nearbyint(mm.width() * 10)));
  }
  // Written after the custom-size branch, which may have added the length and width bits.
  std::memcpy(dm + devmode::Fields, &fields, 4);
  SetI16(dm, devmode::Orientation, landscape ? 2 : 1);
  SetI16(dm, devmode::PaperSize, static_cast<std::int16_t>(paper));
  SetI16(dm, devmode::Copies, 1);
  // Stored in dots per inch; ApplyPrinterEnv reads this value back as the job's resolution.
  SetI16(dm, devmode::PrintQuality, static_cast<std::int16_t>(printer.resolution));
  SetI16(dm, devmode::YResolution, static_cast<std::int16_t>(printer.resolution));
  env.DevModeValid = 1;

  SetZText(env.Device, FromQ(printer.name));
  SetZText(env.Driver, FromQ(DriverName(printer)));
  SetZText(env.Port, FromQ(printer.location));
  // Must follow the three texts above, since the block is built from them.
  SetDevNames(env);

  const bool metric = Metric();
  std::uint8_t* ps = env.PageSetup;
  std::memset(ps, 0, sizeof env.PageSetup);
  SetI32(ps, pagesetup::StructSize, 128);
  SetI32(ps, pagesetup::Flags,
         static_cast<std::int32_t>(pagesetup::kReturnDefault | pagesetup::kNoWarning |
                                   (metric ? pagesetup::kInHundredthsOfMillimeters
                                           : pagesetup::kInThousandthsOfInches)));
  // Page sizes come in portrait form, so landscape swaps the sides: A4 becomes 297 x 210 mm. The
  // device mode above keeps the unswapped measures.
  const double w = landscape ? mm.height() : mm.width();
  const double h = landscape ? mm.width() : mm.height();
  SetI32(ps, pagesetup::PaperSize, ToUnit(w, metric));
  SetI32(ps, pagesetup::PaperSize + 4, ToUnit(h, metric));
  // Only the minimum margins are filled in; the margins proper stay 0 until SetPageSetupMargins
  // sets them.
  const QMarginsF& mn = printer.minimumMarginsMm;
  SetI32(ps, pagesetup::MinMargin, ToUnit(mn.left(), metric));
  SetI32(ps, pagesetup::MinMargin + 4, ToUnit(mn.top(), metric));
  SetI32(ps, pagesetup::MinMargin + 8, ToUnit(mn.right(), metric));
  SetI32(ps, pagesetup::MinMargin + 12, ToUnit(mn.bottom(), metric));
}

bool GetDefDevMode(TPrinterEnv& env) {
  // The PDF printer is always there, so there is always a default printer.
  const platform::PrinterDescription& d = platform::DefaultPrinter();
  FillEnvFromPrinter(env, d, d.defaultPageSize, false);
  return true;
}

void InitDefPrinter(TPrinterEnv& env) { GetDefDevMode(env); }

void SavePrinterEnv(TPrinterEnv& env) {
  std::string device, driver, port;
  const platform::DevModeImage* block = nullptr;
  GetPrinterChecked(device, driver, port, block);
  if (block == nullptr) {
    // A printer selected by name only: describe it as the printer gives it.
    const platform::PrinterDescription* d = platform::FindPrinter(ToQ(device));
    // This path rewrites the page setup too, so margins stored in env are lost. If the printer is
    // unknown, env stays unchanged.
    if (d != nullptr) FillEnvFromPrinter(env, *d, d->defaultPageSize, false);
    return;
  }
  std::memset(DevModeImageStart(env), 0, platform::kDevModeImageSize);
  env.DevModeValid = 1;
  // The fixed part goes first, because the driver-extra size tested below is read from this copy.
  // The page setup is not touched on this path.
  std::memcpy(env.DevMode, block->data(), devmode::kSize);
  SetZText(env.Device, device);
  SetZText(env.Driver, driver);
  SetZText(env.Port, port);
  const std::uint16_t extra = GetU16(env.DevMode, devmode::DriverExtra);
  if (extra >= 1 && extra <= devmode::kMaxDriverExtra)
    std::memcpy(env.DevModeExtra, block->data() + devmode::kSize, extra);
  else
    SetU16(env.DevMode, devmode::DriverExtra, 0);
}

// False means the stored printer is missing and the default one is now selected.
bool SelectEnvPrinter(const TPrinterEnv& env) {
  const platform::DevModeImage img = SelectionImage(env);
  return SetPrinterChecked(ZText(env.Device), ZText(env.Driver), ZText(env.Port),
                           env.DevModeValid ? &img : nullptr);
}

void RestorePrinterEnv(const TPrinterEnv& env) {
  // Nothing was saved to go back to: the selection stays as it is and the message line tells the
  // user.
  if (env.DevModeValid == 0) {
    MyMsg = std::string_view("Error! Kan ej finna default skrivare.");
    return;
  }
  platform::DevModeImage img{};
  std::memcpy(img.data(), DevModeImageStart(env), platform::kDevModeImageSize);
  SetPrinterChecked(ZText(env.Device), ZText(env.Driver), ZText(env.Port), &img);
}

bool SetPrinterFromSetting() {
  if (SelectEnvPrinter(UtskriftSetting.Env)) return true;
  MyMsg = PrinterMissingText(ZText(UtskriftSetting.Env.Device)) +
          W(", utskrifter går till \"") + platform::kPdfPrinterName + "\"";
  return false;
}

// ---- device names ----

void SetDevNames(TPrinterEnv& env) {
  std::uint8_t* b = env.DevNames;
  std::memset(b, 0, sizeof env.DevNames);
  constexpr std::size_t units = sizeof env.DevNames / 2;  // 248
  const QString names[3] = {ToQ(ZText(env.Driver)), ToQ(ZText(env.Device)), ToQ(ZText(env.Port))};
  // Offsets count 16-bit units from the block's start, and the header takes the first four.
  // Example: driver "CUPS" starts at 4, a device "Laser" at 9 and the port at 15.
  std::size_t at = 4;
  for (int k = 0; k < 3; ++k) {
    SetU16(b, 2 * static_cast<std::size_t>(k), static_cast<std::uint16_t>(at));
    // Each name is at most 80 characters, so the three fit in 248 units.
    const QString n = names[k].left(static_cast<int>(std::min<std::size_t>(kNameMax, units - at - 1)));
    PutWide(b + 2 * at, units - at, n);
    at += static_cast<std::size_t>(n.size()) + 1;
  }
  SetU16(b, 6, 0);
}

void GetDevNames(const std::uint8_t* block, std::size_t size, std::string& driver,
                 std::string& device, std::string& port) {
  const std::size_t units = size / 2;
  std::string* out[3] = {&driver, &device, &port};
  std::size_t start[3];
  // A block shorter than the 8-byte header gives offsets of 0, which leaves all three names empty
  // below.
  for (int k = 0; k < 3; ++k) start[k] = units >= 4 ? GetU16(block, 2 * static_cast<std::size_t>(k)) : 0;
  for (int k = 0; k < 3; ++k) {
    out[k]->clear();
    const std::size_t from = start[k];
    // An offset below 4 points into the header and one at or past units lies outside the block;
    // such a name stays empty.
    if (from < 4 || from >= units) continue;
    std::size_t to = units;
    // The next name's start bounds this one if it lies further on; otherwise the block's end does.
    // A zero ends the text earlier.
    if (k < 2 && start[k + 1] > from && start[k + 1] <= units) to = start[k + 1];
    *out[k] = FromQ(GetWide(block + 2 * from, to - from));
  }
}

// ---- applying to a print job ----

platform::PrintJobLayout EnvJobLayout(const TPrinterEnv& env, const platform::PrinterDescription& d) {
  platform::PrintJobLayout layout;
  const std::uint8_t* dm = env.DevMode;
  const std::uint32_t fields = env.DevModeValid ? DevModeFields(env) : 0;
  layout.pageSize = d.defaultPageSize;
  if (fields & devmode::kPaperSize) {
    const int code = GetI16(dm, devmode::PaperSize);
    const int len = GetI16(dm, devmode::PaperLength), wid = GetI16(dm, devmode::PaperWidth);
    if (code == devmode::kCustomPaper || ((fields & devmode::kPaperLength) && (fields & devmode::kPaperWidth))) {
      if (len > 0 && wid > 0) layout.pageSize = QPageSize(QSizeF(wid / 10.0, len / 10.0), QPageSize::Millimeter);
    } else {
      const QPageSize::PageSizeId id = QPageSize::id(code);
      if (id != QPageSize::Custom) layout.pageSize = QPageSize(id);
    }
  }
  layout.landscape = (fields & devmode::kOrientation) && GetI16(dm, devmode::Orientation) == 2;
  if (fields & devmode::kCopies) {
    const int copies = GetI16(dm, devmode::Copies);
    if (copies >= 1 && copies <= 999) layout.copies = copies;
  }
  const int quality = env.DevModeValid ? GetI16(dm, devmode::PrintQuality) : 0;
  layout.resolution = quality >= 1 && quality <= 1200 ? quality : 600;
  layout.marginsMm = d.minimumMarginsMm;
  return layout;
}

std::string PrinterMissingText(std::string_view device) {
  std::string text = W("Skrivaren \"") + std::string(device) + W("\" är inte tillgänglig");
  if (!platform::PrintSystemAnswered()) text += W(" (utskriftssystemet svarar inte)");
  return text;
}
