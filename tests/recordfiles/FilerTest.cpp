// File sets and records: layout of the data file, the free chain, misuse.
#include "recordfiles/BTFileIO.h"
#include "recordfiles/BTIsUpdate.h"
#include "recordfiles/Filer.h"
#include "support/EngineFixture.h"
#include "support/FileSetChecker.h"

#include <QFile>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Fixture for one set named "f" with records of 40 bytes. OpenNew creates and opens it, Add
// appends or reuses a slot and returns its number, and Head reads the start of the free chain.
// Tests close the set before CheckFileSet reads the files.
class FilerTest : public EngineTest {
 protected:
  static constexpr int kLen = 40;
  void OpenNew(int keys = 0) {
    MakeFileBlock(SetName("f"), kLen, keys, Keys({{10, false}}));
    ASSERT_TRUE(IsamSucceeded) << Status();
    OpenFileBlock(h_, SetName("f"));
    ASSERT_TRUE(IsamSucceeded) << Status();
  }
  std::int32_t Add(const std::string& text) {
    // No record can have the number -5, so the value returned must have been set by AddRec.
    std::int32_t rec = -5;
    const std::string r = Record(kLen, text);
    AddRec(h_, rec, r.data(), r.size());
    EXPECT_TRUE(IsamSucceeded) << Status();
    return rec;
  }
  // Read from the file while the set is open, so the header must have been written by the end of
  // each call.
  std::int32_t Head() { return LoadAt<std::int32_t>(ReadBytes(SetName("f") + ".DAT"), 0); }
  TFileBlockHandle h_;
};

TEST(FileNamesTest, SplitAndForceExtension) {
  // The part before the first semicolon names the data file and the second part the index file; a
  // third part is ignored. Without a semicolon both get the same name.
  std::string data, index;
  const std::tuple<std::string, std::string, std::string> splits[] = {
      {"a;b", "a", "b"}, {"a", "a", "a"}, {"a;b;c", "a", "b"}};
  for (const auto& [name, d, i] : splits) {
    IsamSplitName(name, data, index);
    EXPECT_EQ(data, d);
    EXPECT_EQ(index, i);
  }
  // An existing extension is replaced, not extended, and a lone final dot counts as an empty one.
  // A dot in a folder name is left alone.
  const std::pair<std::string, std::string> exts[] = {
      {"Medl01", "Medl01.DAT"}, {"/data.old/x", "/data.old/x.DAT"}, {"x.old", "x.DAT"}, {"x.", "x.DAT"}};
  for (const auto& [name, result] : exts) EXPECT_EQ(IsamForceExtension(name, "DAT"), result);
}

TEST_F(FilerTest, MakeFileBlockWritesHeaderAndRefusesBadArguments) {
  // The header fills 21 bytes and occupies slot 0, so 20 is one byte too short for a record and 21
  // is the smallest length accepted.
  MakeFileBlock(SetName("small"), 20, 0, Keys({}));
  EXPECT_EQ(IsamError, isam::kRecLenTooSmall);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(SetName("small") + ".DAT")));
  MakeFileBlock(SetName("many"), 30, 101, Keys({}));
  EXPECT_EQ(IsamError, isam::kTooManyKeys);
  MakeFileBlock(SetName("badkey"), 30, 1, Keys({{31, false}}));
  EXPECT_EQ(IsamError, isam::kBadKeyLength);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(SetName("badkey") + ".DAT")));

  MakeFileBlock(SetName("min"), 21, 0, Keys({}));
  ASSERT_TRUE(IsamSucceeded);
  const std::string dat = ReadBytes(SetName("min") + ".DAT");
  // The header starts with -1, the end mark of an empty free chain. The record length 21 (0x15)
  // stands at offset 12, the number of keys at 16 and the in-use mark at 20. The length is passed
  // explicitly because the literal contains zero bytes.
  const std::string expected("\xFF\xFF\xFF\xFF\0\0\0\0\0\0\0\0\x15\0\0\0\0\0\0\0\0", 21);
  EXPECT_EQ(dat, expected);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(SetName("min") + ".IX")));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(SetName("min") + ".DIA"))) << "the first open makes the journal";

  OpenFileBlock(h_, SetName("min"));
  ASSERT_TRUE(IsamSucceeded);
  EXPECT_EQ(ReadBytes(SetName("min") + ".DIA").size(), 1u);
  EXPECT_EQ(UsedRecs(h_), 0);
  // The file length counts the header slot, so an empty set has length 1.
  EXPECT_EQ(FileLen(h_), 1);
}

