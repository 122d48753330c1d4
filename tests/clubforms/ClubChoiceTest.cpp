// The club and season choice of the main window end to end: an empty data
// folder, the club file, clubs added through the club dialog, a season
// chosen, the program quit and started again, clubs deleted, and the
// "skapa nya" question; all through the menus and the scripted user.
#include "ClubFolderFixture.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "runtime/EMsg.h"

namespace {

using ClubChoice = ClubFolderTest;

TEST_F(ClubChoice, FirstClubAndSeasonAreKeptAcrossARestartAndDeletedWithTheirFiles) {
  // An empty folder: no data, only "skapa nya" acts on data.
  EXPECT_EQ(Status(), Q("<datafiler saknas>"));
  EXPECT_FALSE(Item("select")->isEnabled());
  EXPECT_FALSE(Item("new")->isEnabled());
  EXPECT_FALSE(Item("xregister")->isEnabled());
  EXPECT_TRUE(Item("skapanya1")->isEnabled());

  CreateClubFile();  // asks nothing (the script holds no step)
  EXPECT_TRUE(SetExists("MedlVemo"));
  EXPECT_EQ(Status(), Q("<förening ej vald/inmatad>"));
  EXPECT_TRUE(Item("new")->isEnabled());
  EXPECT_FALSE(Item("change")->isEnabled());
  EXPECT_EQ(Item("v00")->text(), "vakant");
  EXPECT_FALSE(Item("v00")->isEnabled());

  AddClub("OK Ärlan & Co", [](QDialog& d) { uiscript::Type(d, "edCatAvg1", "250"); });
  EXPECT_TRUE(SetExists("Medl01"));
  EXPECT_EQ(Status(), Q("Klubb: OK Ärlan & Co Säsong: <ej vald/använt> <inga medlemmar inmatade>"));
  for (const char* item : {"v00", "r00"}) {
    EXPECT_EQ(Item(item)->text(), Q("OK Ärlan && Co")) << item;
    EXPECT_TRUE(Item(item)->isEnabled()) << item;
    EXPECT_TRUE(Item(item)->isChecked()) << item;
  }
  EXPECT_EQ(Item("v01")->text(), "vakant");
  EXPECT_EQ(Konfig.AktKlubb, 1);

  Trigger("s01");
  EXPECT_TRUE(SetExists("Anm0101"));
  EXPECT_TRUE(SetExists("Lag0101"));
  EXPECT_EQ(Status(), Q("Klubb: OK Ärlan & Co Säsong:  1 <inga medlemmar inmatade>"));
  EXPECT_TRUE(Item("s01")->isChecked());
  // Without members the competition register stays closed.
  EXPECT_FALSE(Item("mnuTavlingar")->isEnabled());
  EXPECT_TRUE(Item("mnuMedlReg")->isEnabled());

  Quit();
  const InfoRec stored = StoredClub(1);
  EXPECT_EQ(stored.Klubb.str(), W("OK Ärlan & Co"));
  EXPECT_EQ(stored.Lnr.str(), "01");
  EXPECT_EQ(int{stored.anmval}, 1);
  EXPECT_EQ(double(stored.Category[1].medlavg), 250.0);
  // Every set the run made reads back whole, with the record sizes of the
  // club data layouts.
  const std::pair<const char*, int> sets[] = {
      {"MedlVemo", 9220}, {"Medl01", 1125}, {"Anm0101", 46611}, {"Lag0101", 1453}};
  for (const auto& [stem, recLen] : sets) {
    const FileSetReport report = CheckFileSet(data.path().toStdString() + "/" + stem);
    EXPECT_TRUE(report.ok()) << stem << ": " << report.Text();
    EXPECT_EQ(report.recLen, recLen) << stem;
  }

  Start();
  EXPECT_EQ(Status(), Q("Klubb: OK Ärlan & Co Säsong:  1 <inga medlemmar inmatade>"));
  EXPECT_TRUE(Item("v00")->isChecked());
  EXPECT_TRUE(Item("s01")->isChecked());
  EXPECT_TRUE(MedlOpen && AnmOpen);

  // "skapa nya" over a club asks first, and No leaves every file as it was.
  const auto files = Snapshot();
  {
    UiScript script;
    script.box(504, platform::kIdNo);
    Trigger("skapanya1");
    script.finish();
  }
  EXPECT_EQ(Snapshot(), files);
  EXPECT_TRUE(MedlOpen && AnmOpen);

  {
    UiScript script;
    script.boxWithText("raderas", platform::kIdYes);
    Trigger("r00");
    script.finish();
  }
  for (const char* stem : {"Medl01", "Anm0101", "Lag0101"}) EXPECT_FALSE(SetExists(stem)) << stem;
  EXPECT_TRUE(SetExists("MedlVemo"));
  EXPECT_FALSE(ClubStored(1));
  EXPECT_EQ(Item("v00")->text(), "raderad");
  EXPECT_FALSE(Item("v00")->isEnabled());
  EXPECT_FALSE(Item("v00")->isChecked());
  EXPECT_EQ(Status(), Q("<förening ej vald/inmatad>"));
  EXPECT_EQ(Konfig.AktKlubb, 0);

  // The club file left behind holds no club and is whole.
  Quit();
  const FileSetReport left = CheckFileSet(data.path().toStdString() + "/MedlVemo");
  EXPECT_TRUE(left.ok()) << left.Text();
  EXPECT_EQ(left.recLen, 9220);
  EXPECT_TRUE(left.records.empty());
}

TEST_F(ClubChoice, SkapaNyaAsksWhenAClubFileExistsAndNoKeepsEveryFile) {
  CreateClubFile();
  AddClub("Klubb Ett");
  Trigger("s02");
  const auto before = Snapshot();
  const QString status = Status();
  {
    UiScript script;
    script.box(504, platform::kIdNo);
    Trigger("skapanya1");
    script.finish();
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].text, platform::W1252ToQString(MsgText(504)));
  }
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Status(), status);
  EXPECT_TRUE(MedlOpen && AnmOpen);

  // A box closed without an answer is no Yes either.
  {
    UiScript script;
    script.box(504, platform::kIdNone);
    Trigger("skapanya1");
    script.finish();
  }
  EXPECT_EQ(Snapshot(), before);

  // Yes: a new club file without clubs; the old club's files stay.
  {
    UiScript script;
    script.box(504, platform::kIdYes);
    Trigger("skapanya1");
    script.finish();
  }
  EXPECT_FALSE(ClubStored(1));
  EXPECT_TRUE(SetExists("Medl01"));
  EXPECT_EQ(Status(), Q("<förening ej vald/inmatad>"));
  EXPECT_EQ(Item("v00")->text(), "vakant");
}

