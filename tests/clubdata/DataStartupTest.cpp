// Start-up and shut-down of the club data, making a club current, the
// guarded write-back of the club record and the exit procedures.
#include <QFile>
#include <cstring>

#include "ClubFolderFixture.h"
#include "clubdata/ExitProcs.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "runtime/EMsg.h"
#include "runtime/GloDefs.h"
#include "runtime/PrinterEnv.h"
#include "support/FaultFiles.h"

namespace {

std::string ClubRecord(const FileSetReport& report, std::int32_t n) {
  const auto it = report.records.find(n);
  return it == report.records.end() ? std::string() : it->second;
}

std::string ran;
void ProcA() { ran += "a"; }
void ProcB() {
  ran += "b";
  RemoveExitProc(ProcB);
}
void ProcC() {
  ran += "c";
  RemoveExitProc(ProcA);
}

}  // namespace

using DataStartup = ClubFolderTest;

TEST_F(DataStartup, StartFillsKeyTablesAndShutDownKeepsTheDataFolder) {
  Start();
  EXPECT_EQ(MedlKeyTable[1].KeyL, 30);
  EXPECT_TRUE(MedlKeyTable[1].DupKeys);
  EXPECT_EQ(AnmKeyTable[1].KeyL, 18);
  EXPECT_TRUE(AnmKeyTable[1].DupKeys);
  for (int i = 1; i <= 100; ++i) {
    EXPECT_EQ(InfoKeyTable[i].KeyL, 0);
    EXPECT_EQ(LagKeyTable[i].KeyL, 0);
    if (i > 1) {
      EXPECT_EQ(MedlKeyTable[i].KeyL + AnmKeyTable[i].KeyL, 0);
    }
  }
  EXPECT_EQ(ZText(Konfig.DataDir), folder_);
  EXPECT_EQ(DataProgramId(), "MedlVW64");
  // A folder chosen during the run is the one kept at shut-down.
  SetZText(Konfig.DataDir, folder_ + "/annan");
  Stop();
  EXPECT_EQ(ZText(Konfig.AppDataDir[7]), folder_ + "/annan");
  EXPECT_FALSE(IsamStarted());
}

TEST_F(DataStartup, FailedEngineStartIsShownAndTheEngineIsNotStoppedAtShutDown) {
  ASSERT_EQ(InitIsam(0, 200), 200);  // someone else runs the engine
  // The engine's own notice, then the text of its error number.
  script_.boxWithText("IsamError: 10450", platform::kIdOk).box(10450, platform::kIdOk);
  Start();
  script_.finish();
  EXPECT_FALSE(DataIsamStarted);
  EXPECT_EQ(MyMsg.str(), W("Datafiler saknas/ ej i aktuellt bibliotek"));
  Stop();
  EXPECT_TRUE(IsamStarted());  // not ours to stop
  ExitIsam();
}

// A club record read from the file is bounded before it is used: a season
// outside 1..10 means no season, and nothing past the ten seasons is
// touched.
TEST_F(DataStartup, StoredSeasonOutsideItsRangeMeansNoSeason) {
  for (const std::int16_t stored : {std::int16_t(11), std::int16_t(300), std::int16_t(-2)}) {
    SCOPED_TRACE(stored);
    Konfig.AktKlubb = 0;
    Start();
    CreateClubFile(nullptr);
    AddClub("A");
    Buf::InfoRec.anmval = stored;
    const auto filter = Buf::InfoRec.xfilter;
    Stop();
    Konfig.AktKlubb = 1;
    Start();
    ASSERT_TRUE(MedlOpen);
    EXPECT_EQ(+Buf::InfoRec.anmval, 0);
    EXPECT_FALSE(AnmOpen);
    EXPECT_FALSE(OpenAnmFiles(true));
    EXPECT_EQ(std::memcmp(&Buf::InfoRec.xfilter, &filter, sizeof filter), 0);
    EXPECT_FALSE(SetExists("Anm1101"));
    Stop();
  }
}

// SelectClub opens nothing for a slot that is not a live club, and the
// menu update never writes a buffer that does not hold the current club.
TEST_F(DataStartup, NoClubOpensUnderARecordThatIsNotItsOwn) {
  Start();
  CreateClubFile(nullptr);
  AddClub("A");
  AddClub("B");
  CloseMedlFiles();
  script_.box(101, platform::kIdYes);
  ASSERT_TRUE(DeleteClub(2, true));
  // A member file of the freed number exists again (restored by hand).
  MakeSet("Medl02", 1125, 30);
  const FileSetReport before = Check("MedlVemo");

  for (const std::int32_t k : {2, 3}) {  // freed slot; InfoFileLen itself
    Konfig.AktKlubb = 1;
    ReopenLastClub();
    ASSERT_EQ(CurrentClub, 1);
    CloseMedlFiles();
    Konfig.AktKlubb = k;
    ReopenLastClub();
    EXPECT_EQ(CurrentClub, 0) << k;
    EXPECT_FALSE(MedlOpen) << k;
    EXPECT_EQ(Konfig.AktKlubb, 0) << k;
  }
  // A caller that sets a club number without reading it: the defaults in
  // the buffer are never written into that slot.
  InitInfoRec();
  CurrentClub = 2;
  BuildClubMenu();
  OpenMedlFiles();
  EXPECT_FALSE(MedlOpen);
  CurrentClub = 1;  // club 1 is live, but the buffer is not club 1
  BuildClubMenu();
  Stop();
  const FileSetReport after = Check("MedlVemo");
  ASSERT_TRUE(after.ok()) << after.Text();
  EXPECT_EQ(after.records, before.records);
  EXPECT_EQ(after.freeChain, before.freeChain);
}