TEST_F(FilerTest, FreeChainReusesLastFreedFirst) {
  OpenNew();
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(Add("r" + std::to_string(i)), i);
  // Five records and the header slot make 6 times 40 bytes.
  EXPECT_EQ(ReadBytes(SetName("f") + ".DAT").size(), 6u * kLen);
  // Each freed slot is put at the front of the chain. Freeing 2 and then 5 gives head 5, which
  // links to 2, which holds -1 as the end. The used count falls from 5 to 3, but the file keeps
  // its 6 slots.
  DeleteRec(h_, 2);
  ASSERT_TRUE(IsamSucceeded) << Status();
  DeleteRec(h_, 5);
  ASSERT_TRUE(IsamSucceeded);
  EXPECT_EQ(Head(), 5);
  EXPECT_EQ(UsedRecs(h_), 3);
  EXPECT_EQ(FileLen(h_), 6);

  std::string freed(kLen, 'x');
  // Reading a freed slot is allowed, which is how the links can be looked at here.
  GetRec(h_, 5, freed.data(), freed.size());
  EXPECT_EQ(LoadAt<std::int32_t>(freed, 0), 2) << "a freed slot holds the link";
  GetRec(h_, 2, freed.data(), freed.size());
  EXPECT_EQ(LoadAt<std::int32_t>(freed, 0), -1);

  // Slots are taken from the front of the chain, first 5 and then 2. With the head back at -1 the
  // next record is appended as 6.
  EXPECT_EQ(Add("new5"), 5);
  EXPECT_EQ(Head(), 2);
  EXPECT_EQ(Add("new2"), 2);
  EXPECT_EQ(Head(), -1);
  EXPECT_EQ(Add("r6"), 6);
  EXPECT_EQ(UsedRecs(h_), 6);
  CloseFileBlock(h_);
  const FileSetReport report = CheckFileSet(SetName("f"));
  EXPECT_TRUE(report.ok()) << report.Text();
  // The text of a test record starts at byte 4, behind the four bytes that a freed slot uses for
  // its link.
  EXPECT_EQ(report.records.at(5).substr(4, 4), "new5");
}

TEST_F(FilerTest, MisuseGivesItsCodeAndChangesNothing) {
  OpenNew();
  Add("a");
  Add("b");
  // This leaves record 1 in use, 2 free and 3 just past the end, one number for each kind of
  // misuse below.
  DeleteRec(h_, 2);
  std::string buf(kLen, '\0');
  // A value other than 0, so that the check after the loop can tell that the failed AddRec wrote
  // to it.
  std::int32_t rec = 9;
  struct Case {
    const char* what;
    std::function<void()> call;
    std::int32_t error;
  } cases[] = {
      {"DeleteRec 0", [&] { DeleteRec(h_, 0); }, isam::kDeleteRecRange},
      {"DeleteRec beyond", [&] { DeleteRec(h_, 3); }, isam::kDeleteRecRange},
      {"DeleteRec of a free slot", [&] { DeleteRec(h_, 2); }, isam::kDeleteRecRange},
      {"PutRec 0", [&] { PutRec(h_, 0, buf.data(), buf.size()); }, isam::kBadRecNo},
      {"PutRec beyond", [&] { PutRec(h_, 3, buf.data(), buf.size()); }, isam::kBadRecNo},
      {"PutRec wrong size", [&] { PutRec(h_, 1, buf.data(), buf.size() - 1); }, isam::kShortWrite},
      {"GetRec beyond", [&] { GetRec(h_, 3, buf.data(), buf.size()); }, isam::kShortRead},
      {"GetRec wrong size", [&] { GetRec(h_, 1, buf.data(), buf.size() + 1); }, isam::kShortRead},
      {"AddRec wrong size", [&] { AddRec(h_, rec, buf.data(), buf.size() - 1); }, isam::kShortWrite},
  };
  // The calls run one after another on the same set, so a change made by one of them would show in
  // the record count or in the final check.
  for (const Case& c : cases) {
    c.call();
    EXPECT_EQ(IsamError, c.error) << c.what;
  }
  EXPECT_EQ(rec, 0) << "a failed AddRec gives record number 0";
  EXPECT_EQ(UsedRecs(h_), 1);
  // Reading is less strict than writing: PutRec and DeleteRec refuse record 0, GetRec does not.
  GetRec(h_, 0, buf.data(), buf.size());
  EXPECT_TRUE(IsamSucceeded) << "record 0 reads the header slot";
  CloseFileBlock(h_);
  EXPECT_TRUE(CheckFileSet(SetName("f")).ok());
}

