// The several-files chooser: the type probe of each file, the codes that
// may stand only once, the order in which the files are handed over, and
// what Cancel and a change of folder do.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "sharedforms/FileDlgAction.h"
#include "support/UiScript.h"

namespace {

constexpr const char* kTypes = "01*Bas02*Personer05*T\xE4vling06*Laganm07*Medlanm04*AnmVal";

struct Call {
  std::string file, folder, type;
  int n, count;
};

class FileDlgActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    folder = dir.path().toStdString();
  }
  void Make(const std::string& name, const std::string& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
  }
  // Runs the chooser over the test folder, recording the hand-over.
  void Run(std::string& start) {
    SelectActionFiles(nullptr, "Import", "01*", kTypes, "import/export|*.mdl;*.txt", start,
                      [this](QWidget*, const std::string& f, const std::string& d, const std::string& t,
                             int n, int count) { calls.push_back({f, d, t, n, count}); });
  }

  QTemporaryDir dir;
  std::string folder;
  std::vector<Call> calls;
  UiScript ui;
};

TEST_F(FileDlgActionTest, ProbeReadsTheFirstHeaderLineOfEachFile) {
  Make("club.mdl", "; comment\r\n*Bas\r\nx\r\n");
  Make("tvl.mdl", "; k\n*T\xE4vling\n");
  Make("part.mdl", "*Med\n");
  Make("eq.mdl", "*Personer=x\n");
  Make("none.mdl", "just text\nmore\n");
  Make("odd.mdl", "*Konstig rad\n");
  TFileDlgActionForm form(nullptr);
  form.sorter = kTypes;
  ASSERT_TRUE(form.ShowFolder(folder));
  EXPECT_EQ(form.ProbeImportFile("club.mdl"), "01 *Bas........ club.mdl");
  EXPECT_EQ(form.ProbeImportFile("tvl.mdl"), W("05 *Tävling.... tvl.mdl"));
  EXPECT_EQ(form.ProbeImportFile("part.mdl"), "07 *Med........ part.mdl");
  EXPECT_EQ(form.ProbeImportFile("eq.mdl"), "02 *Personer... eq.mdl");
  EXPECT_EQ(form.ProbeImportFile("none.mdl"), "99 ingen importfil, ta bort none.mdl");
  EXPECT_EQ(form.ProbeImportFile("odd.mdl"), "99 *Konstig.... odd.mdl");
  EXPECT_EQ(form.ProbeImportFile("missing.mdl"), "99 ingen importfil, ta bort missing.mdl");
  form.sorter.clear();
  EXPECT_EQ(form.ProbeImportFile("club.mdl"), " ............ club.mdl");
}

TEST_F(FileDlgActionTest, FilesAreHandedOverInTypeOrderAndTheFolderIsKept) {
  Make("a_tvl.mdl", "*T\xE4vling\n");
  Make("b_club.MDL", "*Bas\n");
  Make("c_medl.mdl", "*Personer\n");
  Make("d_medl.txt", "*Personer\n");
  Make("ignored.jpg", "*Bas\n");
  std::string start = "/no/such/folder";
  ui.chooseFiles(folder, {{"a_tvl.mdl", "05"}, {"b_club.MDL", "01"}, {"c_medl.mdl", "02"}, {"d_medl.txt", "02"}});
  Run(start);
  ui.finish();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].file, "b_club.MDL");
  EXPECT_EQ(calls[1].file, "c_medl.mdl");
  EXPECT_EQ(calls[2].file, "d_medl.txt");
  EXPECT_EQ(calls[3].file, "a_tvl.mdl");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(calls[static_cast<std::size_t>(i)].n, i + 1);
    EXPECT_EQ(calls[static_cast<std::size_t>(i)].count, 4);
    EXPECT_EQ(calls[static_cast<std::size_t>(i)].folder, folder);
    EXPECT_EQ(calls[static_cast<std::size_t>(i)].type, "");
  }
  EXPECT_EQ(start, folder);
}

TEST_F(FileDlgActionTest, ACodeAllowedOnceAndCode99StandOnlyOnce) {
  Make("club1.mdl", "*Bas\n");
  Make("club2.mdl", "*Bas\n");
  Make("m1.mdl", "*Personer\n");
  Make("m2.mdl", "*Personer\n");
  Make("x1.txt", "nothing\n");
  Make("x2.txt", "nothing\n");
  TFileDlgActionForm form(nullptr);
  form.sorter = kTypes;
  form.notallowed = "01*";
  form.show();
  ASSERT_TRUE(form.ShowFolder(folder));
  EXPECT_EQ(form.AddFile("club1.mdl"), "01");
  EXPECT_EQ(form.AddFile("club2.mdl"), "");
  EXPECT_EQ(form.StatusBar1->text(), QStringLiteral("endast en förekomst tillåten"));
  EXPECT_EQ(ui.beeps().size(), 1u);
  EXPECT_EQ(form.AddFile("m1.mdl"), "02");
  EXPECT_EQ(form.AddFile("m2.mdl"), "02");
  EXPECT_EQ(form.AddFile("m2.mdl"), "02");  // the same file again
  EXPECT_EQ(form.AddFile("x1.txt"), "99");
  EXPECT_EQ(form.AddFile("x2.txt"), "");
  EXPECT_EQ(form.ChosenCount(), 5);
  EXPECT_EQ(form.getTheFile(0), "club1.mdl");
  // The "99" description holds blanks; the file name comes whole.
  EXPECT_EQ(form.getTheFile(form.ChosenCount() - 1), "x1.txt");
  // Changing the folder discards the chosen files.
  const std::string sub = folder + "/sub";
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(sub)));
  form.editDir->setText(QString::fromStdString(sub));
  emit form.editDir->returnPressed();
  EXPECT_EQ(form.ChosenCount(), 0);
  EXPECT_EQ(form.Folder(), sub);
  // A folder that does not exist leaves the chooser where it was.
  form.editDir->setText(QStringLiteral("/no/such/folder"));
  emit form.editDir->returnPressed();
  EXPECT_EQ(form.Folder(), sub);
  EXPECT_EQ(form.editDir->text().toStdString(), sub);
  form.hide();
}

TEST_F(FileDlgActionTest, CancelHandsNothingOverAndKeepsTheCallersFolder) {
  Make("club.mdl", "*Bas\n");
  std::string start = "/";
  ui.cancelChooseFiles();
  Run(start);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(start, "/");
}

}  // namespace
