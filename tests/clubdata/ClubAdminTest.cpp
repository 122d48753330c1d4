// Data start-up on a data folder, the club file with its clubs, the club
// menus and deleting clubs with their files.
#include <QDir>

#include "ClubFolderFixture.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "runtime/GloDefs.h"

namespace {

std::string U8(const std::string& w1252) { return platform::W1252ToUtf8(w1252); }

std::vector<std::string> Captions(const ClubMenuItems& items) {
  std::vector<std::string> out;
  for (const ClubMenuItem& item : items)
    out.push_back(U8(item.caption) + (item.enabled ? "" : "/off") + (item.checked ? "/on" : ""));
  return out;
}

using Menu = std::vector<std::string>;

}  // namespace

using ClubAdmin = ClubFolderTest;

TEST_F(ClubAdmin, EmptyFolderLeavesTheDataUnusable) {
  Konfig.AktKlubb = 3;
  Start();
  EXPECT_TRUE(DataIsamStarted);
  EXPECT_FALSE(DbOk);
  EXPECT_EQ(MyMsg.str(), W("Datafiler saknas/ ej i aktuellt bibliotek"));
  EXPECT_EQ(InfoFileLen, 0);
  EXPECT_EQ(Konfig.AktKlubb, 0);  // the kept club names nothing here
  EXPECT_EQ(CurrentClub, 0);
  EXPECT_FALSE(ClubFileExists());
  EXPECT_EQ(Captions(BuildClubMenu()), Menu(8, "vakant/off"));
  // Nothing of a club can be opened or deleted.
  EXPECT_FALSE(DeleteClub(1, true));
  CurrentClub = 1;
  OpenMedlFiles();
  EXPECT_FALSE(MedlOpen);
  EXPECT_TRUE(QDir(QString::fromStdString(folder_)).isEmpty());
}

TEST_F(ClubAdmin, ClubsAreAddedSelectedReopenedAndDeletedWithTheirFiles) {
  Start();
  CreateClubFile(nullptr);
  ASSERT_TRUE(DbOk);
  EXPECT_EQ(MyMsg.str(), W("Filerna öppna...."));
  EXPECT_TRUE(ClubFileExists());

  EXPECT_EQ(AddClub(W("Alfa & Omega OK")), 1);
  // A new club's season 1 has no files yet: the member file opens alone.
  EXPECT_FALSE(AnmOpen);
  EXPECT_EQ(+Buf::InfoRec.anmval, 0);
  ASSERT_TRUE(ChooseSeason(2));
  Buf::InfoRec.CategoryAnm[2][0].AnmCount = 4;  // counted entries of season 2
  EXPECT_EQ(AddClub("Beta IK"), 2);
  EXPECT_EQ(Konfig.AktKlubb, 2);
  EXPECT_EQ(Captions(BuildClubMenu()),
            (Menu{"Alfa & Omega OK", "Beta IK/on", "vakant/off", "vakant/off", "vakant/off",
                  "vakant/off", "vakant/off", "vakant/off"}));

  // Switching back to club 1 reopens its stored season with its counters.
  CloseMedlFiles();
  Konfig.AktKlubb = 1;
  ReopenLastClub();
  EXPECT_TRUE(MedlOpen);
  EXPECT_TRUE(AnmOpen);
  EXPECT_EQ(+Buf::InfoRec.anmval, 2);
  EXPECT_EQ(+Buf::InfoRec.CategoryAnm[2][0].AnmCount, 4);

  // The next run starts with the same club and season.
  Stop();
  EXPECT_EQ(MyMsg.str(), W("Filerna stängda.."));
  EXPECT_FALSE(DataIsamStarted);
  Start();
  EXPECT_EQ(CurrentClub, 1);
  EXPECT_TRUE(AnmOpen);
  EXPECT_EQ(Buf::InfoRec.Klubb.str(), W("Alfa & Omega OK"));

  // Delete club 1: its member and season files go, the record is freed.
  CloseMedlFiles();
  script_.box(101, platform::kIdYes);
  EXPECT_TRUE(DeleteClub(1, true));
  script_.finish();
  EXPECT_EQ(MyMsg.str(), "\"Medl01\" \"Anm0201\" \"Lag0201\" ");
  EXPECT_EQ(CurrentClub, 0);
  for (const char* stem : {"Medl01", "Anm0201", "Lag0201"}) EXPECT_FALSE(SetExists(stem)) << stem;
  EXPECT_TRUE(SetExists("Medl02"));
  EXPECT_EQ(Captions(BuildClubMenu()),
            (Menu{"raderad/off", "Beta IK", "vakant/off", "vakant/off", "vakant/off", "vakant/off",
                  "vakant/off", "vakant/off"}));

  // The freed slot goes to the next new club.
  EXPECT_EQ(AddClub("Gamma SK"), 1);
  Stop();
  const FileSetReport clubs = Check("MedlVemo");
  ASSERT_TRUE(clubs.ok()) << clubs.Text();
  EXPECT_EQ(clubs.recLen, 9220);
  ASSERT_EQ(clubs.records.size(), 2u);
  EXPECT_EQ(StoredClubName(clubs.records.at(1)), "Gamma SK");
  EXPECT_EQ(StoredClubName(clubs.records.at(2)), "Beta IK");
  EXPECT_EQ(clubs.records.at(2).substr(4, 3), std::string("\x02" "02", 3));  // Lnr
  for (const char* stem : {"Medl01", "Medl02"}) {
    const FileSetReport members = Check(stem);
    EXPECT_TRUE(members.ok()) << stem << members.Text();
    EXPECT_EQ(members.recLen, 1125);
    ASSERT_EQ(members.keys.size(), 2u);
    EXPECT_EQ(members.keys[1].keyLength, 30);
  }
}

