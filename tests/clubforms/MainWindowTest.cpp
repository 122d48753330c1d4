// The main window started headless on the private test home: caption, the
// whole menu, the toolbar, the command endings and the save at exit.
#include <gtest/gtest.h>

#include "ClubFolderFixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QToolBar>
#include <cstring>
#include <memory>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"
#include "clubforms/MainForm.h"
#include "clubforms/MainState.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "runtime/GloDefs.h"
#include "sharedforms/PanelBar.h"

namespace {

// The menu tree as "path > caption" lines, separators as "-".
void Walk(const QList<QAction*>& actions, const QString& path, QStringList& out) {
  for (QAction* a : actions) {
    if (a->isSeparator()) {
      out << path + "-";
      continue;
    }
    out << path + a->text();
    if (a->menu()) Walk(a->menu()->actions(), path + a->text() + " > ", out);
  }
}

QStringList Lines(std::initializer_list<const char*> utf8) {
  QStringList l;
  for (const char* s : utf8) l << Q(s);
  return l;
}

const QStringList& ExpectedMenu() {
  static const QStringList menu = Lines({
      "arkiv",
      "arkiv > välj",
      // The club items carry the clubs' names; without data they are free.
      "arkiv > välj > vakant", "arkiv > välj > vakant", "arkiv > välj > vakant", "arkiv > välj > vakant",
      "arkiv > välj > vakant", "arkiv > välj > vakant", "arkiv > välj > vakant", "arkiv > välj > vakant",
      "arkiv > säsong",
      "arkiv > säsong > 1", "arkiv > säsong > 2", "arkiv > säsong > 3", "arkiv > säsong > 4",
      "arkiv > säsong > 5", "arkiv > säsong > 6", "arkiv > säsong > 7", "arkiv > säsong > 8",
      "arkiv > säsong > 9", "arkiv > säsong > 0",
      "arkiv > &ny",
      "arkiv > &ändra",
      "arkiv > &radera",
      "arkiv > &radera > vakant", "arkiv > &radera > vakant", "arkiv > &radera > vakant",
      "arkiv > &radera > vakant", "arkiv > &radera > vakant", "arkiv > &radera > vakant",
      "arkiv > &radera > vakant", "arkiv > &radera > vakant",
      "arkiv > -",
      "arkiv > importera",
      "arkiv > importera > &importera",
      "arkiv > importera > &radera alla medlemmar",
      "arkiv > exportera",
      "arkiv > exportera > föreningen",
      "arkiv > exportera > medlemmar",
      "arkiv > exportera > tävlingar",
      "arkiv > exportera > -",
      "arkiv > exportera > data.sql",
      "arkiv > filvård",
      "arkiv > filvård > säkerhetskopiera",
      "arkiv > filvård > indexbygg",
      "arkiv > filvård > -",
      "arkiv > filvård > skapa nya",
      "arkiv > -",
      "arkiv > avsluta",
      "register",
      "register > medlemmar",
      "register > tävlingar",
      "visningar",
      "visningar > medlemmar ",
      "visningar > medlemmar  > medlemslista",
      "visningar > medlemmar  > klasskontroll",
      "visningar > medlemmar  > anmälningsrapport",
      "visningar > medlemmar  > märkestagning",
      "visningar > tävlingar",
      "visningar > tävlingar > inbjudningar",
      "visningar > tävlingar > anmälningar",
      "visningar > tävlingar > resultat",
      "visningar > tävlingar > -",
      "visningar > tävlingar > resultatbörs",
      "rapporter",
      "rapporter > medlemmar ",
      "rapporter > medlemmar  > medlemslista",
      "rapporter > medlemmar  > medlemslista > alla uppgifter",
      "rapporter > medlemmar  > medlemslista > viktiga uppgifter",
      "rapporter > medlemmar  > etiketter",
      "rapporter > medlemmar  > giro medlemsavgifter",
      "rapporter > medlemmar  > -",
      "rapporter > medlemmar  > klasskontroll",
      "rapporter > medlemmar  > anmälningsblankett",
      "rapporter > medlemmar  > skapa anmälningsblankett",
      "rapporter > medlemmar  > -",
      "rapporter > medlemmar  > full anmälningsrapport",
      "rapporter > medlemmar  > antal anmälningar",
      "rapporter > medlemmar  > märkestagning",
      "rapporter > medlemmar  > märkestagning > venturaformat",
      "rapporter > medlemmar  > märkestagning > utskriftsenhet",
      "rapporter > tävlingar",
      "rapporter > tävlingar > anmälningsbrev",
      "rapporter > tävlingar > -",
      "rapporter > tävlingar > inbjudningar",
      "rapporter > tävlingar > anmälningar",
      "rapporter > tävlingar > resultat",
      "rapporter > tävlingar > resultatbörs",
      "rapporter > tävlingar > resultatbörs > venturaformat",
      "rapporter > tävlingar > resultatbörs > utskriftsenhet",
      "rapporter > tävlingar > resultatbörs > htmlformat",
      "rapporter > tävlingar > -",
      "rapporter > tävlingar > statistik anmälningar",
      "rapporter > tävlingar > -",
      "rapporter > tävlingar > etiketter",
      "rapporter > tävlingar > giro tävling",
      "rapporter > tävlingar > giro medlem",
      "xregister",
      "xregister > plusgiro",
      "xregister > postgiro",
      "xregister > bankgiro",
      "xregister > -",
      "xregister > etikettregister",
  });
  return menu;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh configuration, as on a new user's first start: what earlier
    // tests stored (a data folder gone since) must not change the start.
    QFile::remove(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/MedlVW64/MedlVW64.P64");
    MyMsg.clear();
    form = std::make_unique<TMainForm>();
  }
  void TearDown() override { form.reset(); }

  QString MessageBar(int panel = 0) const { return form->emainstatusbar1->PanelText(panel); }

  std::unique_ptr<TMainForm> form;
};

TEST_F(MainWindowTest, CaptionAndProgramIdentity) {
  EXPECT_EQ(form->windowTitle().toStdString(), std::string("MedlVW64.2018") + BuildStamp);
  EXPECT_LE(form->windowTitle().size(), 75);
  EXPECT_EQ(ProgramId.str(), "MedlVW64");
  EXPECT_EQ(AppIndex, 7);
  // The version text went to the message line at start (the data start-up
  // has written its own message after it).
  bool versionShown = false;
  for (int panel = 0; panel < form->emainstatusbar1->PanelCount(); ++panel)
    versionShown = versionShown || MessageBar(panel).startsWith("MedlVW64 version 2018");
  EXPECT_TRUE(versionShown);
  EXPECT_EQ(form->datadirstatusbar->PanelText(1), platform::W1252ToQString(ZText(Konfig.DataDir)));
  EXPECT_EQ(form->PrEnvStatusbar->PanelText(1), Q("arial.stående"));
  EXPECT_EQ(form->etikettenvstatusbar->PanelText(1), Q("Laser 3x8"));
}

TEST_F(MainWindowTest, MenuTreeFollowsTheMenuMap) {
  QStringList tree;
  Walk(form->mainwmenu->actions(), "", tree);
  EXPECT_EQ(tree, ExpectedMenu());
  // The items that the menu state and later commands address by name.
  for (const char* name : {"select", "delete", "new", "change", "ssong1", "importera1", "exportera1",
                           "register1", "rapporter1", "visningar", "kopiera1", "skapanya1",
                           "avsluta", "giromedlem1", "xregister", "v07", "s0", "r00"})
    EXPECT_NE(form->Item(name), nullptr) << name;
}

TEST_F(MainWindowTest, ToolBarButtons) {
  QStringList buttons;
  for (QAction* a : form->ToolBar1->actions())
    buttons << (a->isSeparator() ? QString("-") : a->text() + "|" + a->toolTip() + "|" + a->objectName());
  EXPECT_EQ(buttons, (QStringList{"-", "medl|medlemsregister|tbmedl", Q("tvl|tävlingsregister|tbTavlingar"),
                                  "-", Q("brev|anmälningsbrev/rapport|tbanmbrev"), "-",
                                  Q("kopi|säkerhetskopia|tbKopiera")}));
  for (QAction* a : {form->tbmedl, form->tbTavlingar, form->tbanmbrev, form->tbKopiera})
    EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
}

TEST_F(MainWindowTest, CommandsNotYetBuiltSayItAndChangeNothing) {
  const std::string before(reinterpret_cast<const char*>(&Konfig), sizeof Konfig);
  // Without data most of them are disabled; the handlers answer all the same.
  for (const char* name : {"datasql1", "reshtml"}) {
    form->Item(name)->setEnabled(true);
    form->Item(name)->trigger();
    EXPECT_EQ(MyMsg.str(), W("ännu ej implementerat")) << name;
  }
  form->Item("mtagningventura")->setEnabled(true);
  form->Item("mtagningventura")->trigger();
  EXPECT_EQ(MessageBar(0), Q("ännu ej implementerat"));
  // Shown once while unchanged.
  EXPECT_NE(MessageBar(1), Q("ännu ej implementerat"));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&Konfig), sizeof Konfig), before);
}