TEST_F(FilerTest, OpenRefusesDamagedOrIncompleteSets) {
  MakeFileBlock(SetName("k"), kLen, 1, Keys({{10, false}}));
  // Each damage changes one byte or removes one file. For example, 0x80 at offset 11 sets the sign
  // bit of the four-byte count that starts at 8, and 20 at offset 12 replaces the record length 40
  // with one below the minimum. Both 61 and 63 page items are refused, so the number has to match
  // exactly.
  struct Case {
    const char* what;
    std::function<void(const std::string&)> damage;
    std::int32_t error;
  } cases[] = {
      {"in-use mark", [](const std::string& b) { std::fstream f(b + ".DAT", std::ios::in | std::ios::out | std::ios::binary); f.seekp(20); f.put(1); }, isam::kCannotOpen},
      {"index missing", [](const std::string& b) { std::remove((b + ".IX").c_str()); }, isam::kCannotOpen},
      {"record length 20", [](const std::string& b) { std::fstream f(b + ".DAT", std::ios::in | std::ios::out | std::ios::binary); f.seekp(12); f.put(20); }, isam::kBadDataHeader},
      {"negative count", [](const std::string& b) { std::fstream f(b + ".DAT", std::ios::in | std::ios::out | std::ios::binary); f.seekp(11); f.put('\x80'); }, isam::kBadDataHeader},
      {"101 keys", [](const std::string& b) { std::fstream f(b + ".DAT", std::ios::in | std::ios::out | std::ios::binary); f.seekp(16); f.put(101); }, isam::kBadDataHeader},
      {"63 page items", [](const std::string& b) { std::fstream f(b + ".IX", std::ios::in | std::ios::out | std::ios::binary); f.seekp(27); f.put(63); }, isam::kBadPageItems},
      {"61 page items", [](const std::string& b) { std::fstream f(b + ".IX", std::ios::in | std::ios::out | std::ios::binary); f.seekp(27); f.put(61); }, isam::kBadPageItems},
      {"page length", [](const std::string& b) { std::fstream f(b + ".IX", std::ios::in | std::ios::out | std::ios::binary); f.seekp(12); f.put(7); }, isam::kBadPageLength},
  };
  for (const Case& c : cases) {
    // The position in the table gives each case its own set, d0 to d7, so no damage carries over
    // to the next.
    const std::string base = SetName(std::string("d") + std::to_string(&c - cases));
    MakeFileBlock(base, kLen, 1, Keys({{10, false}}));
    // The damage comes before the first open. No journal exists yet, so one found afterwards could
    // only come from the failed open.
    c.damage(base);
    TFileBlockHandle h;
    OpenFileBlock(h, base);
    EXPECT_EQ(IsamError, c.error) << c.what;
    EXPECT_TRUE(h.IsNull());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(base + ".DIA"))) << "the journal it created is removed";
    // An open set cannot be deleted, so success shows that the failed open closed its files. It
    // also holds for the case whose index is already gone.
    DeleteFileBlock(base);  // nothing was left open
    EXPECT_TRUE(IsamSucceeded) << c.what << " " << Status();
  }
  DeleteFileBlock(SetName("none"));
  EXPECT_EQ(IsamError, isam::kFileNotFound);
  OpenFileBlock(h_, SetName("nofolder/x"));
  EXPECT_EQ(IsamError, isam::kPathNotFound);
}

