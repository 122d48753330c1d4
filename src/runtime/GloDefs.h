// The configuration file and the program's folders.
//
// One binary file per user keeps the configuration of a family of
// applications: the main record TKonfigRec (data folder and current club of
// every application of the family), ten label-sheet settings and ten print
// settings. Only the current label and print setting are in memory; the
// others stay in the file. The records are byte images of the file: they
// are read and written whole, and setters touch only their own field, so
// reserved bytes and other applications' slots survive a run unchanged.
#pragma once

#include "runtime/OvkTypes.h"
#include "runtime/PrinterEnv.h"

#include <cstddef>
#include <cstdint>

// An array stored with the index range 1..N. An index outside it is used as 1,
// so a value read from the file never reaches outside the array.
template <typename T, std::size_t N>
struct OneBased {
  T items[N];
  T& operator[](std::size_t i) { return items[i >= 1 && i <= N ? i - 1 : 0]; }
  const T& operator[](std::size_t i) const { return items[i >= 1 && i <= N ? i - 1 : 0]; }
  static constexpr std::size_t size() { return N; }
};

#pragma pack(push, 1)

struct TReservedPathPair {
  char Path[1025];
  char Text[513];
};

// The main record: 60352 bytes at offset 0 of the file.
struct TKonfigRec {
  std::uint8_t reserved0[4];
  std::int32_t AktKlubb;      // current club of the running application, 0 none
  std::uint8_t AktEtikett;    // current label setting 1..10
  std::uint8_t AktUtskrift;   // current print setting 1..10
  char ProgPath[1025];        // not used by this program
  char reserved1[1025];
  char FileMask[1025];        // not used by this program
  ShortStr<31> Datornamn;     // computer name (settings dialog)
  std::uint8_t reserved2[2050];
  char DataDir[1025];         // the data folder in use
  char ExportDir[1025];       // last folder of the save and export dialogs
  std::uint8_t ImportOption;
  std::uint8_t pad1[2];
  std::int32_t AppKlubb[31];        // current club per application id
  char AppDataDir[31][1025];        // data folder per application id
  std::uint8_t reserved3[7936];
  OneBased<TReservedPathPair, 8> reservedPairs;
  ShortStr<40> EtikettNamn[11];     // [0] communication setting, [1..10] labels
  OneBased<ShortStr<40>, 10> UtskriftNamn;  // print settings 1..10
  std::int32_t SenasteFlik;   // settings dialog page last open, 1-based
  std::int16_t FonsterSkala;  // window scale in percent, used when 100..300
  std::uint8_t reserved4[126];
};

// One label-sheet setting: 9776 bytes. Lengths in tenths of a millimetre.
struct TEtikettSetting {
  std::int32_t Xmarg;   // left margin of the first label of each row
  std::uint16_t Yh;     // label height
  std::uint16_t Ydeln;  // row pitch
  std::uint16_t Xdeln;  // column pitch
  std::uint16_t Xw;     // label width
  std::int32_t Ymarg;   // top margin of the first row
  std::uint16_t reserved16;  // 30 for the laser settings
  std::uint16_t Xn;     // labels per row, 1..9
  std::uint16_t Yn;     // rows per sheet, 1..99
  std::uint8_t pad1[2];
  std::int32_t reserved24;   // 10
  std::int32_t reserved28;   // 10
  std::uint8_t reserved32;
  std::uint8_t pad2[7];
  TPrinterEnv Env;
  std::int32_t Kopior;  // copies of each label in succession, 1..99
  std::uint8_t reserved9644;  // 1 for the laser settings
  std::uint8_t reserved9645[131];
};

// A closing picture of reports: 1032 bytes.
struct TBildRec {
  char Fil[1025];       // picture file; empty = the built-in picture
  std::uint8_t Aktiv;   // 1 = printed
  std::uint8_t pad[2];
  std::int32_t Storlek; // the picture takes 1/Storlek of the width, 1..9
};

