// The single-file dialogs: how the name buffer is split into the start
// folder and name, how filters are widened and written for Qt, and what the
// buffer holds after OK and Cancel.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>

#include "sharedforms/FileDlgs.h"
#include "support/UiScript.h"

namespace {

TEST(FileDlgStart, SplitsTheNameBufferIntoFolderNameAndFilter) {
  QTemporaryDir dir;
  const std::string dotted = dir.path().toStdString() + "/anna.berg";
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dotted)));
  struct Case {
    std::string name, filter;
    std::string folder, file, widened;
  };
  const Case cases[] = {
      {"", "import/export|*.txt", "", "", "import/export|*.txt"},
      {"/data", "f|*.txt", "/data", "", "f|*.txt"},
      {"/my.dir/x", "f|*.txt", "/my.dir", "x", "f|*.txt"},
      {"/my.dir", "f|*.txt", "/", "my.dir", "f|*.txt;*.dir"},
      {"/in/club.mdl", "import/export|*.txt", "/in", "club.mdl", "import/export|*.txt;*.mdl"},
      {"/in/club.mdl", "", "/in", "club.mdl", ""},
      // An existing folder is a folder even with a point in its name.
      {dotted, "f|*.txt", dotted, "", "f|*.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FileDlgStart s = FileDlgStartOf(c.name, c.filter);
    EXPECT_EQ(s.folder, c.folder);
    EXPECT_EQ(s.name, c.file);
    EXPECT_EQ(s.filter, c.widened);
  }
}

TEST(FileDlgFilter, IsWrittenAsQtWritesFilters) {
  EXPECT_EQ(QtFileFilter("import/export|*.txt;*.mdl").toStdString(), "import/export (*.txt *.mdl)");
  EXPECT_EQ(QtFileFilter("Textfiler|*.txt|Alla filer (*.*)|*.*").toStdString(),
            "Textfiler (*.txt);;Alla filer (*.*) (*.*)");
  EXPECT_EQ(QtFileFilter("*.htm;*.html").toStdString(), "*.htm *.html (*.htm *.html)");
  EXPECT_EQ(QtFileFilter("").toStdString(), "");
}

TEST(FileDlgs, OkGivesThePathAndCancelOrAnUnknownModeOnlyTheName) {
  UiScript ui;
  ui.saveFile(std::string("/tmp/ut.mdl")).openFile(std::nullopt);
  std::string name = "/in/club.mdl";
  EXPECT_TRUE(SelectSaveFileName(nullptr, name, "import/export|*.txt", "mdl"));
  EXPECT_EQ(name, "/tmp/ut.mdl");
  name = "/in/club.mdl";
  EXPECT_FALSE(SelectOpenFileName(nullptr, true, name, "import/export|*.txt", "mdl"));
  EXPECT_EQ(name, "club.mdl");
  name = "/in/club.mdl";
  EXPECT_FALSE(FileOpenDlg(nullptr, 'X', true, name, "", "t", ""));
  EXPECT_EQ(name, "club.mdl");
  ui.finish();
  ASSERT_EQ(ui.choosers().size(), 2u);
  const platform::ChooserRequest& save = ui.choosers()[0];
  EXPECT_EQ(save.title.toStdString(), "Spara fil som...");
  EXPECT_EQ(save.folder, "/in");
  EXPECT_EQ(save.fileName, "club.mdl");
  EXPECT_EQ(save.filter.toStdString(), "import/export (*.txt *.mdl)");
  EXPECT_EQ(ui.choosers()[1].title, QStringLiteral("Välj filnamn"));
  EXPECT_TRUE(ui.choosers()[1].mustExist);
}

TEST(FileDlgs, APathLongerThanTheBufferIsRefused) {
  UiScript ui;
  ui.saveFile("/" + std::string(1100, 'a')).box(201, platform::kIdOk);
  std::string name = "/in/x.mdl";
  EXPECT_FALSE(SelectSaveFileName(nullptr, name, "", "mdl"));
  EXPECT_EQ(name, "x.mdl");
}

}  // namespace
