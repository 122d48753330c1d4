// The line layer of the import/export files: fields, the comment line,
// line ends and encodings, the counters and what a failed open, write,
// flush or a file held open leave behind.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "runtime/ECountForm.h"
#include "runtime/EMsg.h"
#include "runtime/OvkTypes.h"
#include "sharedforms/IxportFile.h"
#include "support/FaultFiles.h"
#include "support/UiScript.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class IxportFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    owner.setWindowTitle(QStringLiteral("medlemsvemo64 test"));
    MyMsg.clear();
  }
  void TearDown() override { CloseIxportFile(); }
  std::string Path(const char* name) const { return dir.path().toStdString() + "/" + name; }

  // Every line of a file read back through the layer.
  std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    EXPECT_TRUE(ResetIxportFile(nullptr, path, 0));
    std::string line;
    while (ReadIxportLine(line)) lines.push_back(line);
    CloseIxportFile();
    return lines;
  }

  QTemporaryDir dir;
  QWidget owner;
  UiScript ui;
};

TEST(IxportFields, SplitsAtTheSeparatorAndCleansEachField) {
  struct Case {
    std::string line;
    int n;
    std::string field;
  };
  const Case cases[] = {
      {"a,b,,d", 3, ""},    {"a,b,,d", 4, "d"},        {"a,b,,d", 5, ""},
      {"abc", 1, "abc"},    {"abc", 2, ""},            {"x,\tq ,y", 2, " q"},
      {" lead,", 1, " lead"}, {"a,   ,b", 2, " "},     {"a,\xFF\x1A", 2, " "},
      {"a,b", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + " #" + std::to_string(c.n));
    EXPECT_EQ(GetIxportField(c.line, ',', c.n), c.field);
  }
  // Bytes above 0x7F other than 0xFF are text, not control characters.
  EXPECT_EQ(CleanIxportField(W("Västerås ")), W("Västerås"));
}

TEST_F(IxportFileTest, CreatedFileBeginsWithTheCallersCommentUnlessItHasAFormatOfItsOwn) {
  struct Case {
    const char* name;
    std::string_view comment;
    std::string first;
  };
  const Case cases[] = {
      {"club.mdl", kIxportComment, "; medlemsvemo64 test"},
      {"dump.sql", "-- ", "-- medlemsvemo64 test"},
      {"LISTA.XML", kIxportComment, "data"},
      {"RAPPORT.Pdf", kIxportComment, "data"},
      {"sida.html", kIxportComment, "data"},
      {"sida.htm", kIxportComment, "data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(RewriteIxportFile(&owner, Path(c.name), 0, c.comment));
    EXPECT_TRUE(WriteIxportLine("data"));
    int adds = 0, mods = 0, lines = 0;
    CloseIxportFile(adds, mods, lines);
    const std::string bytes = ReadAll(Path(c.name));
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), c.first);
    EXPECT_TRUE(bytes.ends_with("data\r\n"));
    EXPECT_EQ(lines, c.first == "data" ? 1 : 2);
    EXPECT_TRUE(MyMsg.str().starts_with("Import/export av ")) << MyMsg.str();
  }
}

TEST_F(IxportFileTest, ReadsAnyLineEndCutsLongLinesAndCountsThem) {
  const std::string longLine(300, 'x');
  WriteAll(Path("in.txt"), "one\r\ntwo\nthree\r\n\r\n" + longLine + "\nlast");
  const std::vector<std::string> lines = ReadLines(Path("in.txt"));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "one");
  EXPECT_EQ(lines[1], "two");
  EXPECT_EQ(lines[2], "three");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], std::string(255, 'x'));
  EXPECT_EQ(lines[5], "last");
  EXPECT_EQ(IxportLines(), 6);
}

TEST_F(IxportFileTest, TellsTheFilesEncodingApartOnceForTheWholeFile) {
  // Windows-1252 as the program writes it: a ’ stays, the letters stay.
  WriteAll(Path("w.txt"), "V\xE4ster\xE5s \x92s\n");
  EXPECT_EQ(ReadLines(Path("w.txt")).at(0), std::string("V\xE4ster\xE5s \x92s"));
  // An old file with OEM letters (code page 850 \x84 = ä) is repaired.
  WriteAll(Path("oem.txt"), "V\x84ster\x86s\n");
  EXPECT_EQ(ReadLines(Path("oem.txt")).at(0), W("Västerås"));
  // A file saved again as UTF-8 comes back as Windows-1252.
  WriteAll(Path("u.txt"), "*T\xC3\xA4vling\nV\xC3\xA4ster\xC3\xA5s\n");
  const std::vector<std::string> u = ReadLines(Path("u.txt"));
  EXPECT_EQ(u.at(0), W("*Tävling"));
  EXPECT_EQ(u.at(1), W("Västerås"));
}

