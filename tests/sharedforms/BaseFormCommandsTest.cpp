// The base main form's buttons and links, driven through the scripted user
// and a recording shell.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>

#include "platform/CodePage.h"
#include "platform/Shell.h"
#include "runtime/GloDefs.h"
#include "sharedforms/Edatadir.h"
#include "sharedforms/PanelBar.h"
#include "sharedforms/VemoMainForm.h"
#include "support/FakeClock.h"
#include "support/UiScript.h"

namespace {

class RecordingShell final : public platform::ShellBackend {
 public:
  RecordingShell() { platform::InstallShell(this); }
  ~RecordingShell() override { platform::InstallShell(nullptr); }
  bool OpenUrl(const QUrl& url) override {
    opened.push_back(url.toString().toStdString());
    return openSucceeds;
  }
  bool StartDetached(const QString& program, const QStringList&) override {
    started.push_back(QFileInfo(program).fileName().toStdString());
    return true;
  }
  std::optional<QByteArray> RunForOutput(const QString& program, const QStringList&, int) override {
    if (QFileInfo(program).fileName() != "xdg-mime" || xdgDefault.empty()) return std::nullopt;
    return QByteArray::fromStdString(xdgDefault + "\n");
  }
  std::string xdgDefault;  // what xdg-mime names, "" when it fails
  std::vector<std::string> opened, started;
  bool openSucceeds = true;
};

// Keeps PATH pointing at one private folder for the test.
class PathGuard {
 public:
  // getenv gives null for an unset variable, which std::string cannot take, hence the empty text.
  // The value is copied because setenv may invalidate the pointer.
  explicit PathGuard(const QString& folder) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", folder.toUtf8().constData(), 1);
  }
  ~PathGuard() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

// Has to return void for ASSERT_TRUE, and a failed assertion leaves this helper only, not the
// calling test. The owner's execute bit is what makes the file count as a program.
void MakeExecutable(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\n");
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class BaseFormCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // Messages and configuration are globals that outlive a test, so they are reset here, before
    // the form is created.
    MyMsg.clear();
    Konfig.FonsterSkala = 1;
    SetZText(Konfig.DataDir, "/old/data");
    form.VemoFormCreate();
  }
  void TearDown() override { form.VemoFormDestroy(); }

  // Answers the folder chooser by picking folder and pressing OK (or
  // pressing Cancel when folder is empty).
  void ChooseInDialog(UiScript& script, const QString& folder) {
    // Captures the folder by value because the lambda runs when the dialog opens, after this
    // function has returned. The cast to Tedatadir relies on the class name given here.
    script.dialog("Tedatadir", [folder](QDialog& d) {
      auto& chooser = static_cast<Tedatadir&>(d);
      if (folder.isEmpty()) {
        uiscript::Click(d, "BitBtn2");
        return;
      }
      chooser.SetListFolder(folder);
      uiscript::Click(d, "BitBtn1");
    });
  }

  TVemoMainForm form;
  QTemporaryDir tmp;
};

TEST_F(BaseFormCommands, DataFolderChoice) {
  const QString plain = tmp.path() + "/klubbdata";
  QDir().mkpath(plain);
  // 200 characters: more than the file engine can keep apart.
  const QString longFolder = tmp.path() + "/" + QString(200 - tmp.path().size() - 1, 'x');
  // The padding brings the whole path to 200 whatever the temporary folder is called: with 20
  // characters in tmp.path(), the slash is followed by 179 x.
  QDir().mkpath(longFolder);
  // These characters have no place in Windows-1252, the code page DataDir is held in, so the
  // choice must be refused.
  const QString foreign = tmp.path() + QString::fromUtf8("/\xE6\x97\xA5\xE6\x9C\xAC");  // CJK
  QDir().mkpath(foreign);
  // The letter ö exists in Windows-1252 but with another byte than in UTF-8, so the expected value
  // is converted.
  const QString swedish = tmp.path() + QString::fromUtf8("/f\xC3\xB6rening");
  QDir().mkpath(swedish);
  struct Case {
    QString chosen;        // empty: cancel
    std::string expected;  // DataDir afterwards (Windows-1252)
    // Separates a refusal from a cancel: both keep the old folder, but just the refusal leaves a
    // message.
    bool refused;
  } cases[] = {
      {plain, plain.toStdString(), false},
      {"/", "/", false},
      {swedish, platform::QStringToW1252(swedish), false},
      {"", "/old/data", false},
      {longFolder, "/old/data", true},
      {foreign, "/old/data", true},
  };
  for (const Case& c : cases) {
    // Without this reset the cancel case would find the folder accepted in the round before it.
    SetZText(Konfig.DataDir, "/old/data");
    MyMsg.clear();
    UiScript script;
    ChooseInDialog(script, c.chosen);
    form.buttonDataLibClick();
    script.finish();
    EXPECT_EQ(ZText(Konfig.DataDir), c.expected) << c.chosen.toStdString();
    // The reset above does not touch the panel, so after a cancel it still shows the previous
    // round's folder until the click refreshes it.
    EXPECT_EQ(form.datadirstatusbar->PanelText(1), platform::W1252ToQString(c.expected));
    EXPECT_EQ(!MyMsg.empty(), c.refused) << MyMsg.str();
  }
}

