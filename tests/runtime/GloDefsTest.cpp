// The configuration file: defaults as an independent reader of the layout
// sees them, the round trip, the failures that recreate the file, and the
// values read from the file that are bounded before use.
#include "runtime/GloDefs.h"

#include "platform/CodePage.h"
#include "support/FakePrinters.h"
#include "support/KonfigHome.h"
#include "support/UiScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <random>
#include <unistd.h>

namespace {

using Bytes = QByteArray;

// These readers take bytes by offset and not through the Konfig structures, so a field that moves
// in the file is noticed. Copying with memcpy works at any alignment and uses the machine's byte
// order.
std::int32_t I32(const Bytes& b, std::size_t off) {
  std::int32_t v;
  std::memcpy(&v, b.constData() + off, 4);
  return v;
}
int U16(const Bytes& b, std::size_t off) {
  std::uint16_t v;
  std::memcpy(&v, b.constData() + off, 2);
  return v;
}
int I16(const Bytes& b, std::size_t off) {
  std::int16_t v;
  std::memcpy(&v, b.constData() + off, 2);
  return v;
}
int U8(const Bytes& b, std::size_t off) { return static_cast<unsigned char>(b[static_cast<qsizetype>(off)]); }
// A zero-terminated text field.
std::string Z(const Bytes& b, std::size_t off) { return std::string(b.constData() + off); }
// A length-prefixed text field.
std::string P(const Bytes& b, std::size_t off) {
  // The first byte is the length and the text starts after it. Read as unsigned, a length above
  // 127 does not turn negative.
  return std::string(b.constData() + off + 1, static_cast<std::size_t>(U8(b, off)));
}

// A fresh home folder, a fixed printer list, a metric locale and this
// program's identity; the current folder is restored afterwards.
class KonfigTest : public ::testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden)); }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }

  QString ConfigFile() const { return home_.ConfigFile(); }
  QString DataFolder() const { return home_.Path() + "/Documents/MedlVW64/data"; }
  Bytes ReadFile() const {
    QFile f(ConfigFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : Bytes();
  }
  void WriteFile(const Bytes& b) const {
    QDir().mkpath(home_.Path() + "/config/MedlVW64");
    QFile f(ConfigFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(b), b.size());
  }
  // One whole run of the program's configuration: start and exit.
  void Run() {
    InitGloDefs(AppIndex, true);
    DoneGloDefs();
  }
  Bytes DefaultFile() {
    Run();
    return ReadFile();
  }

  testsupport::KonfigHome home_;  // first: it outlives the script
  UiScript script_;  // any box the program shows must be expected
};

// Settings are numbered from 1 to 10. The environment block starts 40 bytes into a label setting
// and 1096 bytes into a print setting; the two constants below count from the start of that block.
constexpr std::size_t Lab(int i) { return EtikettSettingOffset(i); }
constexpr std::size_t Prt(int i) { return UtskriftSettingOffset(i); }
constexpr std::size_t kEnvDevMode = 552, kEnvPageSetup = 8968;

