// The before-image journal: what it holds during an operation, and replay
// at open.
#include "recordfiles/BTIsBase.h"
#include "recordfiles/BTIsUpdate.h"
#include "recordfiles/Filer.h"
#include "support/EngineFixture.h"
#include "support/FaultFiles.h"
#include "support/FileSetChecker.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class JournalTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    base_ = SetName("j");
    MakeFileBlock(base_, 30, 1, Keys({{30, false}}));
    OpenFileBlock(h_, base_);
    ASSERT_TRUE(IsamSucceeded) << Status();
  }
  void Add(int n) {
    AddKey(h_, 1, n, IsamKeyStr(NumKey(n)));
    ASSERT_TRUE(IsamSucceeded) << Status();
  }
  // The records of the journal batches written during the recorded calls:
  // tag and page number (-2 for a header), in order. A batch is written
  // with tag 2000 in place of its first tag and after its last record; the
  // first tag follows in a write of its own.
  std::vector<std::pair<int, std::int32_t>> Records(const FaultFiles& files) const {
    std::vector<std::pair<int, std::int32_t>> records;
    const std::string dia = base_ + ".DIA";
    for (const auto& e : files.Events()) {
      if (e.op != FaultFiles::Op::Write || e.path != dia || e.bytes.size() <= 2) continue;
      EXPECT_EQ(LoadAt<std::uint16_t>(e.bytes, 0), 2000) << "the batch's first tag waits";
      EXPECT_EQ(LoadAt<std::uint16_t>(e.bytes, e.bytes.size() - 2), 2000) << "the batch ends in a terminator";
      std::string bytes = e.bytes;
      for (const auto& t : files.Events())
        if (t.op == FaultFiles::Op::Write && t.path == dia && t.pos == e.pos && t.bytes.size() == 2 &&
            LoadAt<std::uint16_t>(t.bytes, 0) != 2000)
          bytes.replace(0, 2, t.bytes);
      std::size_t at = 0;
      while (at + 2 < bytes.size()) {
        const auto tag = LoadAt<std::uint16_t>(bytes, at);
        if (tag == 1000) {
          records.emplace_back(tag, -2);
          at += 37;
        } else {
          const std::size_t length = 14 + std::size_t(tag) * 39;
          records.emplace_back(tag, LoadAt<std::int32_t>(bytes, at + length - 8));
          at += length;
        }
      }
    }
    return records;
  }
  std::string base_;
  TFileBlockHandle h_;
};

TEST_F(JournalTest, SplitJournalsLeafHeaderParentOnceAndEndsClean) {
  for (int i = 1; i <= 63; ++i) Add(i * 2);  // [2..62] 64 [66..126]
  for (int i = 1; i <= 31; ++i) Add(2 * 64 + 2 * i);  // the right leaf full
  for (int i = 1; i <= 31; ++i) Add(2 * i - 1);      // the left leaf full
  EXPECT_TRUE(JournalClean(base_ + ".DIA"));
  CloseFileBlock(h_);
  FaultFiles files;
  files.Install();
  OpenFileBlock(h_, base_);
  files.StartRecording();
  Add(3000);  // right leaf full, its left neighbour full: split
  const auto records = Records(files);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], std::make_pair(62, 2));
  EXPECT_EQ(records[1].first, 1000);
  EXPECT_EQ(records[2], std::make_pair(1, 3)) << "the parent (root) with its one item";
  EXPECT_TRUE(JournalClean(base_ + ".DIA"));
  // The first record starts right after byte 0.
  for (const auto& e : files.Events())
    if (e.op == FaultFiles::Op::Write && e.path == base_ + ".DIA") {
      EXPECT_EQ(e.pos, 1u);
      break;
    }
}

// The order of one change on disk: journal records behind a waiting first
// tag (flush), the first tag (flush), the index (flush), the reset (flush);
// no page reaches the index before the journal is live, and the reset
// overwrites byte 1 in place.
TEST_F(JournalTest, AChangeWritesJournalTagFilesAndResetInThisOrder) {
  for (int i = 1; i <= 10; ++i) Add(i);
  CloseFileBlock(h_);
  FaultFiles files;
  files.Install();
  OpenFileBlock(h_, base_);
  files.StartRecording();
  Add(11);
  const std::string dia = base_ + ".DIA", ix = base_ + ".IX";
  std::vector<std::string> steps;
  for (const auto& e : files.Events()) {
    const std::string file = e.path == dia ? "DIA" : e.path == ix ? "IX" : "DAT";
    if (e.op == FaultFiles::Op::Flush) {
      steps.push_back("flush " + file);
    } else if (e.op == FaultFiles::Op::Write) {
      std::string what = file;
      if (file == "DIA")
        what += e.bytes.size() > 2 ? " records" : LoadAt<std::uint16_t>(e.bytes, 0) == 2000 ? " reset" : " tag";
      if (steps.empty() || steps.back() != what) steps.push_back(what);
    } else {
      steps.push_back("other");
    }
  }
  const std::vector<std::string> expected{"DIA records", "flush DIA", "DIA tag", "flush DIA", "IX", "flush IX",
                                          "DIA reset", "flush DIA"};
  EXPECT_EQ(steps, expected);
  EXPECT_TRUE(JournalClean(dia));
}

