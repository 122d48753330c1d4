// The member file: the key, reading, adding, rewriting and deleting members
// with the fee-category counts, the member filter, and the recreation of an
// empty member file.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ClubFolderFixture.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "recordfiles/BTBase.h"
#include "clubdata/QXMiscCategories.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "runtime/ESmall.h"
#include "runtime/GloDefs.h"
#include "support/FaultFiles.h"

namespace {

struct Member {
  std::string lastname, firstname, adress, persnr, avgkod = "ZZ";
};

// Stores a member through the data layer; its record number (0: refused).
std::int32_t Add(const Member& m) {
  InitMedlRec();
  Buf::MedlRec.lastname = W(m.lastname);
  Buf::MedlRec.firstname = W(m.firstname);
  Buf::MedlRec.adress = W(m.adress);
  Buf::MedlRec.persnr = m.persnr;
  Buf::MedlRec.avgkod = m.avgkod;
  std::int32_t rec = 0;
  AddMedl(true, rec);
  return rec;
}

// A member key from its parts (Windows-1252), as MakeMedlKey pads them.
std::string Key(const std::string& last, const std::string& first, const std::string& adress,
                const std::string& year) {
  return PadRight(last, 18) + PadRight(first, 5) + PadRight(adress, 5) + PadRight(year, 2);
}

// The index walked in key order: (key, record number) of every entry.
std::vector<std::pair<std::string, std::int32_t>> IndexEntries() {
  std::vector<std::pair<std::string, std::int32_t>> out;
  EClearKey(MedlFile, 1);
  IsamKeyStr key;
  std::int32_t rec = 0;
  for (ENextKey(MedlFile, 1, rec, key); IsamSucceeded; ENextKey(MedlFile, 1, rec, key))
    out.emplace_back(key.str(), rec);
  return out;
}

// The members a walk with GetMedl lists, as record numbers in order.
std::vector<std::int32_t> Walk() {
  std::vector<std::int32_t> recs;
  std::int32_t rec = 0;
  bool ok = false, eof = false;
  GetMedl(ClearRtn, "", rec, ok, eof);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(eof);
  for (int guard = 0; guard < 5000; ++guard) {
    GetMedl(NextRtn, "", rec, ok, eof);
    if (eof) break;
    if (ok) recs.push_back(rec);
  }
  return recs;
}

// Every key of the index names a live record whose SortOrdn is that key,
// and every live record has exactly one key.
void ExpectIndexMatchesRecords() {
  const auto entries = IndexEntries();
  EXPECT_EQ(static_cast<std::int32_t>(entries.size()), EUsedRecs(MedlFile));
  for (const auto& [key, rec] : entries) {
    MedlRec raw;
    EGetRec(MedlFile, rec, raw);
    ASSERT_TRUE(IsamSucceeded) << rec;
    EXPECT_EQ(+raw.DataStatus, 0) << rec;
    EXPECT_EQ(raw.SortOrdn.str(), key) << rec;
  }
}

std::int16_t CategoryCount(const std::string& code) {
  for (int i = 1; i <= 5; ++i)
    if (Buf::InfoRec.Category[i].Name == code) return Buf::InfoRec.Category[i].Count;
  return 0;
}

class MemberFileTest : public ClubFolderTest {
 protected:
  void SetUp() override {
    ClubFolderTest::SetUp();
    club_ = StartTestClub();
    MyMsg = "";
  }
  std::int32_t club_ = 0;
};

}  // namespace

// ---------------------------------------------------------------- the key

