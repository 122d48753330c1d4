// The member file crashed at every write and flush of a member add, re-key
// and delete through the data layer: after a process crash or a power loss
// (none, all or random sectors of the unflushed writes kept) the file holds
// the members before or after the call, each with exactly its key. A
// re-key's rewrite of the record is not journaled: a crash while it is being
// written may leave the old key with the rewritten or a torn record, which
// is counted apart.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ClubFolderFixture.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "support/FaultFiles.h"

namespace {

struct Members {
  std::map<std::int32_t, std::string> records;
  std::set<std::pair<std::string, std::int32_t>> keys;
  bool operator==(const Members&) const = default;
};

Members MembersOf(const FileSetReport& r) {
  Members m;
  m.records = r.records;
  if (r.keys.size() > 1) m.keys.insert(r.keys[1].items.begin(), r.keys[1].items.end());
  return m;
}

std::string StoredKey(const std::string& record) {
  MedlRec rec;
  std::memcpy(&rec, record.data(), sizeof rec);
  return rec.SortOrdn.str();
}

// Every member has its key and every key names a member that holds it.
bool KeysMatch(const Members& m) {
  if (m.keys.size() != m.records.size()) return false;
  for (const auto& [n, rec] : m.records)
    if (!m.keys.count({StoredKey(rec), n})) return false;
  return true;
}

class MemberCrashTest : public ClubFolderTest {
 protected:
  void SetUp() override {
    ClubFolderTest::SetUp();
    StartTestClub();
    for (int i = 0; i < 70; ++i) Add("Holm", "Nr " + std::to_string(i));
    for (std::int32_t n : {3, 4, 5}) DeleteMedl(RcRtn, "", n, true);  // free slots
    ASSERT_TRUE(IsamSucceeded);
    ASSERT_TRUE(CloseMedlFiles());
    names_ = {SetPath("Medl01") + ".DAT", SetPath("Medl01") + ".IX", SetPath("Medl01") + ".DIA"};
    start_ = FaultFiles::Snapshot(names_);
  }

  static std::int32_t Add(const std::string& last, const std::string& first) {
    InitMedlRec();
    Buf::MedlRec.lastname = W(last);
    Buf::MedlRec.firstname = W(first);
    Buf::MedlRec.persnr = "77";
    std::int32_t rec = 0;
    AddMedl(true, rec);
    return rec;
  }

  Members Now() const { return MembersOf(Check("Medl01")); }

  std::vector<std::string> names_;
  FaultFiles::Image start_;
};

TEST_F(MemberCrashTest, EveryPointOfAddReKeyAndDeleteLeavesBeforeOrAfter) {
  FaultFiles recorder;
  recorder.SetSkipSync(true);
  recorder.Install();
  OpenMedlFiles();
  ASSERT_TRUE(MedlOpen);
  std::vector<Members> states{Now()};
  std::vector<std::size_t> ends{0};
  std::vector<std::int32_t> rekeyed{0};
  recorder.StartRecording();
  auto done = [&](std::int32_t rekey) {
    states.push_back(Now());
    ends.push_back(recorder.Events().size());
    rekeyed.push_back(rekey);
  };
  ASSERT_GT(Add("Andersson", "Eva"), 0);  // reuses a freed slot
  done(0);
  ASSERT_GT(Add("Zorn", "Per"), 0);  // appends
  done(0);
  for (std::int32_t n : {10, 40}) {
    std::int32_t rec = n;
    bool ok = false, eof = false;
    GetMedl(RcRtn, "", rec, ok, eof);
    ASSERT_TRUE(ok);
    Buf::MedlRec.lastname = W("Åberg");  // a new key, elsewhere in the order
    PutMedl(n);
    ASSERT_TRUE(IsamSucceeded);
    done(n);
  }
  for (std::int32_t n : {20, 21}) {
    DeleteMedl(RcRtn, "", n, true);
    ASSERT_TRUE(IsamSucceeded);
    done(0);
  }
  recorder.StopRecording();
  ASSERT_TRUE(CloseMedlFiles());
  recorder.Uninstall();
  for (const Members& s : states) ASSERT_TRUE(KeysMatch(s));

  int tried = 0, torn = 0;
  for (std::size_t at = 0; at <= recorder.Events().size(); ++at) {
    const std::size_t call = std::max<std::size_t>(
        static_cast<std::size_t>(std::lower_bound(ends.begin(), ends.end(), at) - ends.begin()), 1);
    std::vector<FaultFiles::Image> images{recorder.CrashImage(start_, at, false),
                                          recorder.PowerLossImage(start_, at, FaultFiles::Unflushed::None),
                                          recorder.PowerLossImage(start_, at, FaultFiles::Unflushed::All)};
    for (std::uint32_t seed = 0; seed < 3; ++seed)
      images.push_back(
          recorder.PowerLossImage(start_, at, FaultFiles::Unflushed::Sectors, std::uint32_t(at) * 7 + seed));
    for (const FaultFiles::Image& image : images) {
      FaultFiles::Restore(image, names_);
      TFileBlockHandle h;
      EOpenFileBlock(h, SetPath("Medl01"));
      ASSERT_TRUE(IsamSucceeded) << "crash at " << at;
      ECloseFileBlock(h);
      const FileSetReport r = Check("Medl01");
      ASSERT_TRUE(r.ok()) << "crash at " << at << ": " << r.Text();
      ++tried;
      const Members got = MembersOf(r);
      const Members& before = states[call - 1];
      const Members& after = states[call];
      if (got == before || got == after) continue;
      const std::int32_t n = rekeyed[call];
      ASSERT_NE(n, 0) << "crash at " << at << " in call " << call;
      ASSERT_TRUE(got.records.count(n) &&
                  FaultFiles::MixOf(got.records.at(n), before.records.at(n), after.records.at(n)));
      Members loose = got;
      loose.records[n] = before.records.at(n);
      ASSERT_EQ(loose, before) << "crash at " << at;
      ++torn;
    }
  }
  EXPECT_GT(tried, 300);
  std::cout << "crash points " << recorder.Events().size() << ", images " << tried << ", torn rewrites " << torn
            << "\n";
}

}  // namespace