TEST_F(ClubChoice, SkapaNyaAsksAlsoWhenTheClubFileDoesNotOpen) {
  // A club file that the engine refuses holds club records all the same.
  QFile f(data.path() + "/MedlVemo.DAT");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(64, '\x7f'));
  f.close();
  UseDataFolder("gamla klubbdata ej k");  // a layout neither current nor old
  EXPECT_FALSE(DbOk);
  const auto before = Snapshot();
  UiScript script;
  script.box(504, platform::kIdNo);
  Trigger("skapanya1");
  script.finish();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(ClubChoice, DeletingAnotherClubReopensTheCurrentOneAndNoLeavesNoneCurrent) {
  CreateClubFile();
  AddClub("Klubb Ett");
  AddClub("Klubb Two");
  Trigger("s03");
  Trigger("v00");  // back to club 1, which has no season yet
  EXPECT_EQ(Status(), Q("Klubb: Klubb Ett Säsong: <ej vald/använt> <inga medlemmar inmatade>"));
  Trigger("s01");
  ASSERT_TRUE(SetExists("Anm0302"));

  // Club 2 goes with its files; club 1 comes back with its season.
  {
    UiScript script;
    script.boxWithText("Klubb Two raderas", platform::kIdYes);
    Trigger("r01");
    script.finish();
  }
  EXPECT_FALSE(SetExists("Medl02"));
  EXPECT_FALSE(SetExists("Anm0302"));
  EXPECT_FALSE(SetExists("Lag0302"));
  EXPECT_EQ(Status(), Q("Klubb: Klubb Ett Säsong:  1 <inga medlemmar inmatade>"));
  EXPECT_EQ(Item("v01")->text(), "raderad");
  EXPECT_EQ(Konfig.AktKlubb, 1);

  // Deleting the current club, answered No: the club stays, none is current.
  {
    UiScript script;
    script.boxWithText("Klubb Ett raderas", platform::kIdNo);
    Trigger("r00");
    script.finish();
  }
  EXPECT_TRUE(ClubStored(1));
  EXPECT_TRUE(SetExists("Medl01"));
  EXPECT_EQ(Status(), Q("<förening ej vald/inmatad>"));
  EXPECT_FALSE(Item("v00")->isChecked());
  EXPECT_EQ(Konfig.AktKlubb, 0);

  // The freed slot goes to the next new club, which adopts no old files.
  AddClub("Klubb Tre");
  EXPECT_EQ(Item("v01")->text(), "Klubb Tre");
  EXPECT_TRUE(Item("v01")->isChecked());
  EXPECT_EQ(Status(), Q("Klubb: Klubb Tre Säsong: <ej vald/använt> <inga medlemmar inmatade>"));
}

