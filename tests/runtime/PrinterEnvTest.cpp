// Printer environments: filling one from a printer, the printer object's
// selection, fonts, device names and applying an environment to a job.
#include "runtime/PrinterEnv.h"

#include "platform/CodePage.h"
#include "support/FakePrinters.h"

#include <QFontInfo>
#include <QLocale>
#include <QPageLayout>
#include <QSizeF>
#include <gtest/gtest.h>
#include <cstring>
#include <memory>

namespace {

using platform::PrinterDescription;

// Fixture for the printer environment tests. Each test starts with three fake laser printers, of
// which Laser1 is the default, and with an all-zero env_, whose DevModeValid is therefore 0 until
// something fills it.
class PrinterEnvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    printers_ = std::make_unique<testsupport::ScopedFakePrinters>(
        std::vector<PrinterDescription>{testsupport::FakeLaser("Laser1"),
                                        testsupport::FakeLaser("Kontor", "Rum 2"),
                                        testsupport::FakeLaser(QString(40, 'L'))},
        "Laser1");
    ZeroRecord(env_);
  }
  void TearDown() override {
    printers_.reset();
    QLocale::setDefault(QLocale::c());
  }
  // Copies the 32-bit field mask out with memcpy, because DevMode is a byte buffer and reading it
  // through a wider pointer could break the alignment and aliasing rules.
  std::uint32_t Fields() const {
    std::uint32_t v;
    std::memcpy(&v, env_.DevMode + devmode::Fields, 4);
    return v;
  }
  std::unique_ptr<testsupport::ScopedFakePrinters> printers_;
  TPrinterEnv env_;
};

// Looks up a printer that the test expects to exist. A missing one is recorded as a failure and
// the PDF printer is returned, so the caller still gets a valid reference; ASSERT_NE can't be used
// because it returns without a value.
const PrinterDescription& Named(const char* name) {
  const PrinterDescription* d = platform::FindPrinter(QString::fromUtf8(name));
  EXPECT_NE(d, nullptr) << name;
  return d ? *d : platform::PdfPrinter();
}

TEST_F(PrinterEnvTest, PrinterListAlwaysEndsWithThePdfPrinter) {
  const auto& list = platform::Printers();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_TRUE(list.back().isPdf);
  EXPECT_EQ(list.back().name, QString::fromUtf8(platform::kPdfPrinterName));
  EXPECT_EQ(list.back().resolution, 600);
  EXPECT_EQ(list.back().minimumMarginsMm, QMarginsF(4, 4, 4, 4));
  EXPECT_EQ(platform::DefaultPrinter().name, "Laser1");
  {
    testsupport::ScopedFakePrinters none;  // no system printer at all
    EXPECT_TRUE(platform::DefaultPrinter().isPdf);
    ASSERT_EQ(platform::Printers().size(), 1u);
  }
}

