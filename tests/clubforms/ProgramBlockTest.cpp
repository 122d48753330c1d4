// The program block's single-instance refusal and the main window's own
// overrides of the base form's buttons, driven through the scripted user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <memory>

#include "clubforms/MainForm.h"
#include "clubforms/Medlvemo.h"
#include "platform/InstanceLock.h"
#include "runtime/EPrevInst.h"
#include "runtime/GloDefs.h"
#include "sharedforms/Edatadir.h"
#include "sharedforms/PanelBar.h"
#include "support/FakeClock.h"
#include "support/UiScript.h"

namespace {

TEST(ProgramBlock, SecondInstanceIsRefusedWithoutTouchingTheConfiguration) {
  // Another instance holds the lock.
  ReleaseFirstInstance();
  platform::InstanceLock other(PrevInstMutexName());
  ASSERT_TRUE(other.Held());
  const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/MedlVW64/MedlVW64.P64";
  QFile::remove(config);
  UiScript script;
  script.boxWithText("medlvemo körs redan", platform::kIdOk, "info");
  EXPECT_EQ(RunProgramBlock(), 0);
  script.finish();
  EXPECT_FALSE(QFile::exists(config));
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TMainForm*>(w), nullptr);
  ReleaseFirstInstance();
}

// The whole block as ./run starts it: the main window opens, the message
// loop runs, and closing the main window ends the program with 0 and saves
// the configuration, also while another window of the program is open.
TEST(ProgramBlock, ClosingTheMainWindowEndsTheRunAndSavesTheConfiguration) {
  ReleaseFirstInstance();
  const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/MedlVW64/MedlVW64.P64";
  QFile::remove(config);
  QWidget otherWindow;  // a report view, say
  bool closedByTest = false;
  bool timedOut = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (closedByTest) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* form = qobject_cast<TMainForm*>(w);
      if (!form || !form->isVisible()) continue;
      EXPECT_EQ(QApplication::applicationName(), "medlemsvemo64");
      otherWindow.show();
      closedByTest = true;
      form->close();
    }
  });
  poll.start(20);
  QTimer::singleShot(20000, [&] {
    timedOut = true;
    QApplication::exit(1);
  });
  UiScript script;  // no box may appear on a fresh home
  EXPECT_EQ(RunProgramBlock(), 0);
  script.finish();
  poll.stop();
  EXPECT_TRUE(closedByTest);
  EXPECT_FALSE(timedOut);
  EXPECT_EQ(QFileInfo(config).size(), 318272);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TMainForm*>(w), nullptr);
  ReleaseFirstInstance();
}

class MainWindowButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    MyMsg.clear();
    form = std::make_unique<TMainForm>();
  }
  void TearDown() override { form.reset(); }
  std::unique_ptr<TMainForm> form;
};

TEST_F(MainWindowButtons, InfoShowsAnAboutBoxThenTheRecordSizes) {
  FakeRandom random;
  random.Queue(1);
  UiScript script;
  script.dialog("TAboutBoxX");
  form->infobutton->click();
  script.finish();
  EXPECT_EQ(MyMsg.str(), RecordSizesText());
  EXPECT_EQ(form->emainstatusbar1->PanelText(0).toStdString(), RecordSizesText());
}

TEST_F(MainWindowButtons, DataDirChangesTheFolderAndShowsIt) {
  QTemporaryDir folder;
  UiScript script;
  script.dialog("Tedatadir", [&](QDialog& d) {
    static_cast<Tedatadir&>(d).SetListFolder(folder.path());
    uiscript::Click(d, "BitBtn1");
  });
  form->buttonDataLib->click();
  script.finish();
  EXPECT_EQ(ZText(Konfig.DataDir), folder.path().toStdString());
  EXPECT_EQ(form->datadirstatusbar->PanelText(1), folder.path());
}

TEST_F(MainWindowButtons, ScaleKeptForTheNextStartOnly) {
  const int running = form->UpDown1Position();
  form->EditFormScale->setValue(running == 300 ? 200 : 300);
  form.reset();
  // The next start uses the stored scale.
  form = std::make_unique<TMainForm>();
  EXPECT_EQ(form->UpDown1Position(), running == 300 ? 200 : 300);
  EXPECT_EQ(Konfig.FonsterSkala, running == 300 ? 200 : 300);
}

}  // namespace