TEST_F(MainWindowTest, InfoButtonTextWithoutData) {
  EXPECT_EQ(RecordSizesText(),
            "1=9220 2=1125 3=46611 4=1453 5=7892 6=1113 7=5318 8=741 a=1600 b=200 c=200 d= 20");
}

TEST_F(MainWindowTest, AvslutaClosesAndTheExitSavesTheConfiguration) {
  form->show();
  form->EditFormScale->setValue(150);
  SetZText(Konfig.DataDir, "/tmp");
  const std::string path = KonfigPath;
  form->Item("avsluta")->trigger();
  EXPECT_FALSE(form->isVisible());
  form.reset();  // destruction runs the shut-down
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_EQ(bytes.size(), 318272);
  std::int16_t scale = 0;
  std::memcpy(&scale, bytes.constData() + 60224, 2);
  EXPECT_EQ(scale, 150);
  // This program's data folder (application 7) holds the folder in use.
  EXPECT_EQ(std::string(bytes.constData() + 7344 + 7 * 1025), "/tmp");
}

// The commands whose routines are part of the program run them from the
// menu and the toolbar, and end with the menu state.
using BuiltCommands = ClubFolderTest;

TEST_F(BuiltCommands, MenuItemsAndToolButtonsRunTheirRoutines) {
  CreateClubFile();
  AddClub("OK Test");
  Trigger("s01");
  InitMedlRec();
  Buf::MedlRec.lastname = "Berg";
  Buf::MedlRec.firstname = "Eva";
  std::int32_t rec = 0;
  AddMedl(true, rec);
  ASSERT_GT(rec, 0);
  UpdateMainState(*form);
  const struct {
    const char* item;
    const char* dialog;
  } cases[] = {
      {"mnuMedlReg", "qxMedlRegForm"}, {"tbmedl", "qxMedlRegForm"},  {"mnuTavlingar", "qxTvlRegForm"},
      {"tbTavlingar", "qxTvlRegForm"}, {"change", "TInfoDlgForm"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Item(c.item)->isEnabled()) << c.item;
    MyMsg.clear();
    UiScript script;
    script.cancelDialog(c.dialog);
    Trigger(c.item);
    script.finish();
    EXPECT_NE(MyMsg.str(), NotBuiltText()) << c.item;
  }
  // "radera alla medlemmar" asks; no keeps the member, yes empties the
  // file and the status line says so at once.
  const QString withMember = Status();
  for (int answer : {platform::kIdNo, platform::kIdYes}) {
    UiScript script;
    script.boxWithText("Alla medlemsdata", answer);
    Trigger("raderaallamedl");
    script.finish();
  }
  EXPECT_EQ(EUsedRecs(MedlFile), 0);
  EXPECT_EQ(withMember, Q("Klubb: OK Test Säsong:  1"));
  EXPECT_EQ(Status(), Q("Klubb: OK Test Säsong:  1 <inga medlemmar inmatade>"));
}

}  // namespace
