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
#include <optional>
#include <vector>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"
#include "clubforms/MainForm.h"
#include "clubforms/MainState.h"
#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "recordfiles/Efiler.h"
#include "runtime/GloDefs.h"
#include "sharedforms/PanelBar.h"

namespace {

// The menu tree as "path > caption" lines, separators as "-".
void Walk(const QList<QAction*>& actions, const QString& path, QStringList& out) {
  // Goes depth first and writes an item before its submenu, so the list has the order in which a
  // reader meets the entries.
  for (QAction* a : actions) {
    if (a->isSeparator()) {
      out << path + "-";
      continue;
    }
    out << path + a->text();
    // The item's caption joins the path unchanged. "medlemmar " ends in a space itself, so its
    // entries read "medlemmar  > medlemslista" with two spaces before the mark.
    if (a->menu()) Walk(a->menu()->actions(), path + a->text() + " > ", out);
  }
}

QStringList Lines(std::initializer_list<const char*> utf8) {
  QStringList l;
  for (const char* s : utf8) l << Q(s);
  return l;
}

// Built on the first call and kept, so the reference stays valid for later callers. Captions are
// compared with their & marks and trailing spaces.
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

// Works without a private data folder, unlike ClubFolderTest: these tests need the window as it
// stands before any data is chosen.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh configuration, as on a new user's first start: what earlier
    // tests stored (a data folder gone since) must not change the start.
    QFile::remove(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/MedlVW64/MedlVW64.P64");
    // Cleared before the window is made, because the constructor already writes messages that the
    // tests look for.
    MyMsg.clear();
    form = std::make_unique<TMainForm>();
  }
  void TearDown() override { form.reset(); }

  QString MessageBar(int panel = 0) const { return form->emainstatusbar1->PanelText(panel); }

  std::unique_ptr<TMainForm> form;
};

TEST_F(MainWindowTest, CaptionAndProgramIdentity) {
  EXPECT_EQ(form->windowTitle().toStdString(), std::string("MedlVW64.2018") + BuildStamp);
  // The caption includes the build stamp, so this also bounds the length of the stamp.
  EXPECT_LE(form->windowTitle().size(), 75);
  EXPECT_EQ(ProgramId.str(), "MedlVW64");
  // The index picks this program's own entry among the data folders in the configuration file; the
  // exit test below uses the same 7 to compute its offset.
  EXPECT_EQ(AppIndex, 7);
  // The version text went to the message line at start (the data start-up
  // has written its own message after it).
  bool versionShown = false;
  // Later messages push the version text to another panel, so all panels are searched and the test
  // doesn't depend on how many messages the start writes.
  for (int panel = 0; panel < form->emainstatusbar1->PanelCount(); ++panel)
    versionShown = versionShown || MessageBar(panel).startsWith("MedlVW64 version 2018");
  EXPECT_TRUE(versionShown);
  // The folder is kept as zero-terminated code page text and has to be converted before it is
  // compared with what the panel shows.
  EXPECT_EQ(form->datadirstatusbar->PanelText(1), platform::W1252ToQString(ZText(Konfig.DataDir)));
  EXPECT_EQ(form->PrEnvStatusbar->PanelText(1), Q("arial.stående"));
  EXPECT_EQ(form->etikettenvstatusbar->PanelText(1), Q("Laser 3x8"));
}

TEST_F(MainWindowTest, MenuTreeFollowsTheMenuMap) {
  QStringList tree;
  // The whole tree is compared at once, so an item added, moved or renamed anywhere in the menu
  // must be entered in ExpectedMenu too.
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
  // Each button becomes "text|tip|name", so that a wrong label, hint or object name shows in one
  // comparison.
  for (QAction* a : form->ToolBar1->actions())
    buttons << (a->isSeparator() ? QString("-") : a->text() + "|" + a->toolTip() + "|" + a->objectName());
  EXPECT_EQ(buttons, (QStringList{"-", "medl|medlemsregister|tbmedl", Q("tvl|tävlingsregister|tbTavlingar"),
                                  "-", Q("brev|anmälningsbrev/rapport|tbanmbrev"), "-",
                                  Q("kopi|säkerhetskopia|tbKopiera")}));
  for (QAction* a : {form->tbmedl, form->tbTavlingar, form->tbanmbrev, form->tbKopiera})
    EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
}

