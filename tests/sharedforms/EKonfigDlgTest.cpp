// The settings dialog: every tab change, button and close writes the
// setting it leaves to the file, the tabs chosen at the close become the
// current settings, and the pictures, fonts and printers it chooses reach
// the file. The file is read back as raw bytes at the layout's offsets.
#include "sharedforms/EKonfigDlg.h"

#include "platform/CodePage.h"
#include "runtime/EMsg.h"
#include "runtime/GloDefs.h"
#include "sharedforms/EPrinterSetupDlg.h"
#include "support/KonfigHome.h"
#include "support/UiScript.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QString Q(std::string_view utf8) { return platform::W1252ToQString(W(utf8)); }

class KonfigDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { InitGloDefs(AppIndex, true); }
  void TearDown() override { DoneGloDefs(); }

  QByteArray File() const {
    QFile f(home_.ConfigFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A length-prefixed text of the file.
  std::string P(std::size_t off) const {
    const QByteArray b = File();
    const auto len = static_cast<unsigned char>(b[static_cast<qsizetype>(off)]);
    return std::string(b.constData() + off + 1, len);
  }
  std::string Z(std::size_t off) const { return std::string(File().constData() + off); }
  std::int32_t I32(std::size_t off) const {
    std::int32_t v;
    std::memcpy(&v, File().constData() + off, 4);
    return v;
  }
  int U16(std::size_t off) const {
    std::uint16_t v;
    std::memcpy(&v, File().constData() + off, 2);
    return v;
  }

  testsupport::KonfigHome home_;  // first: it outlives the script
  UiScript script_;
};

constexpr std::size_t Prt(int i) { return UtskriftSettingOffset(i); }
constexpr std::size_t Lab(int i) { return EtikettSettingOffset(i); }
constexpr std::size_t kFottext = 1026, kEnv = 1096, kDevice = 81, kBild = 10720, kBildLen = 1032;

TEST_F(KonfigDlgTest, ATabChangeWritesTheSettingLeftAndTheCloseKeepsTheLastCurrent) {
  Konfig.AktUtskrift = 3;
  ASSERT_TRUE(OpenKonfigFile() && ReadUtskriftSetting(3));
  CloseKonfigFile();
  {
    TEKonfigDlg dlg;
    EXPECT_EQ(dlg.RapportTabControl->currentIndex(), 2);
    dlg.fottext->setText(Q("Sida för klubben"));
    dlg.rapportnamn->setText(Q("Tävlingslistor"));
    dlg.RaKolumnEdit->setValue(2);
    dlg.cbAktiv[2]->setChecked(true);
    dlg.PrBildSize[2]->setValue(4);
    dlg.RapportTabControl->setCurrentIndex(4);
    // Setting 3 is in the file, setting 5 is current and shown.
    EXPECT_EQ(P(Prt(3) + kFottext), W("Sida för klubben"));
    EXPECT_EQ(I32(Prt(3) + kBild + 2 * kBildLen + 1028), 4);
    EXPECT_EQ(Konfig.AktUtskrift, 5);
    EXPECT_NE(dlg.fottext->text(), Q("Sida för klubben"));
    EXPECT_EQ(dlg.RapportTabControl->tabText(2), Q("Tävlingslistor"));
    EXPECT_EQ(dlg.RapportTabControl->tabTextColor(4), QColor(Qt::red));
    dlg.fottext->setText(Q("femte"));
    dlg.RapportTabControl->setCurrentIndex(2);  // back: 3 is read from the file again
    EXPECT_EQ(dlg.fottext->text(), Q("Sida för klubben"));
    EXPECT_EQ(dlg.RaKolumnEdit->value(), 2);
    EXPECT_TRUE(dlg.cbAktiv[2]->isChecked());
    dlg.RapportTabControl->setCurrentIndex(4);
    EXPECT_EQ(dlg.fottext->text(), Q("femte"));
    dlg.reject();  // Escape saves like OK
  }
  EXPECT_EQ(Konfig.AktUtskrift, 5);
  EXPECT_EQ(Konfig.UtskriftNamn[3].str(), W("Tävlingslistor"));
  EXPECT_EQ(P(Prt(5) + kFottext), "femte");
}

TEST_F(KonfigDlgTest, LabelFieldsComputerNameAndPageAreStoredAtEveryClose) {
  {
    TEKonfigDlg dlg;
    dlg.KonfigPageControl->setCurrentIndex(1);
    dlg.EtikettTabControl->setCurrentIndex(6);
    dlg.etikettnamn->setText(Q("Adressetiketter 3x8"));
    dlg.EtXn->setValue(3);
    dlg.EtYn->setValue(8);
    dlg.Etcopies->setValue(2);
    dlg.EtXmarg->setValue(-50);
    dlg.EtYmarg->setValue(120);
    dlg.EtXw->setValue(700);
    dlg.EtYh->setValue(370);
    dlg.EtXdeln->setValue(700);
    dlg.EtYdeln->setValue(371);
    // The unsigned lengths take no negative value.
    dlg.EtYh->setValue(-5);
    EXPECT_EQ(dlg.EtYh->value(), 0);
    dlg.EtYh->setValue(370);
    dlg.datornamn->setText(Q("Klubbdatorn i stugan med ett mycket långt namn"));
    dlg.accept();
  }
  EXPECT_EQ(Konfig.AktEtikett, 7);
  EXPECT_EQ(Konfig.SenasteFlik, 2);
  EXPECT_EQ(Konfig.Datornamn.str(), W("Klubbdatorn i stugan med ett mycket långt namn").substr(0, 31));
  EXPECT_EQ(Konfig.EtikettNamn[7].str(), W("Adressetiketter 3x8"));
  EXPECT_EQ(I32(Lab(7) + 0), -50);
  EXPECT_EQ(U16(Lab(7) + 4), 370);
  EXPECT_EQ(U16(Lab(7) + 6), 371);
  EXPECT_EQ(U16(Lab(7) + 8), 700);
  EXPECT_EQ(U16(Lab(7) + 10), 700);
  EXPECT_EQ(I32(Lab(7) + 12), 120);
  EXPECT_EQ(U16(Lab(7) + 18), 3);
  EXPECT_EQ(U16(Lab(7) + 20), 8);
  EXPECT_EQ(I32(Lab(7) + 9640), 2);
  // The page last open opens again.
  TEKonfigDlg again;
  EXPECT_EQ(again.KonfigPageControl->currentIndex(), 1);
  EXPECT_EQ(again.EtikettTabControl->currentIndex(), 6);
  EXPECT_EQ(again.EtXmarg->value(), -50);
  again.accept();
}

TEST_F(KonfigDlgTest, APictureMustBeAJpegAndCancelEmptiesItsFile) {
  QTemporaryDir pics;
  const std::string bmp = platform::QStringToW1252(pics.path() + "/logga.bmp");
  const std::string jpg = platform::QStringToW1252(pics.path() + "/logga.JPG");
  for (const std::string& f : {bmp, jpg}) {
    QFile file(platform::W1252ToQString(f));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  TEKonfigDlg dlg;
  script_.openFile(bmp).openFile(jpg);
  dlg.PrBild[3]->click();
  EXPECT_EQ(ZText(UtskriftSetting.Bild[3].Fil), jpg);
  const int n = Konfig.AktUtskrift;
  EXPECT_EQ(Z(Prt(n) + kBild + 3 * kBildLen), "");  // written by the next save
  script_.openFile(std::nullopt);
  dlg.PrBild[3]->click();
  EXPECT_EQ(Z(Prt(n) + kBild + 3 * kBildLen), jpg);  // the click saved first
  EXPECT_EQ(ZText(UtskriftSetting.Bild[3].Fil), "");
  dlg.accept();
  EXPECT_EQ(Z(Prt(n) + kBild + 3 * kBildLen), "");
  script_.finish();
}

TEST_F(KonfigDlgTest, AChosenFontIsWrittenByTheSaveAtTheClose) {
  TEKonfigDlg dlg;
  script_.dialog("FontDialog1", [](QDialog& d) {
    auto& font = static_cast<QFontDialog&>(d);
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPointSize(20);
    font.setCurrentFont(f);
  });
  dlg.RaFontButtons[0]->click();
  EXPECT_TRUE(dlg.RaFontEdits[0]->text().startsWith(QStringLiteral("(20) \"")));
  const int n = Konfig.AktUtskrift;
  const std::size_t fontB = Prt(n) + kEnv + 244;
  EXPECT_NE(I32(fontB + 12), 20);  // not in the file before the next save
  dlg.accept();
  EXPECT_EQ(I32(fontB + 12), 20);
  script_.finish();
}

TEST_F(KonfigDlgTest, APrinterChosenIsStoredAndShown) {
  TEKonfigDlg dlg;
  script_.dialog("EPrinterSetupDialog", [](QDialog& d) {
    auto& setup = static_cast<TEPrinterSetupDlg&>(d);
    setup.printerList->setCurrentRow(setup.printerList->row(
        setup.printerList->findItems(QStringLiteral("Kontor"), Qt::MatchExactly).front()));
    setup.landscapeButton->setChecked(true);
  });
  dlg.RapportDlgButton2->click();
  EXPECT_EQ(dlg.RaSkrivarval->text(), QStringLiteral("Kontor"));
  dlg.accept();
  EXPECT_EQ(Z(Prt(Konfig.AktUtskrift) + kEnv + kDevice), "Kontor");
  EXPECT_FALSE(dlg.RapportDlgButton1->isEnabled());
  EXPECT_FALSE(dlg.etikettDlgBtn1->isEnabled());
  script_.finish();
}

TEST_F(KonfigDlgTest, ACancelledPrinterChoiceChangesNothing) {
  const std::size_t device = Lab(Konfig.AktEtikett) + 40 + kDevice;
  const std::string before = Z(device);
  TEKonfigDlg dlg;
  const QString shown = dlg.EtSkrivarval->text();
  script_.cancelDialog("EPrinterSetupDialog");
  dlg.etikettDlgBtn2->click();
  EXPECT_EQ(dlg.EtSkrivarval->text(), shown);
  dlg.accept();
  EXPECT_EQ(Z(device), before);
  script_.finish();
}

}  // namespace