TEST_F(KonfigTest, FirstStartCreatesFoldersAndAFileHoldingEveryDefault) {
  InitGloDefs(AppIndex, true);
  EXPECT_TRUE(MyMsg.empty()) << "a missing file gives no message: " << MyMsg.str();
  EXPECT_TRUE(QDir(home_.Path() + "/Documents/MedlVW64/text").exists());
  EXPECT_TRUE(QDir(DataFolder()).exists());
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(QString::fromUtf8(cwd), DataFolder());
  EXPECT_EQ(EtikettSetting.Xmarg, -30);  // "Laser 3x8" is current
  EXPECT_EQ(UtskriftSetting.Bild[0].Storlek, 6);
  DoneGloDefs();

  const Bytes b = ReadFile();
  ASSERT_EQ(b.size(), 318272);
  const std::string data = DataFolder().toStdString();
  EXPECT_EQ(I32(b, 4), 0);
  EXPECT_EQ(U8(b, 8), 1);
  EXPECT_EQ(U8(b, 9), 1);
  EXPECT_EQ(Z(b, 10), "c:\\windows\\command\\system32");
  EXPECT_EQ(Z(b, 2060), "*.*");
  EXPECT_TRUE(P(b, 3085).ends_with(".DatorID.ejdef"));
  EXPECT_EQ(Z(b, 5167), data);
  EXPECT_EQ(Z(b, 6192), "");
  EXPECT_EQ(U8(b, 7217), 1);
  for (int app = 0; app <= 30; ++app) {
    EXPECT_EQ(I32(b, 7220 + 4 * app), 0);
    EXPECT_EQ(Z(b, 7344 + 1025 * app), app == 7 ? data : "") << app;
  }
  EXPECT_EQ(P(b, 59359), "Com3:96,n,8,1");
  EXPECT_EQ(I32(b, 60220), 1);
  EXPECT_EQ(I16(b, 60224), 1);

  struct Row { const char* name; int xmarg, yh, ydeln, xdeln, xw, ymarg, xn, yn, paper, orient, b, n, s; };
  const Row rows[10] = {
      {"Laser 3x8", -30, 320, 360, 703, 600, -20, 3, 8, 9, 1, 16, 12, 10},
      {"Laser 6x8", 0, 370, 370, 349, 348, 0, 6, 8, 9, 1, 16, 12, 10},
      {"Laser 2x8", -30, 300, 356, 1060, 900, -10, 2, 8, 9, 1, 16, 12, 10},
      {"Löpande 2x12 I", -50, 230, 254, 1040, 900, 0, 2, 11, 40, 1, 15, 15, 15},
      {"Löpande 2x12 II", -100, 230, 254, 930, 750, 0, 2, 11, 40, 1, 15, 15, 15},
      {"Löpande 3x12", -100, 200, 254, 918, 800, 0, 3, 11, 40, 1, 16, 12, 10},
      {"Löpande 1x8", 80, 300, 380, 1810, 1790, -30, 1, 8, 40, 1, 16, 12, 10},
      {"Löpande 1x12 I", 190, 240, 254, 1800, 1750, -40, 1, 12, 40, 1, 16, 12, 10},
      {"Löpande 1x12 II", 70, 220, 254, 1910, 1850, -30, 1, 12, 40, 1, 16, 12, 10},
      {"Giroblanketter", 25, 1018, 1018, 1850, 1850, 10, 1, 1, 27, 2, 16, 14, 12},
  };
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const Row& r = rows[i - 1];
    const std::size_t o = Lab(i), env = o + 40;
    EXPECT_EQ(P(b, 59359 + 41 * i), W(r.name));
    EXPECT_EQ(I32(b, o), r.xmarg);
    EXPECT_EQ(U16(b, o + 4), r.yh);
    EXPECT_EQ(U16(b, o + 6), r.ydeln);
    EXPECT_EQ(U16(b, o + 8), r.xdeln);
    EXPECT_EQ(U16(b, o + 10), r.xw);
    EXPECT_EQ(I32(b, o + 12), r.ymarg);
    EXPECT_EQ(U16(b, o + 16), i <= 3 ? 30 : 0);
    EXPECT_EQ(U16(b, o + 18), r.xn);
    EXPECT_EQ(U16(b, o + 20), r.yn);
    EXPECT_EQ(I32(b, o + 24), 10);
    EXPECT_EQ(I32(b, o + 28), 10);
    EXPECT_EQ(I32(b, o + 9640), 1);
    EXPECT_EQ(U8(b, o + 9644), i <= 3 ? 1 : 0);
    EXPECT_EQ(Z(b, env + 81), "Laser1");
    EXPECT_EQ(U8(b, env + 544), 1);
    EXPECT_EQ(I16(b, env + kEnvDevMode + 78), r.paper);
    EXPECT_EQ(I16(b, env + kEnvDevMode + 76), r.orient);
    for (int m = 0; m < 4; ++m) EXPECT_EQ(I32(b, env + kEnvPageSetup + 60 + 4 * m), 0);
    EXPECT_EQ(I32(b, env + 9592), 1);
    const bool cpi = i == 4 || i == 5;
    const int sizes[3] = {r.b, r.n, r.s};
    const char* cpiNames[3] = {"Courier 5cpi", "Courier 10cpi", "Courier 17cpi"};
    for (int f = 0; f < 3; ++f) {
      const std::size_t font = env + 244 + 100 * f;
      EXPECT_EQ(P(b, font + 16), cpi ? cpiNames[f] : "Courier New");
      EXPECT_EQ(I32(b, font + 12), sizes[f]);
      EXPECT_EQ(U8(b, font + 97), cpi ? 2 : 0);
      EXPECT_EQ(U8(b, font + 98), cpi ? 0 : 1);
    }
  }

  struct PRow { const char* name; int orient; const char* font; int b, n, s; };
  const PRow prows[7] = {
      {"arial.stående", 1, "Arial", 14, 11, 8},       {"arial.liggande", 2, "Arial", 14, 11, 8},
      {"Courier.stående", 1, "Courier New", 16, 12, 8}, {"Courier.liggande", 2, "Courier New", 16, 14, 10},
      {"Arial.stående", 1, "Arial", 14, 11, 8},       {"Arial.liggande", 2, "Arial", 14, 11, 8},
      {"Proprinter.A3.40,36,16", 1, "Arial", 14, 11, 8},
  };
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const PRow r = i <= 7 ? prows[i - 1] : PRow{nullptr, 1, "Arial", 14, 11, 8};
    const std::size_t o = Prt(i), env = o + 1096;
    const std::string name = P(b, 59810 + 41 * (i - 1));
    if (r.name) {
      EXPECT_EQ(name, W(r.name));
    } else {
      EXPECT_FALSE(name.empty());
    }
    EXPECT_FALSE(P(b, o + 1026).empty());
    EXPECT_EQ(I16(b, env + kEnvDevMode + 76), r.orient);
    const int margins[4] = {500, 500, 100, 0};
    for (int m = 0; m < 4; ++m) EXPECT_EQ(I32(b, env + kEnvPageSetup + 60 + 4 * m), margins[m]);
    EXPECT_EQ(I32(b, env + 9592), 1);
    const int sizes[3] = {r.b, r.n, r.s};
    for (int f = 0; f < 3; ++f) {
      EXPECT_EQ(P(b, env + 244 + 100 * f + 16), r.font);
      EXPECT_EQ(I32(b, env + 244 + 100 * f + 12), sizes[f]);
      EXPECT_EQ(U8(b, env + 244 + 100 * f + 98), 1);
    }
    for (int k = 1; k <= 21; ++k) EXPECT_EQ(U8(b, o + 10695 + k), k == 2 ? 1 : 0);
    const int storlek[5] = {6, 4, 5, 5, 5};
    for (int k = 0; k < 5; ++k) {
      const std::size_t bild = o + 10720 + 1032 * k;
      EXPECT_EQ(Z(b, bild), "");
      EXPECT_EQ(U8(b, bild + 1025), k == 0 ? 1 : 0);
      EXPECT_EQ(I32(b, bild + 1028), storlek[k]);
    }
  }
}

