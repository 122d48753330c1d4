// The index rebuild: deleted records dropped, records renumbered, entries
// following their members' new numbers, fee counts made anew; and a set
// that cannot be rebuilt whole is left exactly as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>

#include <QDir>
#include <QFile>
#include <optional>
#include <set>
#include <string>

#include "ClubFolderFixture.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "clubdata/QXRebuild.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "runtime/ESmall.h"
#include "support/ClubSetup.h"
#include "support/FaultFiles.h"

namespace {

class RebuildTest : public ClubFolderTest {
 protected:
  void SetUp() override {
    ClubFolderTest::SetUp();
    club_ = StartTestClub();
    Buf::InfoRec.Category[1].Name = "S";
    Buf::InfoRec.Category[1].medlavg = 250;
    Buf::InfoRec.Category[2].Name = "J";
    Buf::InfoRec.Category[2].medlavg = 100;
    WriteBackInfoRec();
    for (const char* name : {"Ahl", "Berg", "Carlsson", "Dahl", "Ek"}) members_[name] = Add(name, name[0] < 'C' ? "S" : "J");
    // Two members go: their slots stay as holes in the file.
    DeleteMedl(RcRtn, "", members_["Ahl"], true);
    DeleteMedl(RcRtn, "", members_["Carlsson"], true);
    ASSERT_TRUE(ChooseSeason(3));
    Buf::InfoRec.CategoryAnm[3][1].AnmCount = 17;  // a season counter the rebuild must keep
    WriteBackInfoRec();
    // A competition with entries of Berg and Ek, one with teams, one whose
    // team record has no teams, and a deleted one before them.
    Competition("27-01-05", {});
    DeleteAnm(RcRtn, "", 1, true);
    withEntries_ = Competition("27-02-10", {{1, members_["Berg"], "Berg"}, {7, members_["Ek"], "Ek"}});
    withTeams_ = Competition("27-03-15", {}, 2);
    emptyTeams_ = Competition("27-04-20", {}, 0, true);
  }

  static std::int32_t Add(const char* last, const char* avgkod) {
    InitMedlRec();
    Buf::MedlRec.lastname = last;
    Buf::MedlRec.firstname = "Nr";
    Buf::MedlRec.avgkod = avgkod;
    std::int32_t rec = 0;
    AddMedl(true, rec);
    EXPECT_NE(rec, 0);
    return rec;
  }
  struct E {
    int slot;
    std::int32_t prec;
    const char* last;
  };
  static std::int32_t Competition(const char* date, std::initializer_list<E> entries, int teams = 0,
                                  bool emptyTeamRecord = false) {
    InitAnmRec();
    Buf::AnmRec.tDatum = date;
    Buf::AnmRec.Tvl = std::string("Tävling ") + date;
    for (const E& e : entries) {
      persanmRec& p = Buf::AnmRec.persAnm[e.slot];
      p.prec = static_cast<std::int16_t>(e.prec);
      p.lastname = e.last;
      p.firstname = "Nr";
      p.klass = "H21";
    }
    InitLagRec();
    if (teams > 0) {
      Buf::LagRec.L[1].count = static_cast<std::int16_t>(teams);
      Buf::LagRec.L[1].text = "Stafett";
      SumLagTotals();
    }
    std::int32_t rec = 0;
    AddAnm(true, rec);
    EXPECT_TRUE(IsamSucceeded);
    if (emptyTeamRecord) {  // a team record whose totals count no team
      InitLagRec();
      std::int32_t lag = 0;
      PutLag(true, lag);
      Buf::AnmRec.laganm = lag;
      PutAnm(rec);
    }
    return rec;
  }
  // The live members' last names by record number.
  std::map<std::int32_t, std::string> Members() const {
    std::map<std::int32_t, std::string> out;
    for (const auto& [rec, bytes] : Check(MedlStem()).records) {
      MedlRec m;
      std::memcpy(&m, bytes.data(), sizeof m);
      out[rec] = m.lastname.str();
    }
    return out;
  }
  std::string MedlStem() const { return "Medl" + IntToStrZ(club_, 2); }
  std::string AnmStem() const { return "Anm03" + IntToStrZ(club_, 2); }
  bool TempLeft() const { return !QDir(QString::fromStdString(folder_)).entryList({"filetmp*"}, QDir::Files).isEmpty(); }