// One print setting for reports: 16016 bytes.
struct TUtskriftSetting {
  std::uint8_t reserved0;
  char reserved1[1025];
  ShortStr<64> Fottext;  // footer text of reports
  std::uint8_t pad1[5];
  TPrinterEnv Env;
  OneBased<std::uint8_t, 21> reserved10696;  // element 2 is 1
  std::uint8_t pad2[3];
  TBildRec Bild[5];
  std::uint8_t reserved15880[136];
};

// The communication setting: kept in memory only.
struct TKommSetting {
  std::uint8_t bytes[1680];
};

#pragma pack(pop)

static_assert(sizeof(TReservedPathPair) == 1538);
static_assert(sizeof(TKonfigRec) == 60352);
static_assert(offsetof(TKonfigRec, AktKlubb) == 4 && offsetof(TKonfigRec, AktEtikett) == 8);
static_assert(offsetof(TKonfigRec, AktUtskrift) == 9 && offsetof(TKonfigRec, ProgPath) == 10);
static_assert(offsetof(TKonfigRec, reserved1) == 1035 && offsetof(TKonfigRec, FileMask) == 2060);
static_assert(offsetof(TKonfigRec, Datornamn) == 3085 && offsetof(TKonfigRec, reserved2) == 3117);
static_assert(offsetof(TKonfigRec, DataDir) == 5167 && offsetof(TKonfigRec, ExportDir) == 6192);
static_assert(offsetof(TKonfigRec, ImportOption) == 7217 && offsetof(TKonfigRec, AppKlubb) == 7220);
static_assert(offsetof(TKonfigRec, AppDataDir) == 7344 && offsetof(TKonfigRec, reserved3) == 39119);
static_assert(offsetof(TKonfigRec, reservedPairs) == 47055);
static_assert(offsetof(TKonfigRec, EtikettNamn) == 59359);
static_assert(offsetof(TKonfigRec, UtskriftNamn) == 59810);
static_assert(offsetof(TKonfigRec, SenasteFlik) == 60220);
static_assert(offsetof(TKonfigRec, FonsterSkala) == 60224);
static_assert(offsetof(TKonfigRec, reserved4) == 60226);

static_assert(sizeof(TEtikettSetting) == 9776);
static_assert(offsetof(TEtikettSetting, Yh) == 4 && offsetof(TEtikettSetting, Ydeln) == 6);
static_assert(offsetof(TEtikettSetting, Xdeln) == 8 && offsetof(TEtikettSetting, Xw) == 10);
static_assert(offsetof(TEtikettSetting, Ymarg) == 12 && offsetof(TEtikettSetting, reserved16) == 16);
static_assert(offsetof(TEtikettSetting, Xn) == 18 && offsetof(TEtikettSetting, Yn) == 20);
static_assert(offsetof(TEtikettSetting, reserved24) == 24 && offsetof(TEtikettSetting, reserved28) == 28);
static_assert(offsetof(TEtikettSetting, reserved32) == 32 && offsetof(TEtikettSetting, Env) == 40);
static_assert(offsetof(TEtikettSetting, Kopior) == 9640);
static_assert(offsetof(TEtikettSetting, reserved9644) == 9644);

static_assert(sizeof(TBildRec) == 1032);
static_assert(offsetof(TBildRec, Aktiv) == 1025 && offsetof(TBildRec, Storlek) == 1028);

static_assert(sizeof(TUtskriftSetting) == 16016);
static_assert(offsetof(TUtskriftSetting, reserved1) == 1);
static_assert(offsetof(TUtskriftSetting, Fottext) == 1026);
static_assert(offsetof(TUtskriftSetting, Env) == 1096);
static_assert(offsetof(TUtskriftSetting, reserved10696) == 10696);
static_assert(offsetof(TUtskriftSetting, Bild) == 10720);
static_assert(offsetof(TUtskriftSetting, reserved15880) == 15880);