// A file saved by the program and read again keeps every byte, including
// reserved areas, driver bytes and other applications' slots.
TEST_F(KonfigTest, RunKeepsEveryByteOfAFileItDoesNotChange) {
  Bytes b(318272, 0);
  std::mt19937 rnd(7);
  for (auto& c : b) c = static_cast<char>(rnd());
  // The fields this program changes at start must already hold what it will
  // store: the current settings and its data folder.
  QDir().mkpath(DataFolder());
  const QByteArray reached = QDir(DataFolder()).canonicalPath().toUtf8();
  b[8] = 3;
  b[9] = 4;
  std::memcpy(b.data() + 5167, reached.constData(), static_cast<std::size_t>(reached.size()) + 1);
  std::memcpy(b.data() + 7344 + 7 * 1025, reached.constData(), static_cast<std::size_t>(reached.size()) + 1);
  WriteFile(b);

  Run();
  const Bytes after = ReadFile();
  ASSERT_EQ(after.size(), b.size());
  for (qsizetype k = 0; k < b.size(); ++k)
    ASSERT_EQ(after[k], b[k]) << "byte " << k << " changed";
  // The random printer name names no printer, and the message line says so.
  EXPECT_EQ(MyMsg.str().rfind(W("Skrivaren \""), 0), 0u) << MyMsg.str();
}