// A data file cut short (records lost at its end) is refused before
// anything is written to it, with and without a journal to replay first.
TEST_F(FilerTest, ADataFileShorterThanItsHeaderSaysIsRefusedUntouched) {
  OpenNew(1);
  for (int i = 1; i <= 30; ++i) {
    const std::int32_t rec = Add("r" + std::to_string(i));
    AddKey(h_, 1, rec, IsamKeyStr(NumKey(i, 10)));
  }
  CloseFileBlock(h_);
  const std::string dat = SetName("f") + ".DAT";
  for (int cut : {20 * kLen, 1}) {
    const std::string whole = ReadBytes(dat);
    const std::string shorter = whole.substr(0, whole.size() - std::size_t(cut));
    std::ofstream(dat, std::ios::binary | std::ios::trunc) << shorter;
    const std::string ix = ReadBytes(SetName("f") + ".IX");
    OpenFileBlock(h_, SetName("f"));
    EXPECT_EQ(IsamError, isam::kBadDataHeader) << "cut by " << cut;
    EXPECT_TRUE(h_.IsNull());
    EXPECT_EQ(ReadBytes(dat), shorter) << "nothing is written to it";
    EXPECT_EQ(ReadBytes(SetName("f") + ".IX"), ix);
    std::ofstream(dat, std::ios::binary | std::ios::trunc) << whole;
  }
  OpenFileBlock(h_, SetName("f"));
  EXPECT_TRUE(IsamSucceeded) << Status();
  EXPECT_EQ(UsedRecs(h_), 30);
}

TEST_F(FilerTest, OpenSetIsExclusive) {
  OpenNew(1);
  TFileBlockHandle second;
  // The refusal comes from the system: the engine reports its general kOsError and IsamDosError
  // carries the actual cause.
  OpenFileBlock(second, SetName("f"));
  EXPECT_EQ(IsamError, isam::kOsError);
  EXPECT_EQ(IsamDosError, platform::kSharingViolation);
  DeleteFileBlock(SetName("f"));
  EXPECT_FALSE(IsamSucceeded);
  MakeFileBlock(SetName("f"), kLen, 1, Keys({{10, false}}));
  EXPECT_FALSE(IsamSucceeded) << "an open set is never emptied by a new one of its name";
  // The first handle must still work after all three refused calls, so a record is added through
  // it and found again after closing.
  EXPECT_EQ(UsedRecs(h_), 0);
  Add("still here");
  CloseFileBlock(h_);
  EXPECT_EQ(CheckFileSet(SetName("f")).records.size(), 1u);
}

TEST_F(FilerTest, NamesAreFoundInAnyCase) {
  OpenNew(1);
  Add("x");
  CloseFileBlock(h_);
  // The files now end in lower case while the open below asks for "F", so both the name and the
  // extension differ in case from what is on disk.
  for (const char* ext : {".DAT", ".IX", ".DIA"}) {
    std::string lower = ext;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::rename((SetName("f") + ext).c_str(), (SetName("f") + lower).c_str());
  }
  OpenFileBlock(h_, SetName("F"));
  ASSERT_TRUE(IsamSucceeded) << Status();
  EXPECT_EQ(UsedRecs(h_), 1);
  CloseFileBlock(h_);
  // Deleting has to find the renamed files in the same way as opening.
  DeleteFileBlock(SetName("f"));
  EXPECT_TRUE(IsamSucceeded);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(SetName("f") + ".dat")));
}

}  // namespace