  std::int32_t club_ = 0;
  std::map<std::string, std::int32_t> members_;
  std::int32_t withEntries_ = 0, withTeams_ = 0, emptyTeams_ = 0;
};

TEST_F(RebuildTest, RenumbersMembersAndCompetitionsAndEntriesFollowTheirMembers) {
  RebuildIndexes(nullptr);
  EXPECT_FALSE(TempLeft());
  const auto members = Members();
  ASSERT_EQ(members.size(), 3u);
  std::vector<std::string> names;
  for (std::int32_t rec = 1; rec <= 3; ++rec) names.push_back(members.at(rec));
  EXPECT_EQ(names, (std::vector<std::string>{"Berg", "Dahl", "Ek"}));
  const FileSetReport medl = Check(MedlStem());
  EXPECT_TRUE(medl.ok()) << medl.Text();
  EXPECT_EQ(medl.keys[1].items.size(), 3u);

  // The club's counts are made anew, fees and names stay; the season's
  // counters are kept.
  EXPECT_EQ(+Buf::InfoRec.Category[1].Count, 1);
  EXPECT_DOUBLE_EQ(+Buf::InfoRec.Category[1].sumavg, 250);
  EXPECT_EQ(+Buf::InfoRec.Category[2].Count, 2);
  EXPECT_DOUBLE_EQ(+Buf::InfoRec.Category[2].medlavg, 100);
  EXPECT_EQ(+Buf::InfoRec.CategoryAnm[3][1].AnmCount, 17);
  EXPECT_TRUE(AnmOpen);
  EXPECT_EQ(+Buf::InfoRec.anmval, 3);

  const FileSetReport anm = Check(AnmStem());
  EXPECT_TRUE(anm.ok()) << anm.Text();
  ASSERT_EQ(anm.records.size(), 3u);
  AnmRec first;
  std::memcpy(&first, anm.records.at(1).data(), sizeof first);
  EXPECT_EQ(first.tDatum.str(), "27-02-10");
  EXPECT_EQ(+first.iLnr, 1);
  EXPECT_EQ(+first.persAnm[1].prec, 1);  // Berg: 2 -> 1
  EXPECT_EQ(+first.persAnm[7].prec, 3);  // Ek: 5 -> 3
  AnmRec teams, empty;
  std::memcpy(&teams, anm.records.at(2).data(), sizeof teams);
  std::memcpy(&empty, anm.records.at(3).data(), sizeof empty);
  EXPECT_GT(+teams.laganm, 0);
  EXPECT_EQ(+empty.laganm, 0);
  // The team record without teams is gone; the one with teams is kept.
  const FileSetReport lag = Check("Lag03" + IntToStrZ(club_, 2));
  EXPECT_EQ(lag.records.size(), 1u);
  EXPECT_EQ(lag.records.count(+teams.laganm), 1u);
}

TEST_F(RebuildTest, WithoutAnOpenClubNothingChanges) {
  const FileSetReport before = Check(MedlStem());
  CloseMedlFiles();
  CurrentClub = 0;
  RebuildIndexes(nullptr);
  EXPECT_EQ(MyMsg.str(), W("Kan ej bygga ytterligare index om inte \"TzBas\" vald!"));
  EXPECT_EQ(Check(MedlStem()).records, before.records);
}

TEST_F(RebuildTest, ALeftoverTemporarySetStopsTheRebuild) {
  MakeSet("filetmp", 1125, 30);
  const FileSetReport before = Check(MedlStem());
  script_.boxWithText("filetmp", platform::kIdOk);
  RebuildIndexes(nullptr);
  script_.finish();
  EXPECT_EQ(Check(MedlStem()).records, before.records);
  EXPECT_TRUE(MedlOpen);
}

TEST_F(RebuildTest, ASetThatDoesNotOpenIsLeftAndTheOthersAreRebuilt) {
  Stop();
  const QString ix = QString::fromStdString(platform::FindFileName(SetPath(AnmStem()) + ".ix"));
  QFile f(ix);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.resize(7);  // a damaged index: the set no longer opens
  f.close();
  ASSERT_TRUE(OpenClub(club_, 0));
  script_.boxWithText(AnmStem().c_str(), platform::kIdOk);
  RebuildIndexes(nullptr);
  script_.finish();
  EXPECT_EQ(Members().size(), 3u);
  EXPECT_EQ(Members().begin()->first, 1);
  EXPECT_EQ(QFileInfo(ix).size(), 7);
  EXPECT_FALSE(TempLeft());
}

// A failure at any step leaves each set either rebuilt whole or as it was,
// never a set without its records, and never a member lost.
TEST_F(RebuildTest, AFailureAnywhereLeavesEachSetWholeOrAsItWas) {
  const auto membersBefore = Members();
  std::set<std::string> names;
  for (const auto& [rec, name] : membersBefore) names.insert(name);
  using Op = FaultFiles::Op;
  int failures = 0;
  for (Op op : {Op::Open, Op::Create, Op::Read, Op::Write, Op::Flush, Op::Rename, Op::Delete, Op::Truncate}) {
    for (int nth = 1; nth <= 40; nth += 3) {
      SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(op) << " call " << nth);
      const bool asked = WithFault(op, nth, [] { RebuildIndexes(nullptr); });
      if (asked) ++failures;
      Stop();
      // A temporary set stays only when it could not be deleted after a
      // complete rebuild (said in a notice; the next rebuild asks for it to
      // be moved): the sets below are whole all the same.
      const bool tempLeft = TempLeft();
      if (tempLeft) {
        EXPECT_TRUE(asked);
      }
      for (const std::string& stem : {MedlStem(), AnmStem()}) {
        const FileSetReport r = Check(stem);
        EXPECT_TRUE(r.ok()) << stem << ": " << r.Text();
      }
      std::set<std::string> now;
      for (const auto& [rec, name] : Members()) now.insert(name);
      EXPECT_EQ(now, names);
      EXPECT_EQ(Check(AnmStem()).records.size(), 3u);
      if (tempLeft) EDeleteFileBlock(SetPath("filetmp"));
      ASSERT_TRUE(OpenClub(club_));
    }
  }
  EXPECT_GT(failures, 10);
}