TEST_F(KonfigTest, ChangedFieldsReachTheFileAndOthersStay) {
  Bytes b = DefaultFile();
  // Another application's slots and a label setting that is not current.
  std::memcpy(b.data() + 7220 + 4 * 3, "\x05\x00\x00\x00", 4);
  // The 14 bytes include the zero and the xyz behind it, which a save that stops at the terminator
  // would lose.
  std::memcpy(b.data() + 7344 + 3 * 1025, "/srv/klubb\0xyz", 14);
  std::memset(b.data() + Lab(6) + 9645, 0x5A, 131);
  WriteFile(b);

  InitGloDefs(AppIndex, true);
  Konfig.AktKlubb = 2;
  Konfig.AppKlubb[7] = 2;
  Konfig.FonsterSkala = 150;
  UtskriftSetting.Fottext = std::string_view("Klubben");
  DoneGloDefs();

  Bytes expected = b;
  std::memcpy(expected.data() + 4, "\x02\x00\x00\x00", 4);
  std::memcpy(expected.data() + 7220 + 4 * 7, "\x02\x00\x00\x00", 4);
  std::memcpy(expected.data() + 60224, "\x96\x00", 2);
  // Only the length byte and the seven characters are expected to change; bytes of the previous
  // footer beyond them stay in the file.
  expected[static_cast<qsizetype>(Prt(1) + 1026)] = 7;
  std::memcpy(expected.data() + Prt(1) + 1027, "Klubben", 7);
  EXPECT_TRUE(ReadFile() == expected);
}

TEST_F(KonfigTest, WrongSizeIsAVersionConflictAndRecreatesTheDefaults) {
  const Bytes defaults = DefaultFile();
  // One byte short and one byte long, 318271 and 318273, both lead to the reset, so the size must
  // match exactly.
  for (int delta : {-1, +1}) {
    SCOPED_TRACE(delta);
    Bytes b = defaults;
    b[59810 + 1] = 'X';  // a renamed print setting, lost in the reset
    b.resize(b.size() + delta);
    WriteFile(b);
    script_.boxWithText("Versionskonflikt av konfigurationsfilen", platform::kIdOk, "info");
    InitGloDefs(AppIndex, true);
    script_.finish();
    ASSERT_FALSE(script_.boxes().empty());
    const std::string path = KonfigPath;
    EXPECT_EQ(script_.boxes().back().text,
              platform::W1252ToQString("Versionskonflikt av konfigurationsfilen \"" + path + "\" Nollst\xE4ller. "));
    EXPECT_EQ(Konfig.UtskriftNamn[1].str(), W("arial.stående"));
    DoneGloDefs();
    EXPECT_TRUE(ReadFile() == defaults);
  }
}