TEST(MakeMedlKey, BuildsTheKeyAndRewritesTheNamesInNameCase) {
  struct Case {
    const char* last;
    const char* first;
    const char* adress;
    const char* persnr;
    const char* key;  // UTF-8, 30 characters
    const char* properLast;
    const char* properFirst;
  } cases[] = {
      {"ANDERSSON", "karl-erik", "storgatan 5", "650101-1234", "Andersson         Karl-Storg65", "Andersson",
       "Karl-Erik"},
      // Only the first 18 of a long surname; an empty first name is blanks.
      {"von rosenschöld-hagström", "", "", "9", "Von Rosenschöld-Ha          9 ", "Von Rosenschöld-Hagström",
       ""},
      {"öberg", "åsa", "ÄNGSVÄGEN", "", "Öberg             Åsa  Ängsv  ", "Öberg", "Åsa"},
      // The apostrophe starts no word; persnr is used as typed.
      {"o'neil", "MAJ BRITT", "", "x1", "O'neil            Maj B     x1", "O'neil", "Maj Britt"},
  };
  for (const Case& c : cases) {
    MedlRec r;
    InitMedlRec(r);
    r.lastname = W(c.last);
    r.firstname = W(c.first);
    r.adress = W(c.adress);
    r.persnr = W(c.persnr);
    const std::string key = MakeMedlKey(r);
    EXPECT_EQ(key.size(), kMedlKeyLen) << c.last;
    EXPECT_EQ(key, W(c.key)) << c.last;
    EXPECT_EQ(r.lastname.str(), W(c.properLast));
    EXPECT_EQ(r.firstname.str(), W(c.properFirst));
    EXPECT_EQ(r.persnr.str(), W(c.persnr));
  }
}

// ---------------------------------------------------------------- add, walk

TEST_F(MemberFileTest, AddsMembersWalksThemInTheEnginesKeyOrderAndCountsThem) {
  const std::vector<Member> members = {
      {"Öberg", "Åsa", "Ringvägen 1", "70", "I"},  {"berg", "anna", "Ekvägen 3", "80", "I"},
      {"Berg", "Anna", "Ekvägen 3", "80", "F"},    // same key as the member before
      {"Zetterlund", "Bo", "", "55", "ZZ"},         {"Åkesson", "Eva", "Torget", "01", "I"},
      {"Andersson", "Karl", "Björkvägen", "65", "F"},
  };
  std::vector<std::int32_t> recs;
  for (const Member& m : members) {
    recs.push_back(Add(m));
    ASSERT_TRUE(IsamSucceeded) << m.lastname;
    EXPECT_EQ(+Buf::MedlRec.iLnr, recs.back());
    EXPECT_EQ(MedlPos.RecNo, recs.back());
  }
  EXPECT_EQ(EUsedRecs(MedlFile), 6);
  ExpectIndexMatchesRecords();

  // The walk lists all six, both members of the shared key among them, in
  // the order the engine keeps its keys.
  const auto walked = Walk();
  ASSERT_EQ(walked.size(), 6u);
  std::vector<std::string> keys;
  for (std::int32_t rec : walked) {
    std::int32_t r = rec;
    bool ok = false, eof = false;
    GetMedl(RcRtn, "", r, ok, eof);
    ASSERT_TRUE(ok);
    keys.push_back(Buf::MedlRec.SortOrdn.str());
  }
  for (std::size_t i = 1; i < keys.size(); ++i)
    EXPECT_LE(CheckerCompareKeys(keys[i - 1], keys[i]), 0) << keys[i - 1] << " / " << keys[i];
  EXPECT_EQ(keys.front().substr(0, 9), "Andersson");
  EXPECT_EQ(keys.back().substr(0, 1), W("Ö"));  // Å Ä Ö after Z, Ö last

  EXPECT_EQ(CategoryCount("I"), 3);
  EXPECT_EQ(CategoryCount("F"), 2);
  EXPECT_EQ(CategoryCount("ZZ"), 1);
  EXPECT_EQ(+Buf::InfoRec.Category[0].Count, 6);

  // Found again by its exact key.
  std::int32_t rec = 0;
  bool ok = false, eof = false;
  GetMedl(FindRtn, Key("Zetterlund", "Bo", "", "55"), rec, ok, eof);
  EXPECT_TRUE(ok);
  EXPECT_EQ(rec, recs[3]);
  GetMedl(FindRtn, "Nobody", rec, ok, eof);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(eof);

  // An independent reader accepts the file with the same keys.
  Stop();
  const FileSetReport report = Check("Medl01");
  EXPECT_TRUE(report.ok()) << report.Text();
  ASSERT_EQ(report.keys.size(), 2u);
  EXPECT_EQ(report.keys[1].items.size(), 6u);
}

