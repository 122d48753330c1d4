// The giro and label registers and the label dialog: list lines, adding
// from an empty buffer, changes refused when their key is taken, printing
// the selected labels, the picture chooser and the registers' failures.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "SheetFixture.h"
#include "clubdata/QXDataBas.h"
#include "girolabels/EtikettDlg.h"
#include "girolabels/EtikettFile.h"
#include "girolabels/EtikettRegForm.h"
#include "girolabels/GiroFile.h"
#include "girolabels/GiroRegForm.h"
#include "platform/CodePage.h"
#include "runtime/GloDefs.h"
#include "sharedforms/AdressDlg.h"
#include "sharedforms/ERapport.h"

namespace {

using testsupport::CanvasOp;

class RegisterForms : public SheetTest {};

TEST(GiroRegLine, AccountPaddedToSixteenThenRecipientAndLittera) {
  TGiroRec r{};
  r.TillG = "1234-5";
  r.Mottagare = "Klubben";
  r.Lnr = "A";
  EXPECT_EQ(GiroRegLine(r), "1234-5.......... Klubben_A");
  r.Lnr.clear();
  r.TillG = "12345678901234567890";
  EXPECT_EQ(GiroRegLine(r), "12345678901234567890 Klubben") << "a long number is not cut";
}

TEST_F(RegisterForms, GiroFormsAreAddedChangedAndDeletedThroughTheDialog) {
  OpenGiroFile(Tgirotyp::postgiro);
  TEGiroRegForm form(nullptr);
  form.kind = Tgirotyp::postgiro;
  form.FormCreate();
  EXPECT_EQ(form.windowTitle(), "giroregister");
  ui.dialog("TpostgiroDlg", [](QDialog& d) {
    uiscript::Type(d, "Edit3", "Klubben");
    uiscript::Type(d, "Edit2", "1234-4");
    uiscript::Type(d, "Edit1", "998877");
    uiscript::Click(d, "BitBtn1");
  });
  form.newbtnClick();
  ui.dialog("TpostgiroDlg", [](QDialog& d) {
    uiscript::Type(d, "Edit3", "Klubben");
    uiscript::Type(d, "Edit5", "B");
    uiscript::Click(d, "BitBtn1");
  });
  form.newbtnClick();
  ASSERT_EQ(form.LineCount(), 2);
  EXPECT_EQ(form.LineText(0), "................ Klubben_B");  // in byte order
  EXPECT_EQ(form.LineText(1), "1234-4.......... Klubben");

  // A change to a key that another form holds is refused; Cancel then puts
  // the form back with its own key.
  form.SelectLine(1, false);
  form.SelectLine(0, true);
  ui.cancelDialog("TpostgiroDlg", [](QDialog& d) {
    uiscript::Type(d, "Edit5", "");
    uiscript::Click(d, "BitBtn1");
    EXPECT_NE(d.findChild<QLabel*>("StatusBar1")->text().indexOf("unik"), -1);
  });
  form.changebtnClick();
  EXPECT_TRUE(GiroKeyExists("Klubben_B"));
  EXPECT_TRUE(GiroKeyExists("Klubben"));

  // Viewing a form leaves it in the buffer; a new one still starts empty.
  ui.cancelDialog("TpostgiroDlg", [](QDialog& d) {
    EXPECT_EQ(d.findChild<QLineEdit*>("Edit3")->text(), "");
    EXPECT_EQ(d.findChild<QLineEdit*>("Edit1")->text(), "");
  });
  form.newbtnClick();
  ui.finish();

  form.SelectLine(0, false);
  form.SelectLine(1, true);
  MyMsg.clear();
  EXPECT_EQ(form.EraseEntry(), 1);
  ASSERT_EQ(form.LineCount(), 1);
  EXPECT_EQ(form.LineText(0), "................ Klubben_B");
  EXPECT_EQ(MyMsg.str(), W("Girot \"Klubben_\", raderad..."));
  EXPECT_EQ(GiroUsedRecs(), 1);
  CloseGiroFile();
}

TEST_F(RegisterForms, TheGiroRegisterIsFullAt199) {
  OpenGiroFile(Tgirotyp::bankgiro);
  for (int i = 0; i < kMaxGiro; ++i) {
    ClearGiroRec();
    GiroRec.Mottagare = "M" + std::to_string(i);
    std::int32_t rec = 0;
    GiroAddRec(true, rec);
  }
  TEGiroRegForm form(nullptr);
  form.kind = Tgirotyp::bankgiro;
  form.FormCreate();
  form.newbtnClick();
  EXPECT_EQ(platform::QStringToW1252(form.StatusText()), RegisterFullText());
  CloseGiroFile();
}

TEST_F(RegisterForms, ARegisterWhoseFileCannotOpenSaysSo) {
  QFile bad(dir_.filePath("giroB.DAT"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("no record file");
  bad.close();
  ui.anyBox(platform::kIdOk);  // the engine's notice names the file
  ShowGiroRegister(Tgirotyp::bankgiro, nullptr);
  ui.finish();
  EXPECT_EQ(MyMsg.str(), "fel med girofilerna");
  EXPECT_FALSE(GiroOpen);
  EXPECT_TRUE(QFile::exists(dir_.filePath("giroB.DAT"))) << "an existing file is never replaced";
}

TEST_F(RegisterForms, LabelsListByFirstLineAndDuplicatesAreRefusedInTheDialog) {
  OpenEtikettFile();
  TEEtikettRegForm form(nullptr);
  form.FormCreate();
  ui.dialog("TEtikettDlg", [](QDialog& d) {
    uiscript::Type(d, "etikettMemo", "Klubben\nStorgatan 1");
    uiscript::Click(d, "BitBtn1");
  });
  form.newbtnClick();
  ui.dialog("TEtikettDlg", [](QDialog& d) {
    uiscript::Type(d, "etikettMemo", "Klubben\nannan rad");
    uiscript::Click(d, "BitBtn1");
    EXPECT_EQ(d.result(), 0) << "refused";
    EXPECT_NE(d.findChild<QLabel*>("StatusBar1")->text().indexOf("\"Klubben\""), -1);
    uiscript::Type(d, "etikettMemo", "Kansliet\nannan rad");
    uiscript::Click(d, "BitBtn1");
  });
  form.newbtnClick();
  ui.finish();
  ASSERT_EQ(form.LineCount(), 2);
  EXPECT_EQ(form.LineText(0), "Kansliet");
  EXPECT_EQ(form.LineText(1), "Klubben");
  EXPECT_EQ(EtikettUsedRecs(), 2);
  bool found = false, end = false;
  std::int32_t rec = 0;
  EtikettFixtSelect(FindRtn, "Klubben", rec, found, end);
  EXPECT_EQ(EtikettRec.Etk.str(), "Klubben\r\nStorgatan 1");

  // Printing the selected labels: each the setting's copies.
  EtikettSetting.Kopior = 2;
  form.SelectLine(0, true);
  form.SelectLine(1, true);
  form.printbtnClick();
  EXPECT_EQ(Drawn().size(), 4u);
  EXPECT_FALSE(PrRunning());
  CloseEtikettFile();
}

TEST_F(RegisterForms, TheLabelDialogPrintsNTimesTheCopiesAndCancelRestores) {
  EtikettSetting.Kopior = 3;
  EtikettRec.Etk = "Gammal";
  TEtikettDlg dlg(nullptr);
  dlg.etikettMemo->setPlainText("Ny");
  dlg.Edit1->setValue(2);
  dlg.printbtnClick();
  EXPECT_EQ(Drawn().size(), 6u);
  EXPECT_EQ(EtikettRec.Etk.str(), "Ny");
  dlg.BitBtn2Click();
  EXPECT_EQ(EtikettRec.Etk.str(), "Gammal");
  EXPECT_EQ(EtikettSetting.Kopior, 3);
}

TEST_F(RegisterForms, ThePictureChooserTakesOnlyBmpFiles) {
  const QString bmp = dir_.filePath("BILD.BMP");
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(bmp, "BMP"));
  const std::string path = platform::Utf8ToW1252(bmp.toStdString());
  EtikettRec.Etk = "Text";
  TEtikettDlg dlg(nullptr);
  ui.openFile(platform::Utf8ToW1252(dir_.filePath("bild.png").toStdString())).openFile(path);
  dlg.Image1Click();
  EXPECT_EQ(EtikettRec.Etk.str(), "BITMAP" + path);
  EXPECT_EQ(dlg.etikettMemo->toPlainText().toStdString(), "BITMAP" + bmp.toStdString());
  EXPECT_EQ(dlg.StatusText(), "");

  ui.openFile(std::nullopt);  // Cancel keeps the label
  dlg.Image1Click();
  EXPECT_EQ(EtikettRec.Etk.str(), "BITMAP" + path);
  ui.finish();

  EtikettRec.Etk = "BITMAPc:\\bild.bmp";
  TEtikettDlg missing(nullptr);
  EXPECT_EQ(missing.StatusText(), W("kan ej ladda filen \"c:\\bild.bmp\""));
}

}  // namespace
