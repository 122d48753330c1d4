// A main window working on a private data folder, driven headless through
// the scripted user: helpers to point the window at the folder, to create
// the club file and clubs through the program's own commands, and to look
// at the files and the window.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDefs.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"
#include "clubforms/MainState.h"
#include "clubforms/MainForm.h"
#include "platform/CodePage.h"
#include "runtime/GloDefs.h"
#include "sharedforms/Edatadir.h"
#include "sharedforms/PanelBar.h"
#include "support/FileSetChecker.h"
#include "support/UiScript.h"

inline QString Q(std::string_view utf8) { return platform::W1252ToQString(W(utf8)); }

class ClubFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data.isValid());
    MyMsg.clear();
    {
      UiScript unasked;  // a box here fails the test instead of waiting
      Start();
    }
    UseDataFolder();
  }
  void TearDown() override {
    UiScript unasked;
    form.reset();
  }

  // Starts the program's main window (the start-up sequence runs).
  void Start() { form = std::make_unique<TMainForm>(); }
  // Quits: the shut-down sequence runs and the configuration is saved.
  void Quit() { form.reset(); }

  // The "datadir" button, answered with the private folder; noticeText
  // expects a notice whose text contains it when the folder is checked.
  void UseDataFolder(const char* noticeText = nullptr) {
    UiScript script;
    script.dialog("Tedatadir", [&](QDialog& d) {
      static_cast<Tedatadir&>(d).SetListFolder(data.path());
      uiscript::Click(d, "BitBtn1");
    });
    if (noticeText) script.boxWithText(noticeText, platform::kIdOk, "info");
    form->buttonDataLib->click();
    script.finish();
    ASSERT_EQ(ZText(Konfig.DataDir), data.path().toStdString());
  }

  // "skapa nya" on a folder without a club file: no question.
  void CreateClubFile() {
    UiScript script;
    Trigger("skapanya1");
    script.finish();
  }

  // "ny" with the club dialog filled by fill (then OK).
  void AddClub(const char* utf8Name, std::function<void(QDialog&)> fill = {}) {
    UiScript script;
    script.dialog("TInfoDlgForm", [&](QDialog& d) {
      uiscript::Type(d, "edklubb", utf8Name);
      if (fill) fill(d);
      uiscript::Click(d, "okButton");
    });
    Trigger("new");
    script.finish();
  }

  // A new club file with the club "OK Test", season 1 and the member Eva
  // Berg, the menu state updated as after the commands.
  void OpenClubWithOneMember() {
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
  }

  void Trigger(const char* item) {
    QAction* a = form->Item(QString::fromLatin1(item));
    ASSERT_NE(a, nullptr) << item;
    a->trigger();
  }
  QAction* Item(const char* name) const { return form->Item(QString::fromLatin1(name)); }

  QString Status() const { return form->datastatusbar->PanelText(1); }
  QString MessageBar() const { return form->emainstatusbar1->PanelText(0); }

  // The data file of a set of the folder exists.
  bool SetExists(const char* stem) const { return QFile::exists(data.path() + "/" + stem + ".DAT"); }

  // Club record n as stored in the club file, read by the independent
  // checker; empty when the slot holds no live record.
  InfoRec StoredClub(int n) const {
    const FileSetReport report = CheckFileSet(data.path().toStdString() + "/MedlVemo");
    EXPECT_TRUE(report.ok()) << report.Text();
    InfoRec r{};
    const auto it = report.records.find(n);
    if (it != report.records.end() && it->second.size() == sizeof r) std::memcpy(&r, it->second.data(), sizeof r);
    return r;
  }
  bool ClubStored(int n) const {
    return CheckFileSet(data.path().toStdString() + "/MedlVemo").records.count(n) == 1;
  }

  // Every file of the folder with its bytes.
  std::map<QString, QByteArray> Snapshot() const {
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(data.path()).entryList(QDir::Files)) {
      QFile f(data.path() + "/" + name);
      if (f.open(QIODevice::ReadOnly)) files[name] = f.readAll();
    }
    return files;
  }

  QTemporaryDir data;
  std::unique_ptr<TMainForm> form;
};