// Values read from the file are bounded before they index or size anything;
// the stored bytes that are not used as indexes stay as they are.
TEST_F(KonfigTest, OutOfRangeValuesFromTheFileAreUsedAsOne) {
  const Bytes defaults = DefaultFile();
  // The range is 1 to 10: 0 lies just below it, 11 just above, and 255 is the largest value the
  // byte holds.
  for (std::uint8_t akt : {std::uint8_t{0}, std::uint8_t{11}, std::uint8_t{255}}) {
    SCOPED_TRACE(int(akt));
    Bytes b = defaults;
    b[8] = static_cast<char>(akt);
    b[9] = static_cast<char>(akt);
    b[59359 + 41] = static_cast<char>(200);  // length byte of label name 1
    // Numbers are stored low byte first: 64 00 is 100 for Yn, and 00 01 in the Kopior bytes below
    // is 256, a value whose lowest byte alone would read as 0.
    std::memcpy(b.data() + Lab(1) + 18, "\x00\x00\x64\x00", 4);  // Xn 0, Yn 100
    std::memcpy(b.data() + Lab(1) + 9640, "\x00\x01\x00\x00", 4);  // Kopior 256
    std::memcpy(b.data() + Prt(1) + 1096 + 9592, "\x0A\x00\x00\x00", 4);  // Kolumner 10
    std::memcpy(b.data() + Prt(1) + 10720 + 1028, "\x00\x00\x00\x00", 4);  // Storlek 0
    std::memcpy(b.data() + 60220, "\x09\x00\x00\x00", 4);  // SenasteFlik 9
    WriteFile(b);

    InitGloDefs(AppIndex, true);
    EXPECT_EQ(Konfig.AktEtikett, 1);
    EXPECT_EQ(Konfig.AktUtskrift, 1);
    // The length byte says 200, but the field has room for 40 characters.
    EXPECT_EQ(Konfig.EtikettNamn[1].size(), 40u);
    EXPECT_EQ(EtikettXn(EtikettSetting), 1);
    EXPECT_EQ(EtikettYn(EtikettSetting), 1);
    EXPECT_EQ(EtikettKopior(EtikettSetting), 1);
    EXPECT_EQ(EnvKolumner(UtskriftSetting.Env), 1);
    EXPECT_EQ(BildStorlek(UtskriftSetting.Bild[0]), 1);
    EXPECT_EQ(KonfigSenasteFlik(2), 1);
    EXPECT_FALSE(ReadEtikettSetting(0));
    EXPECT_FALSE(WriteUtskriftSetting(11));
    DoneGloDefs();

    const Bytes after = ReadFile();
    ASSERT_EQ(after.size(), 318272);
    // The accessors return 1 for a bad value without correcting the stored one. Only the two
    // current numbers, set to 1 during the start, differ in the saved file.
    Bytes expected = b;
    expected[8] = 1;
    expected[9] = 1;
    EXPECT_TRUE(after == expected);
  }
}

TEST_F(KonfigTest, DataFolderThatCannotBeEnteredKeepsTheCurrentFolder) {
  Bytes b = DefaultFile();
  const std::string missing = home_.Path().toStdString() + "/borta/data";
  struct Case { std::string dir; std::string shown; };
  // A folder with no zero byte ends at its last byte.
  const Case cases[] = {{missing, missing}, {std::string(1025, 'q'), std::string(1024, 'q')}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.size());
    Bytes f = b;
    std::memset(f.data() + 7344 + 7 * 1025, 0, 1025);
    std::memcpy(f.data() + 7344 + 7 * 1025, c.dir.data(), c.dir.size());
    WriteFile(f);
    ASSERT_EQ(chdir(home_.Path().toUtf8().constData()), 0);
    MyMsg.clear();
    InitGloDefs(AppIndex, true);
    const char* code = c.dir.size() > 1024 ? " 36" : "  2";  // ENAMETOOLONG, ENOENT
    EXPECT_EQ(MyMsg.str(), ("Kan ej byta till biblioteket \"" + c.shown + "\" " + code).substr(0, 160));
    EXPECT_EQ(ZText(Konfig.DataDir), QDir(home_.Path()).canonicalPath().toStdString());
    EXPECT_EQ(ZText(Konfig.AppDataDir[7]), ZText(Konfig.DataDir));
    DoneGloDefs();
  }
}

TEST_F(KonfigTest, ChangeToDataDirStoresTheFolderReachedWithoutTrailingSlash) {
  InitGloDefs(AppIndex, true);
  const std::string real = QDir(home_.Path()).canonicalPath().toStdString();
  struct Case { std::string dir, stored; };
  const Case cases[] = {{real + "/", real}, {real + "/Documents/../", real}, {"/", "/"}};
  for (const Case& c : cases) {
    SetZText(Konfig.ExportDir, c.dir);
    ChangeToDataDir(Konfig.ExportDir);
    EXPECT_EQ(ZText(Konfig.ExportDir), c.stored);
    EXPECT_EQ(ZText(Konfig.DataDir), c.stored);
  }
  DoneGloDefs();
}

