#include "runtime/GloDefs.h"

#include "platform/CodePage.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

TKonfigRec Konfig;
// Buffer for a single setting: reading or defaulting another number overwrites it, so changes must
// be written to the file first.
TEtikettSetting EtikettSetting;
TUtskriftSetting UtskriftSetting;
TKommSetting KommSetting;
TLongPathName KonfigPath;
TLongPathName DataRoot;
TLongPathName TextRoot;
// Captured before anything else touches the printer, and put back by DoneGloDefs.
TPrinterEnv StartPrinterEnv;
// The starting point of each default setting, so it must be filled before any default is built.
TPrinterEnv TemplatePrinterEnv;

namespace {

struct FileState {
  // While false, opening and creating are refused, so record reads and writes find no open file
  // and return false; the program then runs on defaults in memory.
  bool used = false;
  std::size_t app = kThisAppIndex;  // the running application's slot
  QString path;  // the configuration file, as the system names it
  QFile file;
};

// Built on first use, so it does not depend on the order in which globals of different source
// files are initialised.
FileState& fs() {
  static FileState s;
  return s;
}

// A notice box (message class 2).
void Notice(const std::string& text) { ShowMsg(201, text); }

// Correct for 0 to 99 only: 7 gives 07 and 10 gives 10.
std::string TwoDigits(int i) {
  char buf[3] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10), 0};
  return buf;
}

std::string RightAligned(long v, std::size_t width) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, end);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

template <std::size_t N>
void SetPath(char (&field)[N], const QString& path) {
  SetZText(field, platform::QStringToW1252(path));
}

// The user's application-data and documents folders.
QString ConfigHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }
QString DocumentsHome() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

QString ProgramIdQ() { return platform::W1252ToQString(ProgramId.view()); }

// Uses the program id as both folder and file name. Without a configuration folder the path
// becomes relative, and after a failed creation it is still set, so that the later open decides
// what happens.
void PrepareConfigFolder() {
  const QString h = ConfigHome();
  const QString id = ProgramIdQ();
  if (!h.isEmpty() && !QDir(h + "/" + id).exists() && !QDir().mkpath(h + "/" + id))
    Notice("kan inte skapa path \"" + platform::QStringToW1252(h) + "\" ");
  fs().path = (h.isEmpty() ? QString() : h + "/") + id + "/" + id + ".P64";
  SetPath(KonfigPath, fs().path);
}

void PrepareDocumentFolders() {
  const QString d = DocumentsHome();
  const QString id = ProgramIdQ();
  const QString base = d.isEmpty() ? id : d + "/" + id;
  if (!d.isEmpty()) {
    QDir().mkpath(base + "/text");  // failures here are ignored
    QDir().mkpath(base + "/data");
  }
  SetPath(DataRoot, base + "/data");
  SetPath(TextRoot, base + "/text");
}

// False means only that no file is open. InitGloDefs checks the file's size before it reads, which
// is what guarantees that the offsets lie inside it.
bool ReadAt(std::size_t offset, void* to, std::size_t size) {
  QFile& f = fs().file;
  if (!f.isOpen()) return false;
  // Read errors inside the open file are not reported.
  if (f.seek(static_cast<qint64>(offset))) f.read(static_cast<char*>(to), static_cast<qint64>(size));
  return true;
}

// True says that the file was open, not that the bytes were stored.
bool WriteAt(std::size_t offset, const void* from, std::size_t size) {
  QFile& f = fs().file;
  if (!f.isOpen()) return false;
  if (f.seek(static_cast<qint64>(offset))) f.write(static_cast<const char*>(from), static_cast<qint64>(size));
  return true;
}

bool ValidSetting(int i) { return i >= 1 && i <= kSettingCount; }

// These two numbers select records in the file, and the setting functions refuse a number out of
// range. Bounding them after reading and before saving keeps a setting selectable.
void BoundCurrentSettings() {
  if (!ValidSetting(Konfig.AktEtikett)) Konfig.AktEtikett = 1;
  if (!ValidSetting(Konfig.AktUtskrift)) Konfig.AktUtskrift = 1;
}