TEST_F(ClubAdmin, AnswerNoKeepsTheClubAndItsFiles) {
  Start();
  CreateClubFile(nullptr);
  AddClub("Alfa");
  CloseMedlFiles();
  script_.box(101, platform::kIdNo);
  EXPECT_FALSE(DeleteClub(1, true));
  script_.finish();
  EXPECT_TRUE(SetExists("Medl01"));
  EXPECT_EQ(InfoUsedRecs, 1);
  // Refused without asking: disabled, open member files, a slot past the file.
  AddClub("Beta");
  EXPECT_FALSE(DeleteClub(1, true));  // member files open
  CloseMedlFiles();
  EXPECT_FALSE(DeleteClub(1, false));
  EXPECT_FALSE(DeleteClub(3, true));
  EXPECT_EQ(InfoUsedRecs, 2);
}

TEST_F(ClubAdmin, DeletionListsEverySeasonSetInDoubleQuotes) {
  Start();
  CreateClubFile(nullptr);
  for (const char* name : {"A", "B", "C"}) AddClub(name);
  for (int season : {1, 2, 10}) ASSERT_TRUE(ChooseSeason(season)) << season;
  CloseMedlFiles();
  script_.box(101, platform::kIdYes);
  EXPECT_TRUE(DeleteClub(3, true));
  EXPECT_EQ(MyMsg.str(),
            "\"Medl03\" \"Anm0103\" \"Lag0103\" \"Anm0203\" \"Lag0203\" \"Anm1003\" \"Lag1003\" ");
  EXPECT_TRUE(DeletionFailures().empty());
}

TEST_F(ClubAdmin, SetsThatCannotBeDeletedAreNamedInANotice) {
  Start();
  CreateClubFile(nullptr);
  AddClub("A");
  ASSERT_TRUE(ChooseSeason(1));
  ASSERT_TRUE(ChooseSeason(3));
  CloseMedlFiles();
  // Another holder keeps season 3's team file: it cannot be deleted.
  TFileBlockHandle held;
  EOpenFileBlock(held, SetPath("Lag0301"));
  ASSERT_TRUE(IsamSucceeded);
  script_.box(101, platform::kIdYes).boxWithText("\"Lag0301\" kunde inta raderas!", platform::kIdOk);
  EXPECT_TRUE(DeleteClub(1, true));
  script_.finish();
  EXPECT_EQ(MyMsg.str(), "\"Medl01\" \"Anm0101\" \"Lag0101\" \"Anm0301\" ");
  EXPECT_EQ(DeletionFailures(), "\"Lag0301\" ");
  ECloseFileBlock(held);
  EXPECT_TRUE(SetExists("Lag0301"));
}