TEST_F(IxportFileTest, AFailedWriteStopsTheFileAndIsReportedInsteadOfTheLineCount) {
  FaultFiles faults;
  faults.Install();
  faults.FailNth(FaultFiles::Op::Write, 1, platform::kDiskFull);
  ui.box(201, platform::kIdOk);
  ASSERT_TRUE(RewriteIxportFile(&owner, Path("full.mdl"), 0));
  // The lines are handed to the system in pieces: the first piece fails.
  int written = 0;
  for (int i = 0; i < 5000 && WriteIxportLine(std::string(60, 'a')); ++i) ++written;
  EXPECT_LT(written, 5000);
  EXPECT_FALSE(WriteIxportLine("more"));
  CloseIxportFile();
  ui.finish();
  ASSERT_EQ(ui.boxes().size(), 1u);
  const std::string text = platform::QStringToW1252(ui.boxes()[0].text);
  EXPECT_NE(text.find("full.mdl"), std::string::npos) << text;
  EXPECT_NE(text.find(W("Disken är full")), std::string::npos) << text;
  EXPECT_EQ(text, MyMsg.str());
  faults.Uninstall();
}

TEST_F(IxportFileTest, AFailedFlushAtTheCloseIsReportedToo) {
  FaultFiles faults;
  faults.Install();
  faults.FailNth(FaultFiles::Op::Flush, 1, platform::kIoDeviceError);
  ui.box(201, platform::kIdOk);
  ASSERT_TRUE(RewriteIxportFile(&owner, Path("f.mdl"), 0));
  EXPECT_TRUE(WriteIxportLine("x"));
  CloseIxportFile();
  EXPECT_NE(MyMsg.str().find("f.mdl"), std::string::npos);
  EXPECT_NE(IxportIoResult(), 0);
  faults.Uninstall();
}

TEST_F(IxportFileTest, AFileHeldOpenIsNeitherEmptiedNorOpenedAndItsTextStays) {
  WriteAll(Path("held.DAT"), "register");
  platform::FileHandle held = platform::kNoFile;
  ASSERT_EQ(platform::Files().Open(Path("held.DAT"), false, false, held), 0);
  EXPECT_FALSE(RewriteIxportFile(&owner, Path("held.DAT"), 0));
  EXPECT_FALSE(WriteIxportLine("x"));
  CloseIxportFile();
  EXPECT_TRUE(MyMsg.str().starts_with(W("Kan ej öppna IxportFile: \""))) << MyMsg.str();
  platform::Files().Close(held);
  EXPECT_EQ(ReadAll(Path("held.DAT")), "register");
}

TEST_F(IxportFileTest, TheDialogFilterAddsToOrReplacesTheStandardList) {
  std::string folder = dir.path().toStdString();
  std::string file;
  ui.saveFile(std::nullopt).saveFile(std::nullopt);
  EXPECT_FALSE(OpenIxportFile(&owner, 'C', 0, ";*.mdl", "mdl", folder, file));
  CloseIxportFile();
  EXPECT_TRUE(MyMsg.str().starts_with("Import/export av    0 rader")) << MyMsg.str();
  EXPECT_FALSE(OpenIxportFile(&owner, 'C', 0, "*.htm;*.html", "htm", folder, file));
  CloseIxportFile();
  ASSERT_EQ(ui.choosers().size(), 2u);
  EXPECT_EQ(ui.choosers()[0].filter.toStdString(),
            "import/export (*.txt *.exp *.ixp *.imp *.vpx *.txx *.exx *.mdl)");
  EXPECT_EQ(ui.choosers()[0].folder, folder);
  EXPECT_EQ(ui.choosers()[0].defaultSuffix.toStdString(), "mdl");
  EXPECT_EQ(ui.choosers()[1].filter.toStdString(), "import/export (*.htm;*.html) (*.htm *.html)");
  // Cancel leaves the caller's folder as it was.
  EXPECT_EQ(folder, dir.path().toStdString());
}

TEST_F(IxportFileTest, TheChosenFilesFolderGoesBackToTheCaller) {
  std::string folder = "/";
  std::string file;
  ui.saveFile(Path("ut.mdl"));
  ASSERT_TRUE(OpenIxportFile(&owner, 'C', 3, ";*.mdl", "mdl", folder, file));
  EXPECT_EQ(file, Path("ut.mdl"));
  EXPECT_EQ(folder, dir.path().toStdString());
  ASSERT_NE(TopCounter(), nullptr);
  IxportAddMod("rad ett", 1, 0);
  EXPECT_EQ(TopCounter()->LineText(1), "Add: 0001 Mod: 0000");
  EXPECT_EQ(TopCounter()->LineText(2), "rad ett");
  IxportAddMod("rad tva", 0, 0);  // refused lines are always shown
  EXPECT_EQ(TopCounter()->LineText(2), "rad tva..felaktig!!");
  int adds = 0, mods = 0, lines = 0;
  CloseIxportFile(adds, mods, lines);
  EXPECT_EQ(adds, 1);
  EXPECT_EQ(lines, 1);  // the comment line
  EXPECT_EQ(TopCounter(), nullptr);
}

}  // namespace
