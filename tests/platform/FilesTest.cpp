// The file layer: error numbers, locks held by exclusive opens, renames that
// never replace, and the case-insensitive fallback of every lookup.
#include "platform/Files.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Runs the file layer against real files in a temporary folder that each test gets for itself.
// Calls return an error number, with kFileOk for success, and pass handles, sizes and byte counts
// back through reference arguments. Tests create files with Make, outside the layer under test,
// and then open, lock, rename or delete them through fs_. Handles are closed before a file is
// deleted or reopened differently, since an open handle can block both.
class FilesTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
  void Make(const std::string& name, const std::string& content = "abc") {
    // The unnamed stream closes at the end of the statement, so no handle of its own lingers when
    // the test opens the file.
    std::ofstream(Path(name), std::ios::binary) << content;
  }
  // QTemporaryDir removes the folder and its content when the fixture is destroyed, including
  // files left by a failed test.
  QTemporaryDir dir_;
  FileSystem& fs_ = Files();
};

TEST_F(FilesTest, MissingFileAndMissingFolderAreToldApart) {
  FileHandle h = kNoFile;
  struct Case {
    std::string name;
    int open, del;
  } cases[] = {
      {"nofile.DAT", kFileNotFound, kFileNotFound},
      {"nofolder/x.DAT", kPathNotFound, kPathNotFound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fs_.Open(Path(c.name), false, false, h), c.open) << c.name;
    EXPECT_EQ(fs_.Delete(Path(c.name)), c.del) << c.name;
    EXPECT_FALSE(fs_.Exists(Path(c.name)));
  }
  EXPECT_EQ(fs_.Create(Path("nofolder/x.DAT"), h), kPathNotFound);
  EXPECT_EQ(fs_.Open(Path(std::string(1100, 'x')), false, false, h), kNameTooLong);
  // A number no open ever returned is reported as an error.
  EXPECT_EQ(fs_.Close(12345), kInvalidHandle);
}

TEST_F(FilesTest, ExclusiveOpenLocksOutEveryOtherOpenDeleteAndRename) {
  Make("a.DAT");
  FileHandle first = kNoFile, second = kNoFile;
  ASSERT_EQ(fs_.Open(Path("a.DAT"), false, false, first), kFileOk);
  EXPECT_EQ(fs_.Open(Path("a.DAT"), false, false, second), kSharingViolation);
  // Asking to share does not help: the first open was exclusive, and that alone decides.
  EXPECT_EQ(fs_.Open(Path("a.DAT"), true, true, second), kSharingViolation);
  EXPECT_EQ(fs_.Create(Path("a.DAT"), second), kSharingViolation);
  EXPECT_EQ(fs_.Delete(Path("a.DAT")), kSharingViolation);
  EXPECT_EQ(fs_.Rename(Path("a.DAT"), Path("b.DAT")), kSharingViolation);
  std::uint64_t size = 0;
  ASSERT_EQ(fs_.Size(first, size), kFileOk);
  EXPECT_EQ(size, 3u) << "a refused create must not empty the open file";
  ASSERT_EQ(fs_.Close(first), kFileOk);
  EXPECT_EQ(fs_.Delete(Path("a.DAT")), kFileOk);
}

TEST_F(FilesTest, SharedOpensCoexist) {
  Make("s.DAT");
  FileHandle a = kNoFile, b = kNoFile, c = kNoFile;
  ASSERT_EQ(fs_.Open(Path("s.DAT"), true, true, a), kFileOk);
  ASSERT_EQ(fs_.Open(Path("s.DAT"), true, false, b), kFileOk);
  // The first flag asks for sharing. Two sharing opens get along, but an exclusive one has to wait
  // until both are closed.
  EXPECT_EQ(fs_.Open(Path("s.DAT"), false, false, c), kSharingViolation);
  fs_.Close(a);
  fs_.Close(b);
}

TEST_F(FilesTest, ReadWriteTruncateAtPositions) {
  FileHandle h = kNoFile;
  ASSERT_EQ(fs_.Create(Path("rw.DAT"), h), kFileOk);
  std::size_t done = 0;
  ASSERT_EQ(fs_.WriteAt(h, 10, "hello", 5, done), kFileOk);
  EXPECT_EQ(done, 5u);
  char buf[8] = {};
  // Writing 5 bytes at position 10 makes the file 15 long, so a read of 8 from position 12 finds
  // only 3.
  ASSERT_EQ(fs_.ReadAt(h, 12, buf, 8, done), kFileOk);
  EXPECT_EQ(done, 3u) << "a read past the end returns what is there";
  EXPECT_EQ(std::string(buf, 3), "llo");
  ASSERT_EQ(fs_.Truncate(h, 1), kFileOk);
  std::uint64_t size = 0;
  fs_.Size(h, size);
  EXPECT_EQ(size, 1u);
  EXPECT_EQ(fs_.Flush(h), kFileOk);
  EXPECT_EQ(fs_.Close(h), kFileOk);
  // Takes the path of a file, not of a folder, and is called here after the handle is closed.
  EXPECT_EQ(fs_.SyncFolder(Path("rw.DAT")), kFileOk);
}

TEST_F(FilesTest, RenameNeverReplaces) {
  Make("from.DAT", "1");
  Make("to.DAT", "2");
  EXPECT_EQ(fs_.Rename(Path("from.DAT"), Path("to.DAT")), kAlreadyExists);
  EXPECT_EQ(fs_.Rename(Path("from.DAT"), Path("TO.dat")), kAlreadyExists) << "a case variant counts as existing";
  // The source can still be renamed, so the two refusals above left it in place.
  EXPECT_EQ(fs_.Rename(Path("from.DAT"), Path("new.DAT")), kFileOk);
  EXPECT_FALSE(fs_.Exists(Path("from.DAT")));
  EXPECT_TRUE(fs_.Exists(Path("new.DAT")));
  EXPECT_EQ(fs_.Rename(Path("gone.DAT"), Path("x.DAT")), kFileNotFound);
}

TEST_F(FilesTest, LookupsFallBackToCaseInsensitiveAsciiMatch) {
  Make("Medl01.dat");
  EXPECT_TRUE(fs_.Exists(Path("MEDL01.DAT")));
  // Returns the name as spelled on disk, not as asked for.
  EXPECT_EQ(FindFileName(Path("medl01.DAT")), Path("Medl01.dat"));
  FileHandle h = kNoFile;
  ASSERT_EQ(fs_.Open(Path("MEDL01.DAT"), false, false, h), kFileOk);
  fs_.Close(h);
  EXPECT_EQ(fs_.Rename(Path("mEdL01.DaT"), Path("Medl02.DAT")), kFileOk);
  EXPECT_EQ(fs_.Delete(Path("MEDL02.dat")), kFileOk);
  EXPECT_FALSE(fs_.Exists(Path("Medl02.DAT")));
  // Only ASCII letters fold: "Ä" (0xC4) and "ä" (0xE4) stay different.
  Make("\xC3\x84.txt");
  // The file on disk has the UTF-8 name C3 84, while the lookup passes the single Windows-1252
  // byte C4: names are converted on the way in, and only the extension needs folding.
  EXPECT_TRUE(fs_.Exists(Path("\xC4.TXT")));
  EXPECT_FALSE(fs_.Exists(Path("\xE4.txt")));
}

}  // namespace