TEST_F(MemberFileTest, TheLimitRefusesTheMemberAfterThe1600th) {
  FaultFiles fast;  // no flushes to the disk: the limit is what is tested
  fast.SetSkipSync(true);
  fast.Install();
  for (int i = 1; i < kMaxMedl; ++i) ASSERT_GT(Add({"Medlem", IntToStrZ(i, 5), "", "70"}), 0) << i;
  EXPECT_GT(Add({"Sist", "In", "", "70"}), 0);  // the 1600th
  EXPECT_EQ(EUsedRecs(MedlFile), kMaxMedl);

  MyMsg = "";
  const std::int32_t refused = Add({"En", "Till", "", "70"});
  EXPECT_EQ(refused, 0);
  EXPECT_FALSE(IsamSucceeded);
  EXPECT_EQ(MedlPos.RecNo, 0);
  EXPECT_EQ(MyMsg.str(), W("Maxantalet [1600] uppnått. Kan ej addera!"));
  EXPECT_EQ(EUsedRecs(MedlFile), kMaxMedl);
  EXPECT_EQ(+Buf::InfoRec.Category[0].Count, kMaxMedl);

  // A change of a member is never refused.
  std::int32_t rec = 5;
  DeleteMedl(RcRtn, "", rec, false);
  ASSERT_TRUE(IsamSucceeded);
  Buf::MedlRec.tfn = "123";
  AddMedl(false, rec);
  EXPECT_TRUE(IsamSucceeded);
  EXPECT_EQ(Walk().size(), static_cast<std::size_t>(kMaxMedl));
}

TEST_F(MemberFileTest, AFailedEngineCallInsideAnAddLeavesNoTrace) {
  Add({"Berg", "Anna", "", "80"});
  ASSERT_TRUE(IsamSucceeded);
  // Fail each write of an add in turn, until an add needs no more writes
  // than the ones tried.
  FaultFiles faults;
  faults.Install();
  bool sawFailure = false;
  for (int nth = 1; nth <= 24; ++nth) {
    const std::int32_t usedBefore = EUsedRecs(MedlFile);
    const std::int16_t countBefore = Buf::InfoRec.Category[0].Count;
    faults.ClearFaults();
    faults.FailNth(FaultFiles::Op::Write, nth, 28 /* no space left */);
    const std::int32_t rec = Add({"Lund", "Dan " + std::to_string(nth), "", "90"});
    const bool stored = IsamSucceeded;
    faults.ClearFaults();
    if (stored) {
      EXPECT_GT(rec, 0);
      EXPECT_EQ(EUsedRecs(MedlFile), usedBefore + 1);
      EXPECT_EQ(+Buf::InfoRec.Category[0].Count, countBefore + 1);
    } else {
      sawFailure = true;
      EXPECT_EQ(rec, 0) << "write " << nth;
      EXPECT_EQ(MedlPos.RecNo, 0);
      EXPECT_EQ(EUsedRecs(MedlFile), usedBefore) << "write " << nth;
      EXPECT_EQ(+Buf::InfoRec.Category[0].Count, countBefore) << "write " << nth;
    }
    ExpectIndexMatchesRecords();
  }
  EXPECT_TRUE(sawFailure);
  faults.Uninstall();
  // The files are whole: every member listed is a stored one.
  for (std::int32_t rec : Walk()) EXPECT_GT(rec, 0);
}

// ---------------------------------------------------------------- reading