void RecreateWithDefaults() {
  // The result is not needed: if no file is open the writes below do nothing, and the records in
  // memory still get their defaults.
  CreateKonfigFile();
  // Must come before the setting defaults, because it clears Konfig and they enter their names in
  // it.
  DefaultKonfig();
  DefaultKommSetting();
  for (int i = 1; i <= kSettingCount; ++i) {
    DefaultEtikettSetting(i);
    WriteEtikettSetting(i);
  }
  for (int i = 1; i <= kSettingCount; ++i) {
    DefaultUtskriftSetting(i);
    WriteUtskriftSetting(i);
  }
  // The main record last, once the setting defaults have named the settings.
  WriteKonfig();
  CloseKonfigFile();
  // The loops leave the last setting in each buffer; this brings back number 1, which
  // DefaultKonfig made the current one.
  DefaultEtikettSetting(1);
  DefaultUtskriftSetting(1);
}

}  // namespace

// ---- the file ----

bool OpenKonfigFile() {
  FileState& s = fs();
  if (!s.used) return false;
  // A QFile must be closed before it is given a name.
  if (s.file.isOpen()) s.file.close();
  s.file.setFileName(s.path);
  // ReadWrite on an existing file only: a missing file is not created here,
  // and nothing is truncated.
  return s.file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

// The size is the only sign of a file with another record layout. On true the file stays open and
// the caller closes it; on false it is closed, and InitGloDefs goes on to recreate it.
bool OpenKonfigFileChecked() {
  if (!OpenKonfigFile()) return false;
  if (fs().file.size() != static_cast<qint64>(kKonfigFileSize)) {
    CloseKonfigFile();
    Notice("Versionskonflikt av konfigurationsfilen \"" + std::string(KonfigPath) + "\" Nollst\xE4ller. ");
    return false;
  }
  return true;
}

// Empties an existing file and leaves it open for the writes that follow.
bool CreateKonfigFile() {
  FileState& s = fs();
  if (!s.used) return false;
  if (s.file.isOpen()) s.file.close();
  s.file.setFileName(s.path);
  return s.file.open(QIODevice::ReadWrite | QIODevice::Truncate);
}

void CloseKonfigFile() {
  if (fs().file.isOpen()) fs().file.close();
}

bool ReadKonfig() {
  if (!ReadAt(0, &Konfig, sizeof Konfig)) return false;
  BoundCurrentSettings();
  return true;
}

bool WriteKonfig() { return WriteAt(0, &Konfig, sizeof Konfig); }

// The number is tested first, so no offset is computed for one out of range; the buffer then keeps
// its contents.
bool ReadEtikettSetting(int i) {
  return ValidSetting(i) && ReadAt(EtikettSettingOffset(i), &EtikettSetting, sizeof EtikettSetting);
}
// Stores whatever the buffer holds under number i, even if it was read from another number.
bool WriteEtikettSetting(int i) {
  return ValidSetting(i) && WriteAt(EtikettSettingOffset(i), &EtikettSetting, sizeof EtikettSetting);
}
bool ReadUtskriftSetting(int i) {
  return ValidSetting(i) && ReadAt(UtskriftSettingOffset(i), &UtskriftSetting, sizeof UtskriftSetting);
}
bool WriteUtskriftSetting(int i) {
  return ValidSetting(i) && WriteAt(UtskriftSettingOffset(i), &UtskriftSetting, sizeof UtskriftSetting);
}

// ---- defaults ----

void DefaultKonfig() {
  ZeroRecord(Konfig);
  Konfig.FonsterSkala = 1;
  Konfig.AktEtikett = 1;
  Konfig.AktUtskrift = 1;
  Konfig.SenasteFlik = 1;
  Konfig.ImportOption = 1;
  // DataRoot must already be set, so PrepareDocumentFolders has to run first. Only the running
  // application's slot gets a folder; the others stay empty.
  SetZText(Konfig.DataDir, DataRoot);
  SetZText(Konfig.AppDataDir[fs().app], DataRoot);
  SetZText(Konfig.ProgPath, "c:\\windows\\command\\system32");
  SetZText(Konfig.FileMask, "*.*");
  Konfig.Datornamn = std::string_view("MinDator.DatorID.ejdef");
  // Index 0 names the communication setting; label settings start at 1.
  Konfig.EtikettNamn[0] = W("Kommunikationsinställning default");
  for (int i = 1; i <= kSettingCount; ++i) {
    Konfig.EtikettNamn[i] = W("Etikettinställning") + TwoDigits(i) + " default";
    Konfig.UtskriftNamn[static_cast<std::size_t>(i)] = W("Utskriftsinställning") + TwoDigits(i) + " default";
  }
}

namespace {

// Rows are initialised by position, so the order of these fields must match the table's columns.
struct EtikettRow {
  const char* name;  // UTF-8
  int xmarg, yh, ydeln, xdeln, xw, ymarg, xn, yn;
  int paper;  // 0: the printer's default
  bool landscape;
  enum { kCourier, kCpi, kGiro } fonts;
};

// Row i - 1 belongs to setting i. The order is therefore the numbering in the file, and
// DefaultEtikettSetting also relies on the laser rows being the first three.
const EtikettRow kEtikettRows[kSettingCount] = {
    {"Laser 3x8", -30, 320, 360, 703, 600, -20, 3, 8, 0, false, EtikettRow::kCourier},
    {"Laser 6x8", 0, 370, 370, 349, 348, 0, 6, 8, 0, false, EtikettRow::kCourier},
    {"Laser 2x8", -30, 300, 356, 1060, 900, -10, 2, 8, 0, false, EtikettRow::kCourier},
    {"Löpande 2x12 I", -50, 230, 254, 1040, 900, 0, 2, 11, 40, false, EtikettRow::kCpi},
    {"Löpande 2x12 II", -100, 230, 254, 930, 750, 0, 2, 11, 40, false, EtikettRow::kCpi},
    {"Löpande 3x12", -100, 200, 254, 918, 800, 0, 3, 11, 40, false, EtikettRow::kCourier},
    {"Löpande 1x8", 80, 300, 380, 1810, 1790, -30, 1, 8, 40, false, EtikettRow::kCourier},
    {"Löpande 1x12 I", 190, 240, 254, 1800, 1750, -40, 1, 12, 40, false, EtikettRow::kCourier},
    {"Löpande 1x12 II", 70, 220, 254, 1910, 1850, -30, 1, 12, 40, false, EtikettRow::kCourier},
    {"Giroblanketter", 25, 1018, 1018, 1850, 1850, 10, 1, 1, 27, true, EtikettRow::kGiro},
};

// The sizes b, n and s go to FontB, FontN and FontS.
struct UtskriftRow {
  const char* name;  // UTF-8
  bool landscape;
  const char* font;
  int b, n, s;
};

const UtskriftRow kUtskriftRows[kSettingCount] = {
    {"arial.stående", false, "Arial", 14, 11, 8},
    {"arial.liggande", true, "Arial", 14, 11, 8},
    {"Courier.stående", false, "Courier New", 16, 12, 8},
    {"Courier.liggande", true, "Courier New", 16, 14, 10},
    {"Arial.stående", false, "Arial", 14, 11, 8},
    {"Arial.liggande", true, "Arial", 14, 11, 8},
    {"Proprinter.A3.40,36,16", false, "Arial", 14, 11, 8},
    {"Arial.stående 8", false, "Arial", 14, 11, 8},
    {"Arial.stående 9", false, "Arial", 14, 11, 8},
    {"Arial.stående 10", false, "Arial", 14, 11, 8},
};

// The default footer of reports.
constexpr const char* kDefaultFottext = "medlemsvemo64";

void SetFonts(TPrinterEnv& env, const char* face, int b, int n, int s) {
  MakeFontRec(env.FontB, face, b, kFontBold);
  MakeFontRec(env.FontN, face, n, kFontBold);
  MakeFontRec(env.FontS, face, s, kFontBold);
}

// Sets paper and orientation in a valid device mode and marks them set.
void SetPaper(TPrinterEnv& env, int paper, bool landscape) {
  if (env.DevModeValid == 0) return;
  std::uint32_t fields;
  // The device mode is addressed by byte offsets, so the flag word is copied out and back instead
  // of being read through a cast pointer, which would need alignment.
  std::memcpy(&fields, env.DevMode + devmode::Fields, 4);
  fields |= devmode::kOrientation;
  SetI16(env.DevMode, devmode::Orientation, landscape ? 2 : 1);
  // Paper 0 leaves the printer's paper as it is. For any other code the length and width flags are
  // cleared, since an explicit measure would take precedence over the paper code.
  if (paper != 0) {
    fields |= devmode::kPaperSize;
    fields &= ~(devmode::kPaperLength | devmode::kPaperWidth);
    SetI16(env.DevMode, devmode::PaperSize, static_cast<std::int16_t>(paper));
    SetI16(env.DevMode, devmode::PaperLength, 0);
    SetI16(env.DevMode, devmode::PaperWidth, 0);
  }
  std::memcpy(env.DevMode + devmode::Fields, &fields, 4);
}

}  // namespace

// Fills the buffer and the name in Konfig but writes nothing to the file; the caller does that. A
// number out of range changes nothing.
void DefaultEtikettSetting(int i) {
  if (!ValidSetting(i)) return;
  const EtikettRow& r = kEtikettRows[i - 1];
  TEtikettSetting& s = EtikettSetting;
  ZeroRecord(s);
  // Replaces the whole environment, so margins, fonts and paper must be set after it.
  s.Env = TemplatePrinterEnv;
  SetPageSetupMargins(s.Env, {0, 0, 0, 0});
  SetFonts(s.Env, "Courier New", 16, 12, 10);
  s.Env.Kolumner = 1;
  s.Xmarg = r.xmarg;
  // The columns converted to unsigned hold no negative values in the table; the two margins can be
  // negative and are stored unconverted.
  s.Yh = static_cast<std::uint16_t>(r.yh);
  s.Ydeln = static_cast<std::uint16_t>(r.ydeln);
  s.Xdeln = static_cast<std::uint16_t>(r.xdeln);
  s.Xw = static_cast<std::uint16_t>(r.xw);
  s.Ymarg = r.ymarg;
  s.Xn = static_cast<std::uint16_t>(r.xn);
  s.Yn = static_cast<std::uint16_t>(r.yn);
  s.reserved24 = 10;
  s.reserved28 = 10;
  s.Kopior = 1;
  if (i <= 3) {  // the laser settings
    s.reserved16 = 30;
    s.reserved9644 = 1;
  }
  // Replaces the Courier New fonts set above; rows marked kCourier keep them at 16, 12 and 10.
  if (r.fonts == EtikettRow::kCpi) {
    MakeFontRec(s.Env.FontB, "Courier 5cpi", 15, 0, kPitchFixed);
    MakeFontRec(s.Env.FontN, "Courier 10cpi", 15, 0, kPitchFixed);
    MakeFontRec(s.Env.FontS, "Courier 17cpi", 15, 0, kPitchFixed);
  } else if (r.fonts == EtikettRow::kGiro) {
    SetFonts(s.Env, "Courier New", 16, 14, 12);
  }
  SetPaper(s.Env, r.paper, r.landscape);
  Konfig.EtikettNamn[i] = W(r.name);
}

// Works like DefaultEtikettSetting, on the print setting's buffer and names.
void DefaultUtskriftSetting(int i) {
  if (!ValidSetting(i)) return;
  const UtskriftRow& r = kUtskriftRows[i - 1];
  TUtskriftSetting& s = UtskriftSetting;
  ZeroRecord(s);
  s.Env = TemplatePrinterEnv;
  SetPageSetupMargins(s.Env, {500, 500, 100, 0});
  s.Env.Kolumner = 1;
  s.Fottext = std::string_view(kDefaultFottext);
  s.reserved10696[2] = 1;
  const int sizes[5] = {6, 4, 5, 5, 5};
  for (int k = 0; k < 5; ++k) s.Bild[k].Storlek = sizes[k];
  // Only the first picture is active; the others keep the zero from ZeroRecord.
  s.Bild[0].Aktiv = 1;
  SetFonts(s.Env, r.font, r.b, r.n, r.s);
  // Sets the orientation only, since paper 0 keeps the paper from the template.
  SetPaper(s.Env, 0, r.landscape);
  Konfig.UtskriftNamn[static_cast<std::size_t>(i)] = W(r.name);
}

// Must follow DefaultKonfig, which would otherwise overwrite the name stored at index 0.
void DefaultKommSetting() {
  ZeroRecord(KommSetting);
  KommSetting.bytes[1025] = 2;
  KommSetting.bytes[1026] = 4;
  KommSetting.bytes[1027] = 4;
  KommSetting.bytes[1034] = 1;
  KommSetting.bytes[1036] = 1;
  Konfig.EtikettNamn[0] = std::string_view("Com3:96,n,8,1");
}

// ---- the data folder ----

void ChangeToDataDir(char (&dir)[1025]) {
  // The argument is both input and result: it ends up holding the folder the process is really in,
  // also when the change failed. An empty text changes nothing and just reports the current
  // folder.
  const std::string target = ZText(dir);
  if (!target.empty() && ::chdir(platform::W1252ToUtf8(target).c_str()) != 0) {
    // Saved at once, because building the message may itself change errno.
    const int code = errno;
    MyMsg = "Kan ej byta till biblioteket \"" + target + "\" " + RightAligned(code, 3);
  }
  std::string reached;
  char buf[PATH_MAX];
  if (::getcwd(buf, sizeof buf) != nullptr) reached = platform::Utf8ToW1252(buf);
  // The length test keeps the root folder as a single slash.
  if (reached.size() > 1 && reached.back() == '/') reached.pop_back();
  SetZText(dir, reached);
  SetZText(Konfig.DataDir, reached);
}

// ---- start and exit ----

void InitGloDefs(std::uint8_t app, bool useFile) {
  // The records, the communication setting and one printer environment.
  constexpr std::int64_t kNeeded = 48 + sizeof(TKonfigRec) + sizeof(TKommSetting) +
                                   sizeof(TEtikettSetting) + sizeof(TUtskriftSetting) +
                                   sizeof(TPrinterEnv);
  // Stops the build when a record changes size, so that this sum gets looked at again.
  static_assert(kNeeded == 97472);
  if (!MemAvailFor(kNeeded)) {
    Notice("Minnesbrist!!");
    std::exit(8);
  }
  ZeroRecord(StartPrinterEnv);
  SavePrinterEnv(StartPrinterEnv);
  ZeroRecord(TemplatePrinterEnv);
  InitDefPrinter(TemplatePrinterEnv);

  PrepareConfigFolder();
  PrepareDocumentFolders();

  FileState& s = fs();
  // Both fields must be set before the file is opened or defaults are made: the first permits the
  // opening, the second picks the folder slot in DefaultKonfig.
  s.used = useFile;
  s.app = app < 31 ? app : kThisAppIndex;
  CloseKonfigFile();

  bool read = false;
  if (useFile && OpenKonfigFileChecked()) {
    // The main record comes first because it supplies the numbers of the two settings to read.
    ReadKonfig();
    ReadEtikettSetting(Konfig.AktEtikett);
    ReadUtskriftSetting(Konfig.AktUtskrift);
    CloseKonfigFile();
    read = true;
    // A configured printer that is missing is replaced by the default
    // printer for this run; what was read stays.
    SetPrinterFromSetting();
  }
  // Also taken when no file is to be used; then only the records in memory are filled.
  if (!read) RecreateWithDefaults();
  ChangeToDataDir(Konfig.AppDataDir[s.app]);
}

// Saves the main record and the two current settings, and only into a file that already exists.
// The printer is restored in either case.
void DoneGloDefs() {
  if (fs().used && OpenKonfigFile()) {
    BoundCurrentSettings();
    WriteKonfig();
    WriteEtikettSetting(Konfig.AktEtikett);
    WriteUtskriftSetting(Konfig.AktUtskrift);
    CloseKonfigFile();
  }
  RestorePrinterEnv(StartPrinterEnv);
}

// ---- bounded values ----

namespace {
// A value outside the range becomes 1, not the nearest limit: with 1 to 9, both 0 and 12 give 1.
int OneIfOutside(long v, long lo, long hi) { return v >= lo && v <= hi ? static_cast<int>(v) : 1; }
}  // namespace

// This and the functions below bound what they return and leave the stored record unchanged.
int EtikettXn(const TEtikettSetting& s) { return OneIfOutside(s.Xn, 1, 9); }
int EtikettYn(const TEtikettSetting& s) { return OneIfOutside(s.Yn, 1, 99); }
int EtikettKopior(const TEtikettSetting& s) { return OneIfOutside(s.Kopior, 1, 99); }
int BildStorlek(const TBildRec& b) { return OneIfOutside(b.Storlek, 1, 9); }
// A page count of 0 leaves no value in range, so the result is 1.
int KonfigSenasteFlik(int pageCount) { return OneIfOutside(Konfig.SenasteFlik, 1, pageCount); }

std::string ExportDirText() { return ZText(Konfig.ExportDir); }

void SetExportDir(std::string_view folder) { SetZText(Konfig.ExportDir, folder); }