// Declines whatever a command asks: No or OK for a box, Cancel for a
// dialog or a chooser; keeps the texts of the boxes.
class DecliningUi final : public platform::UiBackend {
 public:
  DecliningUi() : previous_(&platform::CurrentUi()) { platform::InstallUi(this); }
  ~DecliningUi() override { platform::InstallUi(previous_); }
  int ShowBox(const platform::BoxRequest& request) override {
    texts.push_back(request.text);
    return request.buttons == platform::BoxButtons::Ok ? platform::kIdOk : platform::kIdNo;
  }
  int ShowModal(QDialog&) override { return QDialog::Rejected; }
  std::optional<std::string> Choose(const platform::ChooserRequest&) override { return std::nullopt; }
  void Beep(int, int) override {}
  QStringList texts;

 private:
  platform::UiBackend* previous_;
};

void LeafItems(const QList<QAction*>& actions, std::vector<QAction*>& out) {
  for (QAction* a : actions) {
    if (a->isSeparator()) continue;
    if (a->menu()) LeafItems(a->menu()->actions(), out);
    else out.push_back(a);
  }
}

// Every menu item and tool button runs a command of the program: none
// answers that it is not yet part of it. Without data most of them only
// say why they cannot run; each is enabled for the test.
TEST_F(MainWindowTest, EveryMenuItemAndToolButtonRunsItsCommand) {
  std::vector<QAction*> items;
  LeafItems(form->mainwmenu->actions(), items);
  LeafItems(form->ToolBar1->actions(), items);
  ASSERT_GT(items.size(), 70u);
  const QString notBuilt = Q("ännu ej implementerat");
  DecliningUi ui;
  for (QAction* a : items) {
    const std::string name = a->objectName().toStdString();
    if (name == "avsluta") continue;  // closes the window: a test of its own
    MyMsg.clear();
    a->setEnabled(true);
    a->trigger();
    EXPECT_NE(MyMsg.str(), NotBuiltText()) << name;
    for (int panel = 0; panel < form->emainstatusbar1->PanelCount(); ++panel)
      EXPECT_FALSE(MessageBar(panel).contains(notBuilt)) << name;
  }
  for (const QString& text : ui.texts) EXPECT_FALSE(text.contains(notBuilt)) << text.toStdString();
  platform::CloseModelessWindows();
}

TEST_F(MainWindowTest, InfoButtonTextWithoutData) {
  // The text pins the record sizes, so a changed record layout shows up here. The last number is
  // padded to three places, which gives "d= 20".
  EXPECT_EQ(RecordSizesText(),
            "1=9220 2=1125 3=46611 4=1453 5=7892 6=1113 7=5318 8=741 a=1600 b=200 c=200 d= 20");
}

TEST_F(MainWindowTest, AvslutaClosesAndTheExitSavesTheConfiguration) {
  // Shown first, since a window never shown is not visible either and the check after "avsluta"
  // would prove nothing.
  form->show();
  // Two values of different kinds are changed, a number and a text, to be found again at their
  // places in the saved file.
  form->EditFormScale->setValue(150);
  SetZText(Konfig.DataDir, "/tmp");
  const std::string path = KonfigPath;
  // The command only closes the window. The configuration is written when the window object is
  // destroyed, so the file is read after the reset below.
  form->Item("avsluta")->trigger();
  EXPECT_FALSE(form->isVisible());
  form.reset();  // destruction runs the shut-down
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // Asserted, not just expected: the reads below use fixed offsets and would run past the end of a
  // shorter file.
  ASSERT_EQ(bytes.size(), 318272);
  std::int16_t scale = 0;
  // The scale is a two-byte integer at byte 60224. Copying the bytes avoids reading through a
  // pointer that may not be aligned for the type.
  std::memcpy(&scale, bytes.constData() + 60224, 2);
  EXPECT_EQ(scale, 150);
  // This program's data folder (application 7) holds the folder in use.
  EXPECT_EQ(std::string(bytes.constData() + 7344 + 7 * 1025), "/tmp");
}

// The commands whose routines are part of the program run them from the
// menu and the toolbar, and end with the menu state.
using BuiltCommands = ClubFolderTest;

TEST_F(BuiltCommands, MenuItemsAndToolButtonsRunTheirRoutines) {
  OpenClubWithOneMember();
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