TEST_F(MemberFileTest, KeysNamingNoRecordAreSkippedAndEndNoWalk) {
  const std::int32_t a = Add({"Andersson", "Karl", "", "65"});
  const std::int32_t z = Add({"Zetterlund", "Bo", "", "55"});
  const std::int32_t gone = Add({"Mellin", "Ulf", "", "60"});
  DeleteMedl(RcRtn, "", gone, true);
  ASSERT_TRUE(IsamSucceeded);
  // Stray index entries, as left by files from different times: one names
  // no record, one lies beyond the file, one names the freed slot.
  EAddKey(MedlFile, 1, 0, "B  stray zero");
  EAddKey(MedlFile, 1, 999, "C  stray beyond");
  EAddKey(MedlFile, 1, gone, "D  stray freed");
  ASSERT_TRUE(IsamSucceeded);
  EXPECT_EQ(Walk(), (std::vector<std::int32_t>{a, z}));

  struct Case {
    std::int32_t rec;
    bool eof;
  } direct[] = {{0, true}, {-3, true}, {999, true}, {gone, false}};
  for (const Case& c : direct) {
    InitMedlRec();
    Buf::MedlRec.lastname = "Kept";
    std::int32_t rec = c.rec;
    bool ok = true, eof = !c.eof;
    GetMedl(RcRtn, "", rec, ok, eof);
    EXPECT_FALSE(ok) << c.rec;
    EXPECT_EQ(eof, c.eof) << c.rec;
    EXPECT_EQ(MedlPos.RecNo, 0) << c.rec;
  }
}

TEST_F(MemberFileTest, AReadErrorNeverPassesTheBufferOffAsTheMemberAskedFor) {
  const std::int32_t a = Add({"Andersson", "Karl", "", "65"});
  const std::int32_t b = Add({"Berg", "Anna", "", "80"});
  std::int32_t rec = a;
  bool ok = false, eof = false;
  GetMedl(RcRtn, "", rec, ok, eof);
  ASSERT_TRUE(ok);
  // The record must come from the file, not from the engine's read cache.
  IsamSetReadCache(false);
  FaultFiles faults;
  faults.Install();
  faults.FailNth(FaultFiles::Op::Read, 1, 5 /* I/O error */);
  rec = b;
  GetMedl(RcRtn, "", rec, ok, eof);
  faults.Uninstall();
  IsamSetReadCache(true);
  ASSERT_GT(faults.Calls(FaultFiles::Op::Read), 0);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(IsamSucceeded);
  EXPECT_EQ(MedlPos.RecNo, a);
  EXPECT_EQ(Buf::MedlRec.lastname.str(), "Andersson");
}

// ---------------------------------------------------------------- rewriting

TEST_F(MemberFileTest, ChangeProtocolRekeysTheMember) {
  const std::int32_t rec = Add({"Berg", "Anna", "", "80", "I"});
  DeleteMedl(RcRtn, "", rec, false);  // read, unkey, uncount
  ASSERT_TRUE(IsamSucceeded);
  EXPECT_TRUE(IndexEntries().empty());
  EXPECT_EQ(CategoryCount("I"), 0);
  Buf::MedlRec.lastname = "sandberg";
  Buf::MedlRec.avgkod = "F";
  std::int32_t same = rec;
  AddMedl(false, same);
  ASSERT_TRUE(IsamSucceeded);
  EXPECT_EQ(same, rec);
  EXPECT_EQ(CategoryCount("F"), 1);
  const auto entries = IndexEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].first.substr(0, 8), "Sandberg");
  ExpectIndexMatchesRecords();
}

TEST_F(MemberFileTest, PutMedlMovesTheIndexEntryWhenTheKeyChanges) {
  // A converted member keeps its key as stored, in another form than the
  // one made now (here: upper case).
  const std::int32_t rec = Add({"Berg", "Anna", "", "80"});
  MedlRec raw;
  EGetRec(MedlFile, rec, raw);
  const std::string oldKey = "BERG              ANNA       80";
  EDeleteKey(MedlFile, 1, rec, raw.SortOrdn.view());
  raw.SortOrdn = oldKey;
  EPutRec(MedlFile, rec, raw);
  EAddKey(MedlFile, 1, rec, oldKey);
  ASSERT_TRUE(IsamSucceeded);

  // Renumbering rewrites the member: record and index now agree.
  std::int32_t r = rec;
  bool ok = false, eof = false;
  GetMedl(RcRtn, "", r, ok, eof);
  Buf::MedlRec.Lnr = "7";
  PutMedl(rec);
  ASSERT_TRUE(IsamSucceeded);
  ExpectIndexMatchesRecords();
  EXPECT_EQ(Walk(), std::vector<std::int32_t>{rec});

  // A key that stays the same is not touched; deleting leaves no key.
  Buf::MedlRec.Lnr = "8";
  PutMedl(rec);
  ASSERT_TRUE(IsamSucceeded);
  ExpectIndexMatchesRecords();
  DeleteMedl(RcRtn, "", rec, true);
  EXPECT_TRUE(IsamSucceeded);
  EXPECT_TRUE(IndexEntries().empty());

  PutMedl(rec);  // a freed slot is not written back to life
  EXPECT_FALSE(IsamSucceeded);
  EXPECT_EQ(EUsedRecs(MedlFile), 0);
}