TEST_F(ClubChoice, ChoosingTheCurrentSeasonChangesNothing) {
  CreateClubFile();
  AddClub("Klubb Ett");
  Trigger("s04");
  const auto before = Snapshot();
  MyMsg = std::string_view("x");
  Trigger("s04");
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(Item("s04")->isChecked());
  EXPECT_EQ(MessageBar(), "x");
}

TEST_F(ClubChoice, ANinthClubIsRefused) {
  CreateClubFile();
  for (int i = 1; i <= 8; ++i) AddClub(("Klubb " + std::to_string(i)).c_str());
  EXPECT_EQ(Item("v07")->text(), "Klubb 8");
  UiScript script;  // no dialog may open
  Trigger("new");
  script.finish();
  EXPECT_EQ(MessageBar(), Q("Max antal föreningar uppnått!"));
  EXPECT_EQ(script.beeps().size(), 1u);
  EXPECT_FALSE(SetExists("Medl09"));
}

TEST_F(ClubChoice, DataDirRefusesAFolderTooLongForTheFileNamesWithANotice) {
  CreateClubFile();
  AddClub("Klubb Ett");
  // folder + "/MedlVemo" beyond the 192 characters of a file-set name.
  const QString tooLong = data.path() + "/" + QString(200 - data.path().size() - 1, 'x');
  ASSERT_TRUE(QDir().mkpath(tooLong));
  UiScript script;
  script.dialog("Tedatadir", [&](QDialog& d) {
    static_cast<Tedatadir&>(d).SetListFolder(tooLong);
    uiscript::Click(d, "BitBtn1");
  });
  script.boxWithText("Mappens namn", platform::kIdOk, "info");
  form->buttonDataLib->click();
  script.finish();
  // The data folder stays, and opens again without a club.
  EXPECT_EQ(ZText(Konfig.DataDir), data.path().toStdString());
  EXPECT_TRUE(DbOk);
  EXPECT_FALSE(MedlOpen);
  EXPECT_EQ(Status(), Q("<förening ej vald/inmatad>"));
}

TEST_F(ClubChoice, DataDirLeavesNoClubOpen) {
  CreateClubFile();
  AddClub("Klubb Ett");
  UseDataFolder();
  EXPECT_FALSE(MedlOpen);
  EXPECT_EQ(Status(), Q("<förening ej vald/inmatad>"));
  EXPECT_EQ(Item("v00")->text(), "Klubb Ett");
  EXPECT_FALSE(Item("v00")->isChecked());
  // The club chosen from the menu opens again.
  Trigger("v00");
  EXPECT_EQ(Status(), Q("Klubb: Klubb Ett Säsong: <ej vald/använt> <inga medlemmar inmatade>"));
}

}  // namespace