TEST_F(PrinterEnvTest, FillingFollowsTheStoredLayouts) {
  struct Case {
    const char* printer;
    QPageSize page;
    bool landscape;
    QLocale locale;
    int paper;
    std::uint32_t fields;
    int psFlags, paperX, paperY, minMargin;
    const char* driver;
    const char* port;
  };
  const QLocale se(QLocale::Swedish, QLocale::Sweden), us(QLocale::English, QLocale::UnitedStates);
  // Paper and margins are in hundredths of a millimetre for the Swedish locale and in thousandths
  // of an inch for the American one. A4 gives 21000 by 29700, and Letter in landscape gives 11000
  // by 8500. The laser margin of 4.2 mm is 420 in the first unit and 4.2 / 25.4 = 0.1654 inch, so
  // 165, in the second. The 100 by 150 mm page is stored as paper 256 with the extra field bits
  // 0x0C.
  const Case cases[] = {
      {platform::kPdfPrinterName, QPageSize(QPageSize::A4), false, se, 9, 0x2503, 0x488, 21000, 29700, 400, "PDF", ""},
      {"Kontor", QPageSize(QPageSize::Letter), true, us, 1, 0x2503, 0x484, 11000, 8500, 165,
       "Generic PCL Laser Printer", "Rum 2"},
      {"Laser1", QPageSize(QSizeF(100, 150), QPageSize::Millimeter), false, se, 256, 0x250F, 0x488, 10000, 15000, 420,
       "Generic PCL Laser Printer", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    QLocale::setDefault(c.locale);
    ZeroRecord(env_);
    // A non-zero pattern, so that a zero found afterwards proves that the filling cleared the
    // driver bytes, not ZeroRecord.
    std::memset(env_.DevModeExtra, 0x77, sizeof env_.DevModeExtra);
    env_.Kolumner = 3;
    FillEnvFromPrinter(env_, Named(c.printer), c.page, c.landscape);
    const std::uint8_t* dm = env_.DevMode;
    EXPECT_EQ(env_.DevModeValid, 1);
    EXPECT_EQ(GetU16(dm, devmode::SpecVersion), 0x0401);
    EXPECT_EQ(GetU16(dm, devmode::Size), 220);
    EXPECT_EQ(GetU16(dm, devmode::DriverExtra), 0);
    EXPECT_EQ(Fields(), c.fields);
    EXPECT_EQ(GetI16(dm, devmode::Orientation), c.landscape ? 2 : 1);
    EXPECT_EQ(GetI16(dm, devmode::PaperSize), c.paper);
    EXPECT_EQ(GetI16(dm, devmode::Copies), 1);
    EXPECT_EQ(GetI16(dm, devmode::PrintQuality), 600);
    EXPECT_EQ(GetI16(dm, devmode::YResolution), 600);
    // The device mode counts in tenths of a millimetre, so the 150 mm length is 1500 here and
    // 15000 in the page setup.
    if (c.paper == 256) {
      EXPECT_EQ(GetI16(dm, devmode::PaperLength), 1500);
      EXPECT_EQ(GetI16(dm, devmode::PaperWidth), 1000);
    }
    EXPECT_EQ(env_.DevModeExtra[0], 0) << "driver bytes are cleared";
    EXPECT_EQ(DevModeDeviceName(env_), c.printer);
    EXPECT_EQ(ZText(env_.Device), c.printer);
    EXPECT_EQ(ZText(env_.Driver), c.driver);
    EXPECT_EQ(ZText(env_.Port), c.port);
    EXPECT_EQ(env_.Kolumner, 3);
    const std::uint8_t* ps = env_.PageSetup;
    EXPECT_EQ(GetI32(ps, pagesetup::StructSize), 128);
    EXPECT_EQ(GetI32(ps, pagesetup::Flags), c.psFlags);
    EXPECT_EQ(GetI32(ps, pagesetup::PaperSize), c.paperX);
    EXPECT_EQ(GetI32(ps, pagesetup::PaperSize + 4), c.paperY);
    for (int m = 0; m < 4; ++m) {
      EXPECT_EQ(GetI32(ps, pagesetup::MinMargin + 4 * m), c.minMargin);
      EXPECT_EQ(GetI32(ps, pagesetup::Margin + 4 * m), 0);
    }
    // Units per inch: 1000 thousandths, or 25.4 mm in hundredths, which is 2540.
    EXPECT_EQ(PageSetupUnitDivisor(env_), c.locale == us ? 1000 : 2540);
    std::string drv, dev, port;
    GetDevNames(env_.DevNames, sizeof env_.DevNames, drv, dev, port);
    EXPECT_EQ(drv, c.driver);
    EXPECT_EQ(dev, c.printer);
    EXPECT_EQ(port, c.port);
    // Name offsets count 16-bit characters, not bytes: 4 means byte 8, just past the header of
    // four words.
    EXPECT_EQ(GetU16(env_.DevNames, 0), 4);
  }
}

// Cutting the name in the device mode must not hurt the lookup: 40 letters become 31 there, and no
// fake printer has that shorter name, so selecting by it would fail.
TEST_F(PrinterEnvTest, DeviceModeNameIsCutButTheDeviceKeepsItsName) {
  const std::string longName(40, 'L');
  FillEnvFromPrinter(env_, Named(longName.c_str()), QPageSize(QPageSize::A4), false);
  EXPECT_EQ(DevModeDeviceName(env_), longName.substr(0, 31));
  EXPECT_EQ(ZText(env_.Device), longName);
  // Selection goes by the device, not by the device mode's name.
  EXPECT_TRUE(SelectEnvPrinter(env_));
  EXPECT_EQ(platform::CurrentPrinter().device.toStdString(), longName);
}

TEST_F(PrinterEnvTest, SelectionFindsPrintersByQueueName) {
  struct Case { const char* name; bool found; const char* current; };
  const Case cases[] = {
      {"Kontor", true, "Kontor"},
      {"kONTOR", true, "Kontor"},
      {"", true, "Laser1"},
      {platform::kPdfPrinterName, true, platform::kPdfPrinterName},
      // A missing printer never sends the job to another queue.
      {"Borta", false, platform::kPdfPrinterName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::SelectPrinter({});
    EXPECT_EQ(SetPrinterChecked(c.name, "", "", nullptr), c.found);
    EXPECT_EQ(platform::CurrentPrinter().device, QString::fromUtf8(c.current));
  }
}

TEST_F(PrinterEnvTest, SelectedImageComesBackUnchanged) {
  platform::DevModeImage img;
  // 31 is odd, so the low byte takes 256 different values before it repeats (5, 36, 67 and so on),
  // and a shifted or shortened copy shows up.
  for (std::size_t k = 0; k < img.size(); ++k) img[k] = static_cast<std::uint8_t>(k * 31 + 5);
  ASSERT_TRUE(SetPrinterChecked("Kontor", "X-drv", "USB1", &img));
  std::string dev, drv, port;
  const platform::DevModeImage* back = nullptr;
  ASSERT_TRUE(GetPrinterChecked(dev, drv, port, back));
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(*back == img);
  EXPECT_EQ(dev, "Kontor");
  EXPECT_EQ(drv, "X-drv");
  EXPECT_EQ(port, "USB1");
}

TEST_F(PrinterEnvTest, SaveKeepsDriverBytesOnlyWhenTheirCountIsValid) {
  struct Case { std::uint16_t extra; std::uint16_t stored; };
  // The largest accepted count is 8193. A larger one, such as 8194 or 65535, is stored as 0 and no
  // driver bytes are taken over.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{8193, 8193}, Case{8194, 0}, Case{65535, 0}}) {
    SCOPED_TRACE(c.extra);
    platform::DevModeImage img{};
    // The values run from 1 to 250 and are never zero, so a zero among the saved driver bytes
    // can't have come from the image.
    for (std::size_t k = 0; k < img.size(); ++k) img[k] = static_cast<std::uint8_t>(1 + k % 250);
    SetU16(img.data(), devmode::DriverExtra, c.extra);
    ASSERT_TRUE(SetPrinterChecked("Laser1", "", "", &img));
    std::memset(static_cast<void*>(&env_), 0xEE, sizeof env_);
    SavePrinterEnv(env_);
    EXPECT_EQ(env_.DevModeValid, 1);
    EXPECT_EQ(GetU16(env_.DevMode, devmode::DriverExtra), c.stored);
    // Compares only the bytes before the driver count, since the count itself may have been
    // changed to 0.
    EXPECT_EQ(std::memcmp(env_.DevMode, img.data(), devmode::DriverExtra), 0);
    EXPECT_EQ(std::memcmp(env_.DevModeExtra, img.data() + 220, c.stored), 0);
    if (c.stored < 8193) {
      EXPECT_EQ(env_.DevModeExtra[c.stored], 0);
    }
    EXPECT_EQ(ZText(env_.Device), "Laser1");
    EXPECT_EQ(env_.Kolumner, static_cast<std::int32_t>(0xEEEEEEEE)) << "only the printer fields change";
  }
}

TEST_F(PrinterEnvTest, RestoreWithoutValidDeviceModeLeavesThePrinter) {
  // Kontor isn't the default, so a fall back to Laser1 would show in the last check. env_ is still
  // all zero from SetUp, which makes its device mode invalid.
  ASSERT_TRUE(SetPrinterChecked("Kontor", "", "", nullptr));
  MyMsg.clear();
  RestorePrinterEnv(env_);
  EXPECT_EQ(MyMsg.str(), "Error! Kan ej finna default skrivare.");
  EXPECT_EQ(platform::CurrentPrinter().device, "Kontor");
}

TEST_F(PrinterEnvTest, DeviceNamesOfAForeignBlockAreBounded) {
  // Offsets past the block's end and names without a terminating zero.
  std::uint8_t block[40] = {};
  // The driver starts at offset 4, byte 8, and ends where the device starts at offset 7, byte 14,
  // which gives abc. The device runs on to the end of the 40-byte block. The port at offset 500
  // would be byte 1000, outside the block, and comes back empty.
  SetU16(block, 0, 4);
  SetU16(block, 2, 7);
  SetU16(block, 4, 500);
  const char16_t text[] = u"abcdefghijklmnop";
  for (int k = 0; k < 16; ++k) SetU16(block, 8 + 2 * static_cast<std::size_t>(k), text[k]);
  std::string drv, dev, port;
  GetDevNames(block, sizeof block, drv, dev, port);
  EXPECT_EQ(drv, "abc");
  EXPECT_EQ(dev, "defghijklmnop");
  EXPECT_EQ(port, "");
}

TEST_F(PrinterEnvTest, FontRecordsRoundTripAndFixedPitchGetsAFixedFace) {
  struct Case { const char* name; int size; std::uint8_t style, pitch; const char* resolvesTo; };
  const Case cases[] = {
      {"Courier New", 16, kFontBold, kPitchDefault, "Liberation Mono"},
      {"Arial", 11, kFontItalic | kFontUnderline, kPitchVariable, "Liberation Sans"},
      {"Courier 5cpi", 15, 0, kPitchFixed, nullptr},
      {"Courier 17cpi", 15, kFontBold, kPitchFixed, nullptr},
      {"Arial", 14, 0, kPitchFixed, nullptr},
      // "Courier" has a fixed-pitch substitute (the URW fonts' Nimbus Mono).
      {"Courier", 12, 0, kPitchVariable, nullptr},
      {"Arial", 8, kFontBold | kFontStrikeOut, kPitchDefault, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFontRec rec;
    ZeroRecord(rec);
    MakeFontRec(rec, c.name, c.size, c.style, c.pitch);
    rec.Charset = 238;
    rec.Color = 0x00123456;
    QFont font;
    SetFontFromRec(rec, font);
    EXPECT_EQ(font.pointSize(), c.size);
    if (c.pitch != kPitchDefault) {
      EXPECT_EQ(QFontInfo(font).fixedPitch(), c.pitch == kPitchFixed) << QFontInfo(font).family().toStdString();
    }
    if (c.resolvesTo) {
      EXPECT_EQ(QFontInfo(font).family(), c.resolvesTo);
    }
    EXPECT_EQ(FontRecColor(rec), QColor(0x56, 0x34, 0x12));
    TFontRec back = rec;
    back.Name.clear();
    back.Size = back.Height = 0;
    back.Style = 0xFF;
    GetFontRec(font, back);
    EXPECT_EQ(back.Name.str(), c.name);
    EXPECT_EQ(back.Size, c.size);
    EXPECT_EQ(back.Height, rec.Height);
    EXPECT_EQ(back.Pitch, c.pitch);
    EXPECT_EQ(back.Style, c.style);
    EXPECT_EQ(back.Charset, 238);
    EXPECT_EQ(back.Color, 0x00123456);
  }
}

TEST_F(PrinterEnvTest, FontHeightDecidesOnlyWithoutASize) {
  TFontRec rec;
  ZeroRecord(rec);
  MakeFontRec(rec, "Arial", 12, 0);
  rec.Height = 0;
  QFont font;
  SetFontFromRec(rec, font);
  EXPECT_EQ(font.pointSize(), 12);
  rec.Size = 0;
  // A negative height is given in pixels; 32 pixels at 96 per inch are 32 * 72 / 96 = 24 points.
  rec.Height = -32;
  SetFontFromRec(rec, font);
  EXPECT_EQ(font.pointSize(), 24);
}

TEST_F(PrinterEnvTest, AnEnvironmentGivesTheJobsPage) {
  struct Case { int paper; int orient; int quality; std::uint32_t fields; QPageSize::PageSizeId page;
                QPageLayout::Orientation o; int res; };
  const Case cases[] = {
      {27, 2, 600, 0x2503, QPageSize::EnvelopeDL, QPageLayout::Landscape, 600},
      {40, 1, 300, 0x2503, QPageSize::FanFoldGerman, QPageLayout::Portrait, 300},
      {9, 2, -3, 0x2503, QPageSize::A4, QPageLayout::Landscape, 600},
      {5, 2, 300, 0, QPageSize::A4, QPageLayout::Portrait, 300},  // no field marked set
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper);
    FillEnvFromPrinter(env_, platform::PdfPrinter(), QPageSize(QPageSize::A4), false);
    std::memcpy(env_.DevMode + devmode::Fields, &c.fields, 4);
    SetI16(env_.DevMode, devmode::PaperSize, static_cast<std::int16_t>(c.paper));
    SetI16(env_.DevMode, devmode::Orientation, static_cast<std::int16_t>(c.orient));
    SetI16(env_.DevMode, devmode::PrintQuality, static_cast<std::int16_t>(c.quality));
    const platform::PrintJobLayout layout = EnvJobLayout(env_, platform::PdfPrinter());
    EXPECT_EQ(layout.resolution, c.res);
    EXPECT_EQ(layout.pageSize.id(), c.page);
    EXPECT_EQ(layout.landscape, c.o == QPageLayout::Landscape);
    EXPECT_EQ(layout.copies, 1);
    const QMarginsF m = layout.marginsMm;
    EXPECT_NEAR(m.left(), 4.0, 0.01);
    EXPECT_NEAR(m.top(), 4.0, 0.01);
    EXPECT_NEAR(m.bottom(), 4.0, 0.01);
  }
}

}  // namespace