// The configuration stays as stored, the message line names the printer
// and the jobs of the run go to the PDF printer, not to another queue.
TEST_F(KonfigTest, MissingPrinterKeepsTheConfigurationAndPrintsToPdf) {
  Bytes b = DefaultFile();
  const std::size_t env = Prt(1) + 1096;
  std::memset(b.data() + env + 81, 0, 81);
  std::memcpy(b.data() + env + 81, "Utlanad", 7);
  std::memset(b.data() + Lab(4) + 9645, 0x33, 131);
  b[59810 + 1] = 'Q';
  WriteFile(b);

  InitGloDefs(AppIndex, true);
  EXPECT_EQ(MyMsg.str(), W("Skrivaren \"Utlanad\" är inte tillgänglig, utskrifter går till \"Skriv till PDF\""));
  EXPECT_EQ(Konfig.UtskriftNamn[1].view().substr(0, 1), "Q");
  EXPECT_EQ(platform::CurrentPrinter().device, platform::kPdfPrinterName);
  DoneGloDefs();
  EXPECT_TRUE(ReadFile() == b);
}

TEST_F(KonfigTest, PrinterCurrentAtStartIsRestoredAtExit) {
  platform::DevModeImage img{};
  // The factor gives neighbouring bytes different values, so a shifted copy shows. DriverExtra is
  // set afterwards because the loop fills that field too; it says how many driver bytes follow the
  // 220-byte device mode.
  for (std::size_t k = 0; k < img.size(); ++k) img[k] = static_cast<std::uint8_t>(k * 7);
  SetU16(img.data(), devmode::DriverExtra, 300);
  ASSERT_TRUE(SetPrinterChecked("Kontor", "drv", "lpt9", &img));
  Run();
  const platform::PrinterSelection& now = platform::CurrentPrinter();
  EXPECT_EQ(now.device, "Kontor");
  EXPECT_EQ(now.driver, "drv");
  EXPECT_EQ(now.port, "lpt9");
  ASSERT_TRUE(now.hasDevMode);
  // The device mode and its 300 driver bytes come back; the rest is zero.
  EXPECT_EQ(std::memcmp(now.devMode.data(), img.data(), 220 + 300), 0);
}

// A configuration folder that cannot be created: the box names the folder,
// the defaults serve the run in memory and nothing is saved at exit.
TEST_F(KonfigTest, ConfigurationFolderThatCannotBeCreated) {
  const QString blocked = home_.Path() + "/config";
  QFile plain(blocked);  // a file where the folder should be
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  const std::string shown = platform::QStringToW1252(blocked);
  script_.boxWithText("kan inte skapa path", platform::kIdOk, "info");
  InitGloDefs(AppIndex, true);
  script_.finish();
  ASSERT_FALSE(script_.boxes().empty());
  EXPECT_EQ(script_.boxes().front().text, platform::W1252ToQString("kan inte skapa path \"" + shown + "\" "));
  EXPECT_EQ(Konfig.EtikettNamn[1].str(), "Laser 3x8");
  EXPECT_EQ(UtskriftSetting.Bild[0].Storlek, 6);
  DoneGloDefs();
  EXPECT_FALSE(QFile::exists(ConfigFile()));
  EXPECT_EQ(QFileInfo(blocked).size(), 0);
}

TEST_F(KonfigTest, WithoutTheFileTheDefaultsStayInMemory) {
  // With false the file stays out of use, also for a later OpenKonfigFile, but the data folder is
  // still created and entered.
  InitGloDefs(AppIndex, false);
  EXPECT_FALSE(OpenKonfigFile());
  EXPECT_EQ(Konfig.EtikettNamn[1].str(), "Laser 3x8");
  EXPECT_EQ(ZText(Konfig.DataDir), QDir(DataFolder()).canonicalPath().toStdString());
  DoneGloDefs();
  EXPECT_FALSE(QFile::exists(ConfigFile()));
}

}  // namespace