// ---------------------------------------------------------------- deleting

TEST_F(MemberFileTest, DeleteRemovesKeyRecordAndCountAndReusesTheNumber) {
  const std::int32_t a = Add({"Andersson", "Karl", "", "65", "I"});
  const std::int32_t b = Add({"Berg", "Anna", "", "80", "I"});
  MyMsg = "";
  DeleteMedl(FindRtn, Key("Berg", "Anna", "", "80"), 0, true);
  ASSERT_TRUE(IsamSucceeded);
  EXPECT_EQ(MyMsg.str(), "Medlemmen \"" + Key("Berg", "Anna", "", "80") + "\", raderad...");
  EXPECT_EQ(CategoryCount("I"), 1);
  EXPECT_EQ(Walk(), std::vector<std::int32_t>{a});
  EXPECT_EQ(Add({"Lund", "Dan", "", "90"}), b);  // the freed number again
  ExpectIndexMatchesRecords();
}

TEST_F(MemberFileTest, AFailedDeleteChangesNothingAndSaysNothing) {
  const std::int32_t a = Add({"Andersson", "Karl", "", "65", "I"});
  const std::int32_t gone = Add({"Berg", "Anna", "", "80", "I"});
  DeleteMedl(RcRtn, "", gone, true);
  ASSERT_TRUE(IsamSucceeded);
  struct Case {
    FixtRtnTypes mode;
    const char* key;
    std::int32_t rec;
  } cases[] = {
      {FindRtn, "Nobody", 0}, {RcRtn, "", 0}, {RcRtn, "", -1}, {RcRtn, "", 999}, {RcRtn, "", gone},
  };
  for (const Case& c : cases) {
    MyMsg = "";
    DeleteMedl(c.mode, c.key, c.rec, true);
    EXPECT_FALSE(IsamSucceeded) << c.key << c.rec;
    EXPECT_TRUE(MyMsg.empty()) << c.rec;
    EXPECT_EQ(CategoryCount("I"), 1) << c.rec;
    EXPECT_EQ(Walk(), std::vector<std::int32_t>{a}) << c.rec;
  }

  // A delete whose engine calls fail leaves the member whole: listed,
  // keyed, counted and stored, and the message line says nothing.
  FaultFiles faults;
  faults.Install();
  bool sawFailure = false;
  for (int nth = 1; nth < 40 && !sawFailure; ++nth) {
    std::int32_t rec = Add({"Lund", "Dan", "", "90", "I"});
    ASSERT_GT(rec, 0);
    const std::int16_t count = CategoryCount("I");
    MyMsg = "";
    faults.FailNth(FaultFiles::Op::Write, nth, 28);
    DeleteMedl(RcRtn, "", rec, true);
    const bool deleted = IsamSucceeded;
    faults.ClearFaults();
    if (!deleted) {
      sawFailure = true;
      EXPECT_TRUE(MyMsg.empty());
      EXPECT_EQ(CategoryCount("I"), count);
      std::int32_t r = rec;
      bool ok = false, eof = false;
      GetMedl(RcRtn, "", r, ok, eof);
      EXPECT_TRUE(ok) << "write " << nth;
    } else {
      EXPECT_EQ(CategoryCount("I"), count - 1);
    }
    ExpectIndexMatchesRecords();
  }
  faults.Uninstall();
  EXPECT_TRUE(sawFailure);
}

// ---------------------------------------------------------------- filter