TEST_F(ClubAdmin, NewClubNeverAdoptsSeasonSetsLeftUnderItsNumber) {
  Start();
  CreateClubFile(nullptr);
  // Season sets of an earlier club 1 (from a replaced club file).
  MakeSet("Anm0101", 46611, 18);
  MakeSet("Lag0101", 1453, 0);
  MakeSet("Anm0701", 46611, 18);
  EXPECT_EQ(AddClub("Ny klubb"), 1);
  EXPECT_EQ(MyMsg.str(), W("Raderade gamla säsongsfiler: ") + "\"Anm0101\" \"Lag0101\" \"Anm0701\" ");
  for (const char* stem : {"Anm0101", "Lag0101", "Anm0701"}) EXPECT_FALSE(SetExists(stem)) << stem;
  EXPECT_FALSE(AnmOpen);
  EXPECT_TRUE(MedlOpen);
}

TEST_F(ClubAdmin, CreateClubFileLeavesTheOldClubsFilesAndStartsNumberingAtOne) {
  Start();
  CreateClubFile(nullptr);
  AddClub("A");
  AddClub("B");
  Konfig.AktKlubb = 2;
  CloseMedlFiles();
  CloseDatabase();
  CreateClubFile(nullptr);
  EXPECT_TRUE(DbOk);
  EXPECT_EQ(InfoFileLen, 1);
  EXPECT_TRUE(SetExists("Medl01"));
  EXPECT_TRUE(SetExists("Medl02"));
  // The kept club number now lies past the file: no club opens under it,
  // although a member file of that number exists.
  ReopenLastClub();
  EXPECT_EQ(CurrentClub, 0);
  EXPECT_FALSE(MedlOpen);
  EXPECT_EQ(Konfig.AktKlubb, 0);
  InitInfoRec();
  Buf::InfoRec.Klubb = "C";
  std::int32_t n = 0;
  EXPECT_TRUE(SaveInfoRec(true, n));
  EXPECT_EQ(n, 1);
}

// Which club ReadInfoRec reads for each mode, on a file with clubs 1 and 3
// live and 2 freed.
TEST_F(ClubAdmin, ReadInfoRecAcceptsOnlyLiveClubsOfTheFile) {
  Start();
  CreateClubFile(nullptr);
  for (const char* name : {"A", "B", "C"}) AddClub(name);
  CloseMedlFiles();
  script_.box(101, platform::kIdYes);
  ASSERT_TRUE(DeleteClub(2, true));
  struct Case {
    FixtRtnTypes mode;
    const char* text;
    std::int32_t current, n;
    bool ok;
    std::int32_t nAfter;
    const char* name;  // the buffer afterwards
  };
  const Case cases[] = {
      {FindRtn, "3", 1, 0, true, 3, "C"},   {SearchRtn, "1", 3, 0, true, 1, "A"},
      {RcRtn, "", 1, 3, true, 3, "C"},      {NextRtn, "", 0, 0, true, 1, "A"},
      {NextRtn, "", 1, 0, false, 0, "A"},   // slot 2 is freed
      {NextRtn, "", 3, 0, false, 0, "C"},   // past the file
      {RcRtn, "", 1, 4, false, 0, "A"},     // InfoFileLen itself
      {RcRtn, "", 1, 0, false, 0, "A"},     {ClearRtn, "", 3, 3, false, 0, "C"},
      {FindRtn, "x", 1, 0, false, 0, "A"},  {RcRtn, "", 1, -5, false, 0, "A"},
  };
  for (const Case& c : cases) {
    std::int32_t k = c.current == 0 ? 1 : c.current;
    bool ok = false, eof = false;
    ReadInfoRec(RcRtn, {}, k, ok, eof);
    ASSERT_TRUE(ok);
    CurrentClub = c.current;
    std::int32_t n = c.n;
    ReadInfoRec(c.mode, c.text, n, ok, eof);
    EXPECT_EQ(ok, c.ok) << c.mode << c.text << c.current << c.n;
    EXPECT_EQ(eof, !c.ok);
    EXPECT_EQ(n, c.nAfter);
    EXPECT_EQ(Buf::InfoRec.Klubb.str(), c.name);
    EXPECT_EQ(CurrentClub, c.ok ? c.nAfter : c.current);
    EXPECT_EQ(InfoFileLen, 4);
  }
}
