// Opening, creating and closing the club's member and season file sets,
// the checks on what an opened set holds, and the exit procedures.
#include <QDir>
#include <QFile>

#include "ClubFolderFixture.h"
#include "clubdata/ExitProcs.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "runtime/GloDefs.h"
#include "support/FaultFiles.h"

namespace {

// Overwrites bytes of a file at pos.
void Patch(const std::string& file, qint64 pos, const QByteArray& bytes) {
  QFile f(QString::fromStdString(file));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << file;
  ASSERT_TRUE(f.seek(pos));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray Contents(const std::string& file) {
  QFile f(QString::fromStdString(file));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

using ClubFileSets = ClubFolderTest;

TEST_F(ClubFileSets, SeasonFilesAreNamedSeasonFirstAndCreatedOnlyForTheirSeason) {
  Start();
  CreateClubFile(nullptr);
  AddClub("A");
  AddClub("B");
  AddClub("C");
  EXPECT_EQ(AnmFileName(10, 3), folder_ + "/Anm1003");
  EXPECT_EQ(LagFileName(1, 3), folder_ + "/Lag0103");
  EXPECT_EQ(MedlFileName(3), folder_ + "/Medl03");
  for (int s = 1; s <= 10; ++s) {
    Buf::InfoRec.CategoryAnm[s][0].AnmCount = static_cast<std::int16_t>(s);
    Buf::InfoRec.CategoryAnm[s][5].sumAnmavg = 10.0 * s;
  }
  ASSERT_TRUE(ChooseSeason(10));
  EXPECT_TRUE(SetExists("Anm1003"));
  EXPECT_TRUE(SetExists("Lag1003"));
  // Creating clears exactly that season's counters.
  for (int s = 1; s <= 10; ++s) {
    EXPECT_EQ(+Buf::InfoRec.CategoryAnm[s][0].AnmCount, s == 10 ? 0 : s) << s;
    EXPECT_EQ(+Buf::InfoRec.CategoryAnm[s][5].sumAnmavg, s == 10 ? 0.0 : 10.0 * s) << s;
  }
  Buf::InfoRec.CategoryAnm[10][0].AnmCount = 7;
  // Opening the existing season again keeps its counters.
  ASSERT_TRUE(ChooseSeason(1));
  ASSERT_TRUE(ChooseSeason(10));
  EXPECT_EQ(+Buf::InfoRec.CategoryAnm[10][0].AnmCount, 7);
  const FileSetReport anm = Check("Anm1003");
  const FileSetReport lag = Check("Lag1003");
  EXPECT_EQ(anm.recLen, 46611);
  ASSERT_EQ(anm.keys.size(), 2u);
  EXPECT_EQ(anm.keys[1].keyLength, 18);
  EXPECT_TRUE(anm.keys[1].dupKeys);
  EXPECT_EQ(lag.recLen, 1453);
  EXPECT_EQ(lag.keyCount, 0);
  // No other season's files were made.
  EXPECT_EQ(QDir(QString::fromStdString(folder_)).entryList({"Anm*.DAT"}, QDir::Files),
            (QStringList{"Anm0103.DAT", "Anm1003.DAT"}));
}

TEST_F(ClubFileSets, MissingSeasonFilesDeselectTheSeasonWithoutCreating) {
  Start();
  CreateClubFile(nullptr);
  AddClub("A");
  ASSERT_TRUE(ChooseSeason(4));
  CloseMedlFiles();
  // The team file of season 4 is gone; opening the club deselects the season.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(SetPath("Lag0401") + ".DAT")));
  Konfig.AktKlubb = 1;
  ReopenLastClub();
  EXPECT_TRUE(MedlOpen);
  EXPECT_FALSE(AnmOpen);
  EXPECT_EQ(+Buf::InfoRec.anmval, 0);
  EXPECT_FALSE(SetExists("Lag0401"));
  // The competition file was not left open: another open succeeds.
  TFileBlockHandle h;
  EOpenFileBlock(h, SetPath("Anm0401"));
  EXPECT_TRUE(IsamSucceeded);
  ECloseFileBlock(h);
  // Season 0 stays stored: the next start opens the member file only.
  Stop();
  Start();
  EXPECT_TRUE(MedlOpen);
  EXPECT_FALSE(AnmOpen);
  EXPECT_FALSE(OpenAnmFiles(true));  // no season: nothing is touched
  EXPECT_FALSE(SetExists("Anm0001"));
}

// A season whose files exist but do not open is never recreated: the error
// is shown, its files stay byte for byte, the season is deselected.
TEST_F(ClubFileSets, ExistingSeasonFilesThatDoNotOpenAreNeverRecreated) {
  struct Case {
    const char* what;
    const char* stem;
    void (*spoil)(ClubFolderTest&, TFileBlockHandle&);
  };
  const Case cases[] = {
      {"competition file held by another", "Anm0201",
       [](ClubFolderTest&, TFileBlockHandle& h) { EOpenFileBlock(h, DataPath("Anm0201")); }},
      {"team file held by another", "Lag0201",
       [](ClubFolderTest&, TFileBlockHandle& h) { EOpenFileBlock(h, DataPath("Lag0201")); }},
      {"competition file marked in use", "Anm0201",
       [](ClubFolderTest&, TFileBlockHandle&) { Patch(DataPath("Anm0201") + ".DAT", 20, QByteArray(1, 1)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    CreateClubFile(nullptr);
    AddClub("A");
    ASSERT_TRUE(ChooseSeason(2));
    AnmRec& anm = Buf::AnmRec;
    anm.Tvl = "Vårtävlingen";
    std::int32_t rec = 0;
    EAddRec(AnmFile, rec, anm);
    ASSERT_TRUE(IsamSucceeded);
    Buf::InfoRec.CategoryAnm[2][0].AnmCount = 3;
    ASSERT_TRUE(ChooseSeason(1));
    TFileBlockHandle held;
    c.spoil(*this, held);
    const QByteArray before = Contents(SetPath(c.stem) + ".DAT");
    script_.boxWithText(c.stem, platform::kIdOk);
    EXPECT_FALSE(ChooseSeason(2));
    script_.finish();
    EXPECT_FALSE(AnmOpen);
    EXPECT_EQ(+Buf::InfoRec.anmval, 0);
    EXPECT_EQ(+Buf::InfoRec.CategoryAnm[2][0].AnmCount, 3);  // counters kept
    EXPECT_EQ(Contents(SetPath(c.stem) + ".DAT"), before);
    if (!held.IsNull()) ECloseFileBlock(held);
    // Every set of the season can still be opened: nothing was leaked.
    for (const char* stem : {"Anm0201", "Lag0201"}) {
      TFileBlockHandle h;
      EOpenFileBlock(h, SetPath(stem));
      if (IsamSucceeded) ECloseFileBlock(h);
      else EXPECT_EQ(IsamError, 10010) << stem;  // only the spoiled mark refuses
    }
    Stop();
    ASSERT_TRUE(QDir(QString::fromStdString(folder_)).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder_)));
  }
}

// An opened set whose record length is not the record size is refused with
// a notice naming the file, and nothing is read from it.
TEST_F(ClubFileSets, SetOfAnotherRecordLengthIsRefused) {
  Start();
  CreateClubFile(nullptr);
  AddClub("A");
  CloseMedlFiles();
  // Old-version member file (1113-byte records) beside the current club file.
  MakeSet("Medl01", 1113, 30);
  script_.boxWithText("\"Medl01\" har postl", platform::kIdOk);
  Konfig.AktKlubb = 1;
  ReopenLastClub();
  script_.finish();
  EXPECT_FALSE(MedlOpen);
  EXPECT_EQ(Konfig.AktKlubb, 0);

  // A season file of another size is refused, and not replaced.
  MakeSet("Medl01", 1125, 30);
  MakeSet("Anm0301", 5318, 18);
  ReopenLastClub();
  Konfig.AktKlubb = 1;
  ReopenLastClub();
  ASSERT_TRUE(MedlOpen);
  script_.boxWithText("\"Anm0301\" har postl", platform::kIdOk);
  EXPECT_FALSE(ChooseSeason(3));
  script_.finish();
  EXPECT_EQ(Check("Anm0301").recLen, 5318);

  // A club file of a layout neither current nor old leaves the data
  // unusable.
  Stop();
  MakeSet("MedlVemo", 5000, 0);
  script_.boxWithText("gamla klubbdata ej k", platform::kIdOk);
  Start();
  script_.finish();
  EXPECT_FALSE(DbOk);
  EXPECT_EQ(MyMsg.str(), W("Datafiler saknas/ ej i aktuellt bibliotek"));
  // It is there all the same: replacing it must be asked first.
  EXPECT_TRUE(ClubFileExists());
}

// Folder + "/MedlVemo" must fit the engine's 192 characters: a longer
// folder would let two season sets share one name.
TEST_F(ClubFileSets, DataFolderTooLongForTheSetNamesIsRefused) {
  for (const std::size_t length : {183u, 184u}) {
    SCOPED_TRACE(length);
    std::string folder = folder_ + "/";
    while (folder.size() < length) folder += std::string(std::min<std::size_t>(50, length - folder.size()), 'd') + "/";
    folder.resize(length);
    if (folder.back() == '/') folder.back() = 'e';
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    UseFolder(folder);
    const bool fits = length == 183;
    EXPECT_EQ(DataFolderFits(folder), fits);
    EXPECT_EQ(DataFolderFits(folder + "/"), fits);
    if (!fits) script_.boxWithText("för lång", platform::kIdOk);
    Start();
    if (!fits) script_.boxWithText("för lång", platform::kIdOk);
    CreateClubFile(nullptr);
    script_.finish();
    EXPECT_EQ(DbOk, fits);
    EXPECT_EQ(QDir(QString::fromStdString(folder)).isEmpty(), !fits);
    Stop();
  }
}