// A crash or power loss at any write or flush of a rebuild leaves every
// member and competition whole: in its own set (as it was or rebuilt), or,
// while the set is being rebuilt, in the temporary copy, with the new set
// then empty. Only while the three files are being renamed is a set spread
// over both names.
TEST_F(RebuildTest, ACrashAnywhereLeavesEachSetWholeHereOrInTheCopy) {
  const std::string lag = "Lag03" + IntToStrZ(club_, 2);
  std::vector<std::string> names;
  for (const std::string& stem : {MedlStem(), AnmStem(), lag, std::string("filetmp"), std::string(kClubFileStem)})
    for (const char* ext : {".DAT", ".IX", ".DIA"}) names.push_back(SetPath(stem) + ext);
  const auto identities = [](const FileSetReport& r) {
    std::multiset<std::string> out;
    for (const auto& [rec, bytes] : r.records) {
      if (r.recLen == static_cast<std::int32_t>(sizeof(MedlRec))) {
        MedlRec m;
        std::memcpy(&m, bytes.data(), sizeof m);
        out.insert(m.lastname.str());
      } else {
        AnmRec a;
        std::memcpy(&a, bytes.data(), sizeof a);
        out.insert(a.tDatum.str());
      }
    }
    return out;
  };
  // The set's records after the engine has opened it (and replayed its
  // journal); none when it does not open or does not check.
  const auto content = [&](const std::string& stem) -> std::optional<FileSetReport> {
    TFileBlockHandle h;
    EOpenFileBlock(h, SetPath(stem));
    if (!IsamSucceeded) return std::nullopt;
    ECloseFileBlock(h);
    FileSetReport r = Check(stem);
    if (!r.ok()) return std::nullopt;
    return r;
  };
  const auto present = [&](const std::string& stem) {
    int n = 0;
    for (const char* ext : {".DAT", ".IX", ".DIA"}) n += QFile::exists(QString::fromStdString(SetPath(stem) + ext));
    return n;
  };
  struct Set {
    std::string stem;
    std::int32_t recLen;
    std::multiset<std::string> records;
  };
  std::vector<Set> sets{{MedlStem(), static_cast<std::int32_t>(sizeof(MedlRec)), {}},
                        {AnmStem(), static_cast<std::int32_t>(sizeof(AnmRec)), {}}};
  for (Set& set : sets) set.records = identities(Check(set.stem));

  const FaultFiles::Image start = FaultFiles::Snapshot(names);
  FaultFiles recorder;
  recorder.SetSkipSync(true);
  recorder.Install();
  recorder.StartRecording();
  RebuildIndexes(nullptr);
  recorder.StopRecording();
  Stop();
  recorder.Uninstall();
  ASSERT_FALSE(TempLeft());
  ASSERT_TRUE(EInitIsam());  // to open the sets as the program would after the crash

  int tried = 0, spread = 0;
  for (std::size_t at = 0; at <= recorder.Events().size(); ++at) {
    const std::vector<FaultFiles::Image> images{
        recorder.CrashImage(start, at, false), recorder.PowerLossImage(start, at, FaultFiles::Unflushed::None),
        recorder.PowerLossImage(start, at, FaultFiles::Unflushed::All),
        recorder.PowerLossImage(start, at, FaultFiles::Unflushed::Sectors, static_cast<std::uint32_t>(at))};
    for (const FaultFiles::Image& image : images) {
      FaultFiles::Restore(image, names);
      const int tempFiles = present("filetmp");
      const std::optional<FileSetReport> temp = tempFiles == 3 ? content("filetmp") : std::nullopt;
      for (const Set& set : sets) {
        SCOPED_TRACE(testing::Message() << set.stem << ", crash at " << at << " of " << recorder.Events().size());
        const bool copyWhole = temp && temp->recLen == set.recLen && identities(*temp) == set.records;
        const std::optional<FileSetReport> own = present(set.stem) == 3 ? content(set.stem) : std::nullopt;
        ++tried;
        if (own) {
          const auto got = identities(*own);
          EXPECT_TRUE(got == set.records || (got.empty() && copyWhole));
        } else if (!copyWhole) {
          // Only a rename in progress spreads the set over both names.
          EXPECT_TRUE(tempFiles > 0 && tempFiles < 3 && present(set.stem) > 0);
          ++spread;
        }
      }
    }
  }
  EXPECT_LT(spread, tried / 4);
  std::cout << "crash points " << recorder.Events().size() << ", images " << tried << ", spread " << spread
            << "\n";
}

}  // namespace