TEST(MedlPassesFilter, CriteriaInTheirOrder) {
  struct Case {
    const char* avgkod;
    const char* aktiv;
    const char* funkt;
    const char* persnr;
    bool catFilter, activeFilter, funktFilter;
    const char* persfilter;
    bool passes;
  } cases[] = {
      {"I", "", "", "", false, false, false, "", false},  // nothing switched on
      {"I", "", "", "", true, false, false, "", true},
      {"F", "", "", "", true, false, false, "", false},   // only category I is ticked
      {"ZZ", "H21", "", "", false, true, false, "", true},
      {"ZZ", "", "", "", false, true, false, "", false},
      {"ZZ", "", "ordf", "", false, false, true, "", true},
      {"ZZ", "", "", "550101", false, false, false, "<60", true},
      {"ZZ", "", "", "650101", false, false, false, "<60", false},
      {"ZZ", "", "", "650101", false, false, false, ">60", true},
      {"ZZ", "", "", "600101", false, false, false, "60", true},
      {"ZZ", "", "", "600101", false, false, false, "=60", true},
      {"ZZ", "", "", "610101", false, false, false, "=60", false},
      {"ZZ", "", "", "x60101", false, false, false, ">00", false},  // no birth year
      {"ZZ", "", "", "", false, false, false, ">00", false},
  };
  for (const Case& c : cases) {
    InfoRec info;
    InitInfoRec(info);
    info.Category[1].Name = "I";
    info.Category[1].filter = c.catFilter;
    info.Category[2].Name = "F";
    info.xfilter[1] = c.activeFilter;
    info.xfilter[2] = c.funktFilter;
    info.persfilter = c.persfilter;
    MedlRec m;
    InitMedlRec(m);
    m.avgkod = c.avgkod;
    m.aktiv = c.aktiv;
    m.funkt = c.funkt;
    m.persnr = c.persnr;
    EXPECT_EQ(MedlPassesFilter(info, m, true), c.passes)
        << c.avgkod << "/" << c.aktiv << "/" << c.funkt << "/" << c.persnr << "/" << c.persfilter;
    EXPECT_TRUE(MedlPassesFilter(info, m, false));
  }
}

// ---------------------------------------------------------------- new file

TEST_F(MemberFileTest, NewMedlFilesEmptiesTheFileAfterYesAndKeepsThisRunsClubRecord) {
  Add({"Andersson", "Karl", "", "65", "I"});
  Add({"Berg", "Anna", "", "80", "F"});
  ASSERT_TRUE(ChooseSeason(3));
  // Chosen in this run only: must survive, and be what the club file keeps.
  Buf::InfoRec.xfilter[1] = 1;

  script_.box(101, platform::kIdNo);
  NewMedlFiles(nullptr);
  script_.finish();
  EXPECT_EQ(EUsedRecs(MedlFile), 2);

  script_.box(101, platform::kIdYes);
  NewMedlFiles(nullptr);
  script_.finish();
  EXPECT_TRUE(MedlOpen);
  EXPECT_EQ(EUsedRecs(MedlFile), 0);
  EXPECT_TRUE(Walk().empty());
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(+Buf::InfoRec.Category[i].Count, 0) << i;
  EXPECT_EQ(+Buf::InfoRec.anmval, 3);
  EXPECT_TRUE(AnmOpen);
  EXPECT_EQ(MedlPos.RecNo, 0);

  // The stored club record is the one in memory.
  InfoRec stored;
  EOpenFileBlock(InfoFile, ClubFileName());
  EGetRec(InfoFile, club_, stored);
  ECloseFileBlock(InfoFile);
  EXPECT_EQ(+stored.anmval, 3);
  EXPECT_EQ(stored.xfilter[1], 1);
  EXPECT_EQ(+stored.Category[0].Count, 0);

  // Nothing to delete: no question.
  NewMedlFiles(nullptr);
  EXPECT_TRUE(script_.boxes().size() == 2u);
  // The new file takes members again.
  EXPECT_EQ(Add({"Lund", "Dan", "", "90"}), 1);
}