TEST_F(BaseFormCommands, ChooseDirectoryGivesEmptyOnCancel) {
  std::string dir = tmp.path().toStdString();
  {
    UiScript script;
    ChooseInDialog(script, "");
    EXPECT_EQ(ChooseDirectory(&form, "backup", dir), "");
    // The folder goes in by reference, and a cancel empties it as well as the result.
    EXPECT_EQ(dir, "");
  }
  // A start folder that does not exist must not prevent a choice.
  dir = "/no/such/folder";
  UiScript script;
  ChooseInDialog(script, tmp.path());
  EXPECT_EQ(ChooseDirectory(&form, "backup", dir), tmp.path().toStdString());
}

TEST_F(BaseFormCommands, EditorStartsEditvemoElseTheDesktopsEditorElseSaysWhy) {
  struct Case {
    std::vector<const char*> installed;
    std::string xdgDefault;  // the desktop entry xdg-mime names
    std::vector<std::string> started;
    const char* message;  // in the message bar (UTF-8), "" for none
  } cases[] = {
      {{"editvemo", "gedit"}, "", {"editvemo"}, ""},
      {{"xdg-mime", "minedit", "gedit"}, "minedit.desktop", {"minedit"}, ""},
      {{"xdg-mime", "gedit", "kate"}, "borta.desktop", {"gedit"}, ""},
      {{"featherpad", "kate"}, "", {"kate"}, ""},
      {{}, "", {}, "winexecfel: Filen finns inte. Ingen texteditor är installerad (editvemo, gedit, kate m.fl.)"},
  };
  QTemporaryDir data;
  QDir().mkpath(data.filePath("applications"));
  QFile entry(data.filePath("applications/minedit.desktop"));
  ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
  entry.write("[Desktop Entry]\nExec=minedit %U\n");
  entry.close();
  const std::string oldData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", data.path().toUtf8().constData(), 1);
  for (const Case& c : cases) {
    QTemporaryDir bin;
    for (const char* name : c.installed) MakeExecutable(bin.path() + "/" + name);
    PathGuard path(bin.path());
    RecordingShell shell;
    shell.xdgDefault = c.xdgDefault;
    UiScript script;
    form.emainstatusbar1->SetPanelText(0, "");
    form.editbuttonClick();
    EXPECT_EQ(shell.started, c.started);
    EXPECT_EQ(form.emainstatusbar1->PanelText(0), QString::fromUtf8(c.message));
    EXPECT_EQ(script.beeps().size(), *c.message ? 1u : 0u);
  }
  if (oldData.empty()) unsetenv("XDG_DATA_HOME");
  else setenv("XDG_DATA_HOME", oldData.c_str(), 1);
}

TEST_F(BaseFormCommands, LinksOpenTheirAddressesAndBeepOnFailure) {
  RecordingShell shell;
  UiScript script;
  form.Label5Click();
  form.Label2Click();
  ASSERT_EQ(shell.opened.size(), 2u);
  EXPECT_EQ(shell.opened[0], "https://www.medlvemo.example.org/doc/vemo.pdf");
  EXPECT_NE(shell.opened[1].find("mailto:"), std::string::npos);
  // Decoded first, because the blank after the colon may be percent-encoded in the address.
  EXPECT_NE(QUrl::fromPercentEncoding(shell.opened[1].c_str()).toStdString().find("subject=program: "),
            std::string::npos);
  EXPECT_TRUE(script.beeps().empty());
  shell.openSucceeds = false;
  form.Label1Click();
  EXPECT_EQ(script.beeps().size(), 1u);
}

TEST_F(BaseFormCommands, InfoShowsOneOfTheTwoAboutBoxes) {
  FakeRandom random;
  // The drawn number picks the box: 0 gives TAboutBox on the first click and 1 gives TAboutBoxX on
  // the second, the order scripted below.
  random.Queue(0);
  random.Queue(1);
  UiScript script;
  script.dialog("TAboutBox", [](QDialog& d) {
    auto* version = d.findChild<QLabel*>("Version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), "ver  2018");
    auto* comments = d.findChild<QLabel*>("Comments");
    ASSERT_NE(comments, nullptr);
    EXPECT_TRUE(comments->text().startsWith("system "));
    // Four line breaks, that is five lines of text.
    EXPECT_EQ(comments->text().count('\n'), 4);
  });
  script.dialog("TAboutBoxX");
  form.infobuttonClick();
  form.infobuttonClick();
  script.finish();
}

}  // namespace