static_assert(std::is_trivially_copyable_v<TKonfigRec> &&
              std::is_trivially_copyable_v<TEtikettSetting> &&
              std::is_trivially_copyable_v<TUtskriftSetting>);

// File layout.
constexpr std::size_t kKonfigFileSize = 318272;
constexpr std::size_t kEtikettSettingsOffset = 60352;
constexpr std::size_t kUtskriftSettingsOffset = 158112;
constexpr int kSettingCount = 10;
static_assert(kEtikettSettingsOffset == sizeof(TKonfigRec));
static_assert(kUtskriftSettingsOffset == kEtikettSettingsOffset + 10 * sizeof(TEtikettSetting));
static_assert(kKonfigFileSize == kUtskriftSettingsOffset + 10 * sizeof(TUtskriftSetting));

constexpr std::size_t EtikettSettingOffset(int i) {
  return kEtikettSettingsOffset + static_cast<std::size_t>(i - 1) * sizeof(TEtikettSetting);
}
constexpr std::size_t UtskriftSettingOffset(int i) {
  return kUtskriftSettingsOffset + static_cast<std::size_t>(i - 1) * sizeof(TUtskriftSetting);
}

// Program-wide state, valid between InitGloDefs and DoneGloDefs.
extern TKonfigRec Konfig;
extern TEtikettSetting EtikettSetting;    // the setting Konfig.AktEtikett names
extern TUtskriftSetting UtskriftSetting;  // the setting Konfig.AktUtskrift names
extern TKommSetting KommSetting;
extern TLongPathName KonfigPath;  // the configuration file's full path
extern TLongPathName DataRoot;    // the documents folder's MedlVW64/data
extern TLongPathName TextRoot;    // the documents folder's MedlVW64/text
extern TPrinterEnv StartPrinterEnv;     // the printer current at start
extern TPrinterEnv TemplatePrinterEnv;  // the default printer; new settings copy it

// Start: folders, the configuration file (read, or recreated with defaults
// when missing or of the wrong size), the configured printer, and the change
// into this application's data folder. app is the application id (0..30).
void InitGloDefs(std::uint8_t app, bool useFile);
// Exit: saves the main record and the current settings, restores the printer
// that was current at start.
void DoneGloDefs();

// The file: open existing (the checked form also tests the size and shows the
// version conflict), create empty, close. False when the file is not used.
bool OpenKonfigFile();
bool OpenKonfigFileChecked();
bool CreateKonfigFile();
void CloseKonfigFile();

// Records between the open file and memory. A setting index outside 1..10 is
// refused (False); so is any call while the file is closed.
bool ReadKonfig();
bool WriteKonfig();
bool ReadEtikettSetting(int i);
bool WriteEtikettSetting(int i);
bool ReadUtskriftSetting(int i);
bool WriteUtskriftSetting(int i);

// Defaults in memory; the setting defaults also set the setting's name in
// Konfig. Indexes outside 1..10 change nothing.
void DefaultKonfig();
void DefaultEtikettSetting(int i);
void DefaultUtskriftSetting(int i);
void DefaultKommSetting();

// Changes the current folder to dir (a field of Konfig) and stores the folder
// reached into dir and Konfig.DataDir. A failure puts "Kan ej byta till
// biblioteket ..." on the message line.
void ChangeToDataDir(char (&dir)[1025]);

// Values read from the file, used as 1 when outside their ranges (the stored
// bytes stay as they are).
int EtikettXn(const TEtikettSetting& s);      // 1..9
int EtikettYn(const TEtikettSetting& s);      // 1..99
int EtikettKopior(const TEtikettSetting& s);  // 1..99
int BildStorlek(const TBildRec& b);           // 1..9
int KonfigSenasteFlik(int pageCount);         // 1..pageCount

// The folder that every file export and the import start their file choice
// in (Konfig.ExportDir), and its store after a choice (cut to 1024).
std::string ExportDirText();
void SetExportDir(std::string_view folder);