TEST_F(MemberFileTest, NewMedlFilesThatCannotCreateTheFileSaysSoAndClosesIt) {
  Add({"Andersson", "Karl", "", "65"});
  FaultFiles faults;
  faults.Install();
  faults.FailNth(FaultFiles::Op::Create, 1, 13 /* permission denied */);
  script_.box(101, platform::kIdYes).box(201, platform::kIdOk);
  NewMedlFiles(nullptr);
  faults.Uninstall();
  script_.finish();
  EXPECT_FALSE(MedlOpen);
  EXPECT_FALSE(AnmOpen);
}

// ---------------------------------------------------------------- damage and cost

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// A member file that lost records at its end, or whose journal cannot be
// read, is named in a box and not opened; nothing is written to its files.
TEST_F(MemberFileTest, ADamagedMemberFileIsNamedAndLeftAsItIs) {
  for (int i = 0; i < 25; ++i) Add({"Berg", "Nr " + std::to_string(i), "", "80"});
  ASSERT_TRUE(IsamSucceeded);
  ASSERT_TRUE(CloseMedlFiles());
  const std::string dat = SetPath("Medl01") + ".DAT", ix = SetPath("Medl01") + ".IX",
                    dia = SetPath("Medl01") + ".DIA";
  const std::string whole = ReadFile(dat), index = ReadFile(ix), journal = ReadFile(dia);

  WriteFile(dat, whole.substr(0, whole.size() - 20 * sizeof(MedlRec)));
  script_.boxWithText("Filen \"Medl01.DAT\" är skadad", platform::kIdOk);
  OpenMedlFiles();
  script_.finish();
  EXPECT_FALSE(MedlOpen);
  EXPECT_EQ(ReadFile(dat).size(), whole.size() - 20 * sizeof(MedlRec)) << "nothing is written to it";
  EXPECT_EQ(ReadFile(ix), index);

  WriteFile(dat, whole);
  const std::string unreadable = std::string("\0\x3F\0\x01\0", 5) + std::string(60, '\0');
  WriteFile(dia, unreadable);
  script_.boxWithText("Filen \"Medl01.DIA\" är skadad och kan ej läsas; filerna \"Medl01.DAT\" och "
                      "\"Medl01.IX\" är orörda.",
                      platform::kIdOk);
  OpenMedlFiles();
  script_.finish();
  EXPECT_FALSE(MedlOpen);
  EXPECT_EQ(ReadFile(dat), whole);
  EXPECT_EQ(ReadFile(ix), index);
  EXPECT_EQ(ReadFile(dia), unreadable);

  WriteFile(dia, journal);
  OpenMedlFiles();
  EXPECT_TRUE(MedlOpen);
  EXPECT_EQ(Walk().size(), 25u);
}

// A member add stores its record and its key in one change: the journal's
// records and their first tag, the data file, the index file and the reset,
// one flush each, and only the data file grows.
TEST_F(MemberFileTest, AMemberAddFlushesFiveTimesAndGrowsOnlyTheDataFile) {
  for (int i = 0; i < 5; ++i) Add({"Ek", "Nr " + std::to_string(i), "", "70"});
  const std::vector<std::string> names{SetPath("Medl01") + ".DAT", SetPath("Medl01") + ".IX",
                                       SetPath("Medl01") + ".DIA"};
  ASSERT_TRUE(CloseMedlFiles());
  FaultFiles files;
  files.Install();
  OpenMedlFiles();
  ASSERT_TRUE(MedlOpen);
  files.StartRecording();
  for (int i = 0; i < 10; ++i) {
    const FaultFiles::Image now = FaultFiles::Snapshot(names);
    const std::size_t from = files.Events().size();
    ASSERT_GT(Add({"Lind", "Nr " + std::to_string(i), "", "75"}), 0);
    const FaultFiles::FlushCount count = files.CountFlushes(now, from, files.Events().size());
    EXPECT_EQ(count.flushes, 5) << i;
    EXPECT_EQ(count.growing, 1) << i;
  }
  files.Uninstall();
  ExpectIndexMatchesRecords();
}