TEST_F(JournalTest, OpenReplaysAnInterruptedOperation) {
  for (int i = 1; i <= 10; ++i) Add(i);
  CloseFileBlock(h_);
  const std::string ix = ReadBytes(base_ + ".IX");
  // Capture the journal of a further AddKey just before its reset.
  FaultFiles files;
  files.Install();
  OpenFileBlock(h_, base_);
  // The reset (tag 2000 at byte 1) fails, and so does the replay's. The
  // call writes journal records, their first tag, the page, the key header
  // and the reset; the replay writes the records back, the first byte, the
  // page, the key header and the reset.
  files.FailNth(FaultFiles::Op::Write, 5, platform::kIoDeviceError);
  files.FailNth(FaultFiles::Op::Write, 10, platform::kIoDeviceError);
  AddKey(h_, 1, 11, IsamKeyStr(NumKey(11)));
  EXPECT_EQ(IsamError, isam::kReplayFailed) << "the replay could not reset the journal either";
  const std::string journal = ReadBytes(base_ + ".DIA");
  ASSERT_FALSE(JournalClean(base_ + ".DIA"));
  files.Uninstall();
  CloseFileBlock(h_);
  // Put back the index as the interrupted call left it on disk.
  OpenFileBlock(h_, base_);
  ASSERT_TRUE(IsamSucceeded) << Status();
  CloseFileBlock(h_);
  const FileSetReport report = CheckFileSet(base_);
  EXPECT_TRUE(report.ok()) << report.Text();
  EXPECT_EQ(report.keys[1].numKeys, 10);
  EXPECT_EQ(report.keys[1].items.back().first, NumKey(10));
  EXPECT_EQ(ReadBytes(base_ + ".IX").size(), ix.size());
}

TEST_F(JournalTest, BadTagFailsOpenAndKeepsJournal) {
  CloseFileBlock(h_);
  for (const std::string& tag : {std::string("\0\0\0\0", 4), std::string("\xE7\x03\x01\x00", 4)}) {
    const std::string journal = std::string(1, '\0') + tag + std::string(40, '\0');
    WriteBytes(base_ + ".DIA", journal);
    OpenFileBlock(h_, base_);
    EXPECT_EQ(IsamError, isam::kReplayFailed);
    EXPECT_EQ(ReadBytes(base_ + ".DIA"), journal);
  }
}

// A journal that cannot be read whole is applied not at all: a good first
// record followed by one that names a page beyond the index, or a count out
// of range, leaves the data and index files as they were.
TEST_F(JournalTest, AnUnreadableJournalIsRefusedWholeAndNamed) {
  for (int i = 1; i <= 10; ++i) Add(i);
  CloseFileBlock(h_);
  const std::string dat = ReadBytes(base_ + ".DAT"), ix = ReadBytes(base_ + ".IX");
  // A header record of key 1 that would change the index's counters.
  std::string header(37, '\0');
  const std::uint16_t tag = 1000, key = 1;
  std::memcpy(header.data(), &tag, 2);
  std::memcpy(header.data() + 2, &key, 2);
  std::memcpy(header.data() + 4, ix.data(), 29);
  header[4 + 23] = 99;  // NumKeys
  const std::int32_t none = -2;
  std::memcpy(header.data() + 33, &none, 4);
  std::string farPage(14 + 39, '\0');
  const std::uint16_t count = 1;
  const std::int32_t beyond = 5000;
  std::memcpy(farPage.data(), &count, 2);
  std::memcpy(farPage.data() + 2, &key, 2);
  std::memcpy(farPage.data() + 6 + 39, &beyond, 4);
  for (const std::string& bad : {farPage, std::string("\x3F\0\x01\0", 4) + std::string(60, '\0')}) {
    const std::string journal = std::string(1, '\0') + header + bad + std::string("\xD0\x07", 2);
    WriteBytes(base_ + ".DIA", journal);
    OpenFileBlock(h_, base_);
    EXPECT_EQ(IsamError, isam::kReplayFailed);
    EXPECT_TRUE(JournalRefused());
    EXPECT_EQ(ReadBytes(base_ + ".DAT"), dat);
    EXPECT_EQ(ReadBytes(base_ + ".IX"), ix) << "not even the good first record is applied";
    EXPECT_EQ(ReadBytes(base_ + ".DIA"), journal) << "the journal stays for a later look";
  }
  // Made clean, the set opens as it was.
  WriteBytes(base_ + ".DIA", std::string("\0\xD0\x07", 3));
  OpenFileBlock(h_, base_);
  ASSERT_TRUE(IsamSucceeded) << Status();
  EXPECT_FALSE(JournalRefused());
  EXPECT_EQ(KeyCountOf(h_, 1), 10);
}

TEST_F(JournalTest, MissingOrEmptyJournalIsMadeClean) {
  CloseFileBlock(h_);
  for (bool empty : {false, true}) {
    if (empty)
      WriteBytes(base_ + ".DIA", "");
    else
      std::remove((base_ + ".DIA").c_str());
    OpenFileBlock(h_, base_);
    ASSERT_TRUE(IsamSucceeded) << Status();
    EXPECT_EQ(ReadBytes(base_ + ".DIA").size(), 1u);
    Add(1 + empty);
    EXPECT_TRUE(JournalClean(base_ + ".DIA"));
    CloseFileBlock(h_);
  }
  EXPECT_TRUE(CheckFileSet(base_).ok());
}

}  // namespace