// The menu update saves the current club record, so a name just edited
// shows at once and is in the file.
TEST_F(DataStartup, MenuUpdateWritesTheEditedCurrentClubBack) {
  Start();
  CreateClubFile(nullptr);
  AddClub("A");
  Buf::InfoRec.Klubb = W("Åsa OK");
  const ClubMenuItems items = BuildClubMenu();
  EXPECT_EQ(items[0].caption, W("Åsa OK"));
  EXPECT_TRUE(items[0].checked);
  EXPECT_EQ(StoredClubName(ClubRecord(Check("MedlVemo"), 1)), W("Åsa OK"));
}

// Every write of the club record is checked: on a failing engine call the
// notice shows, the record on disk, the buffer and the current club stay.
TEST_F(DataStartup, FailedClubRecordWritesAreReportedAndChangeNothing) {
  Start();
  CreateClubFile(nullptr);
  AddClub("A");
  const FileSetReport before = Check("MedlVemo");
  FaultFiles faults;
  faults.Install();

  struct Case {
    const char* what;
    bool (*write)();
  };
  const Case cases[] = {
      {"change", [] { std::int32_t n = CurrentClub; return SaveInfoRec(false, n); }},
      {"new club", [] { std::int32_t n = 0; return SaveInfoRec(true, n); }},
      {"menu update", [] { BuildClubMenu(); return false; }},
      {"closing", [] { return CloseMedlFiles(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!MedlOpen) {
      faults.ClearFaults();
      Konfig.AktKlubb = 1;
      ReopenLastClub();
      ASSERT_TRUE(MedlOpen);
    }
    Buf::InfoRec.Klubb = W("Ändrad");
    const std::string edited(reinterpret_cast<const char*>(&Buf::InfoRec), sizeof Buf::InfoRec);
    faults.FailNth(FaultFiles::Op::Write, 1, platform::kDiskFull);
    script_.boxWithText("kunde inte sparas", platform::kIdOk);
    c.write();
    script_.finish();
    faults.ClearFaults();
    EXPECT_EQ(CurrentClub, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&Buf::InfoRec), sizeof Buf::InfoRec), edited);
    const FileSetReport now = Check("MedlVemo");
    EXPECT_TRUE(now.ok()) << now.Text();
    EXPECT_EQ(now.records, before.records);
  }
  // A change to a slot that is not a live club is refused too.
  faults.Uninstall();
  std::int32_t n = 5;
  script_.boxWithText("kunde inte sparas", platform::kIdOk);
  EXPECT_FALSE(SaveInfoRec(false, n));
  script_.finish();
  EXPECT_EQ(Check("MedlVemo").records, before.records);
}

TEST(ExitProcs, RunNewestFirstOnceEachAndRemovableInAnyOrder) {
  ran.clear();
  InstallExitProc(ProcA);
  InstallExitProc(ProcB);
  InstallExitProc(ProcA);  // already there: keeps its place
  RemoveExitProc(ProcB);
  InstallExitProc(ProcB);
  EXPECT_TRUE(ExitProcInstalled(ProcA));
  RunExitProcs();
  EXPECT_EQ(ran, "ba");
  EXPECT_FALSE(ExitProcInstalled(ProcA));
  // A routine that removes itself and one that removes another while
  // running: each runs at most once.
  ran.clear();
  InstallExitProc(ProcA);
  InstallExitProc(ProcB);
  InstallExitProc(ProcC);
  RunExitProcs();
  EXPECT_EQ(ran, "cb");
  RunExitProcs();
  EXPECT_EQ(ran, "cb");
}

// At program end the exit procedures close what is still open, newest
// first: the season files, then the club (its record written), then the
// database, also after the season was switched in between.
TEST_F(DataStartup, ExitProceduresCloseWhatIsStillOpen) {
  Start();
  CreateClubFile(nullptr);
  AddClub("A");
  ASSERT_TRUE(ChooseSeason(3));
  ASSERT_TRUE(ChooseSeason(5));
  Buf::InfoRec.Klubb = "Sist";
  RunExitProcs();
  EXPECT_FALSE(AnmOpen);
  EXPECT_FALSE(MedlOpen);
  EXPECT_FALSE(DbOk);
  EXPECT_EQ(MyMsg.str(), W("Filerna stängda.."));
  const std::string rec = ClubRecord(Check("MedlVemo"), 1);
  EXPECT_EQ(StoredClubName(rec), "Sist");
  std::int16_t season = 0;
  std::memcpy(&season, rec.data() + offsetof(InfoRec, anmval), sizeof season);
  EXPECT_EQ(season, 5);
  // Closing again changes nothing and says nothing more.
  MyMsg = "";
  CloseDatabase();
  EXPECT_EQ(MyMsg.str(), "");
}
