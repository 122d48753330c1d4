// The export file and its import through the seams: the round trip of a
// club into an empty data folder, hostile texts, a competition imported
// twice, Cancel in a several-files import, and the faults of the reader.
#include "ExchangeFixture.h"

#include <QTimer>
#include <algorithm>
#include <cstring>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "platform/Files.h"
#include "recordfiles/Efiler.h"
#include "reports/ExportFile.h"
#include "reports/ImportFile.h"
#include "runtime/ECountForm.h"
#include "runtime/GloDefs.h"
#include "support/ClubSetup.h"
#include "support/FaultFiles.h"
#include "support/ForwardingFiles.h"

namespace {

std::int32_t Members() { return EUsedRecs(MedlFile); }

TEST_F(ExchangeTest, RoundTripIntoAnEmptyDataFolderGivesBackTheSameFiles) {
  BuildClub();
  const std::string bas = Bytes(ExportTo("bas.mdl", ExportBas));
  const std::string medl = Bytes(ExportTo("medl.mdl", ExportPersoner));
  const std::string tvl = Bytes(ExportTo("tvl.mdl", ExportTavlingar));
  EXPECT_EQ(ZText(Konfig.ExportDir), out_.path().toStdString());

  FreshDataFolder();
  Import({{"tvl.mdl", "04"}, {"bas.mdl", "01"}, {"medl.mdl", "02"}});
  ui.finish();
  ASSERT_TRUE(MedlOpen);
  ASSERT_TRUE(AnmOpen);
  EXPECT_EQ(CurrentClub, 1);
  EXPECT_EQ(Members(), 3);

  EXPECT_EQ(Bytes(ExportTo("bas2.mdl", ExportBas)), bas);
  EXPECT_EQ(Bytes(ExportTo("medl2.mdl", ExportPersoner)), medl);
  EXPECT_EQ(Bytes(ExportTo("tvl2.mdl", ExportTavlingar)), tvl);

  // The category codes come back as they stand, with their members.
  EXPECT_EQ(Buf::InfoRec.Category[1].Name, "f");
  EXPECT_EQ(+Buf::InfoRec.Category[1].Count, 1);
  // Sums and counters are those of a fresh count of the entries.
  ASSERT_TRUE(ReadCompetition("24-04-13"));
  const SumRec& s = Buf::AnmRec.Sum;
  EXPECT_EQ(+s.nord, 2);
  EXPECT_EQ(+s.neft, 1);
  EXPECT_DOUBLE_EQ(+s.ord, 180);
  EXPECT_DOUBLE_EQ(+s.eft, 135);
  EXPECT_DOUBLE_EQ(+s.all, 365);
  EXPECT_EQ(+s.ne, 1);
  EXPECT_EQ(+s.nu, 1);
  EXPECT_EQ(+s.neo, 1);
  const auto& season = Buf::InfoRec.CategoryAnm[1];
  EXPECT_EQ(+season[0].AnmCount, 2);
  EXPECT_EQ(+season[0].EanmCount, 1);
  EXPECT_DOUBLE_EQ(+season[0].sumEanmavg, 135);
  EXPECT_EQ(+season[1].EanmCount, 1);  // Johan, "f"
  EXPECT_EQ(+season[2].AnmCount, 1);   // Johanna, "S"
  EXPECT_EQ(+season[5].AnmCount, 1);   // Åsa, no category
  ASSERT_TRUE(ReadCompetition("24-06-07"));
  EXPECT_EQ(+Buf::LagRec.L[0].count, 3);
  EXPECT_DOUBLE_EQ(+Buf::LagRec.L[0].fee, 1300);
  EXPECT_DOUBLE_EQ(+Buf::AnmRec.Sum.ord, 1300);
  EXPECT_EQ(+Buf::AnmRec.Sum.nord, 3);
  EXPECT_TRUE(Logged("IMPORT KLAR!"));
  // The header written before every entry is logged once for its run.
  const std::vector<std::string> log = Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), T("importerar \"*Medlanm\"")), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), T("importerar \"*Tävling\"")), 2);
}

TEST_F(ExchangeTest, HostileTextsKeepEveryRecordInItsLines) {
  BuildClub();
  const std::vector<std::string> lines = Lines(ExportTo("bas.mdl", ExportBas));
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0], "; medlemsvemo64");
  EXPECT_EQ(lines[1], "; Testklubben OK 2024-03-05 14:07:09");
  EXPECT_EQ(lines[3], "*Bas");
  EXPECT_EQ(lines[4], "Testklubben OK,123-4567,12 34 56-7,BG,f,150.00,S,300.50,,0.00,,0.00,ZZ,0.00,"
                      "130.00,60.00,90.00,1");
  // A comma inside a text is written ";"; a first text that a reader would
  // take for a header or a comment gets a blank in front.
  EXPECT_EQ(lines[5], T("OK Test,Box 12; Vägen,,123 45 Byn,"));
  EXPECT_EQ(lines[8], ",,\"Kassor\",,");
  EXPECT_EQ(lines[9], " *** OBS ***");
  EXPECT_EQ(lines[10], " ;inte kommentar");
  EXPECT_EQ(lines[11], ".");
  EXPECT_EQ(lines[12], T("Glöm inte årsavgiften!"));

  FreshDataFolder();
  Import({{"bas.mdl", "01"}});
  const InfoRec& r = Buf::InfoRec;
  EXPECT_EQ(r.Klubb, "Testklubben OK");
  EXPECT_EQ(r.adress[2], T("Box 12; Vägen"));
  EXPECT_EQ(r.adressK[3], "\"Kassor\"");
  EXPECT_EQ(r.girotext[1], " *** OBS ***");
  EXPECT_EQ(r.girotext[2], " ;inte kommentar");
  EXPECT_EQ(r.girotext[3], ".");
  EXPECT_EQ(r.girotext[4], T("Glöm inte årsavgiften!"));
  EXPECT_EQ(r.postgiromode, Tgirotyp::bankgiro1);
  EXPECT_DOUBLE_EQ(+r.Category[2].medlavg, 300.5);
  EXPECT_EQ(Members(), 0);
}

TEST_F(ExchangeTest, ACompetitionImportedTwiceLeavesTheStateOfOneImport) {
  BuildClub();
  ExportTo("bas.mdl", ExportBas);
  ExportTo("medl.mdl", ExportPersoner);
  ExportTo("tvl.mdl", ExportTavlingar);
  FreshDataFolder();
  Import({{"bas.mdl", "01"}, {"medl.mdl", "02"}, {"tvl.mdl", "04"}});
  auto snapshot = [] {
    std::string bytes(reinterpret_cast<const char*>(&Buf::InfoRec.CategoryAnm), sizeof(CategoryAnmArr));
    for (const char* key : {"24-04-13", "24-05-01", "24-05-02", "24-06-07"}) {
      EXPECT_TRUE(ReadCompetition(key)) << key;
      bytes.append(reinterpret_cast<const char*>(&Buf::AnmRec), sizeof(AnmRec));
      bytes.append(reinterpret_cast<const char*>(&Buf::LagRec.L), sizeof(Buf::LagRec.L));
    }
    return bytes;
  };
  const std::string once = snapshot();
  Import({{"tvl.mdl", "04"}});
  EXPECT_EQ(snapshot(), once);
  EXPECT_EQ(Members(), 3);  // entries find their members by name
  EXPECT_TRUE(Logged("Adderade:   0 Modifierade:   4"));
}

TEST_F(ExchangeTest, AStoredCompetitionKeepsOnlyTheEntriesOfTheFile) {
  const std::int32_t a = AddMember({.first = "Anna", .last = "Berg"});
  const std::int32_t b = AddMember({.first = "Bo", .last = "Ek"});
  AddCompetition("24-04-13", "OK Alfa", {Entry(a, "D21", 100), Entry(b, "H21", 80)});
  ReadCompetition("24-04-13");
  Buf::AnmRec.avgeo = 25;  // a supplement that only late entries pay
  UpdateAnmCounters(nullptr, 1);
  PutAnm(AnmPos.RecNo);
  WriteFile("tvl.mdl", {"*AnmVal", "1", T("*Tävling"), "Ny,OK Alfa,", T("Lördag,24-04-13,,,"),
                        "100.00,35.00,80.00,*1.5,0,0", ",,PL,0.00,0.00,0.00,0.00", ",,,,", "*MedlAnm",
                        "Bo,Ek,H21,3,0,0,0,0,0,0,0,0,0,  ,0,80.00,0.00"});
  Import({{"tvl.mdl", "04"}});
  ASSERT_TRUE(ReadCompetition("24-04-13"));
  EXPECT_EQ(Buf::AnmRec.Tvl, "Ny");
  EXPECT_EQ(AnmIndividualCount(), 1);
  EXPECT_EQ(Buf::AnmRec.persAnm[1].lastname, "Ek");
  EXPECT_EQ(+Buf::AnmRec.Sum.nord, 1);
  EXPECT_DOUBLE_EQ(+Buf::AnmRec.Sum.all, 80);
  EXPECT_EQ(+Buf::InfoRec.CategoryAnm[1][0].AnmCount, 1);
}

// Presses Cancel in the progress window of a file as soon as the import
// opens it (its first open is the chooser's probe).
class CancelOnOpen final : public testsupport::ForwardingFiles {
 public:
  explicit CancelOnOpen(std::string name) : name_(std::move(name)) { platform::InstallFiles(this); }
  ~CancelOnOpen() override { platform::InstallFiles(nullptr); }
  int Open(std::string_view n, bool s, bool r, platform::FileHandle& h) override {
    if (n.ends_with(name_) && ++opens_ == 2)
      QTimer::singleShot(0, [] {
        if (TCountForm* c = TopCounter()) c->cancelbtnClick();
      });
    return real.Open(n, s, r, h);
  }

 private:
  std::string name_;
  int opens_ = 0;
};

TEST_F(ExchangeTest, CancelEndsTheWholeSeveralFilesImport) {
  WriteFile("m1.mdl", {"*Personer", "1,Alm,Ada,", "2,Alm,Bea,"});
  WriteFile("m2.mdl", {"*Personer", "3,Berg,Cia,", "4,Berg,Dan,", "5,Berg,Eva,"});
  WriteFile("m3.mdl", {"*Personer", "6,Ceder,Fia,"});
  CancelOnOpen cancel("m2.mdl");
  Import({{"m1.mdl", "02"}, {"m2.mdl", "02"}, {"m3.mdl", "02"}});
  // The record read when Cancel was seen is the last one.
  EXPECT_EQ(Members(), 3);
  const std::vector<std::string> log = Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "<< avbrutet >>"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "IMPORT KLAR!"), 1);
  EXPECT_EQ(log.back(), "IMPORT KLAR!");
  EXPECT_FALSE(Logged("m3.mdl"));
}

TEST_F(ExchangeTest, EntryLinesFillOnlyACompetitionOfTheSameFile) {
  const std::int32_t a = AddMember({.first = "Anna", .last = "Berg"});
  AddCompetition("24-04-13", "OK Alfa", {Entry(a, "D21", 100)});
  // A file of entry lines alone, and lines after a competition cut short.
  WriteFile("anm.mdl", {"*MedlAnm", "Bo,Ek,H21,3,0,0,0,0,0,0,0,0,0,,0,80.00,0.00", "*Laganm",
                        "1,Lag,100.00,0,0,0,0"});
  WriteFile("kort.mdl", {T("*Tävling"), "X,Y,", T("Lördag,24-04-20,,,"), "*MedlAnm",
                         "Bo,Ek,H21,3,0,0,0,0,0,0,0,0,0,,0,80.00,0.00"});
  Import({{"anm.mdl", "07"}, {"kort.mdl", "05"}});
  ASSERT_TRUE(ReadCompetition("24-04-13"));
  EXPECT_EQ(AnmIndividualCount(), 1);
  EXPECT_EQ(Buf::AnmRec.persAnm[1].firstname, "Anna");
  EXPECT_EQ(+Buf::LagRec.L[0].count, 0);
  EXPECT_FALSE(ReadCompetition("24-04-20"));
  EXPECT_EQ(Members(), 1);
  EXPECT_TRUE(Logged(T("anmälan utan tävling")));
  EXPECT_TRUE(Logged(T("laganmälan utan tävling")));
}

TEST_F(ExchangeTest, EntriesFindTheirMemberByTheWholeNames) {
  const std::int32_t johan = AddMember({.first = "Johan", .last = "Andersson"});
  const std::int32_t johanna = AddMember({.first = "Johanna", .last = "Andersson"});
  WriteFile("tvl.mdl", {T("*Tävling"), "T,A,", T("Lördag,24-04-20,,,"), "100.00,40.00,80.00,*1.5,0,0",
                        ",,PL,0.00,0.00,0.00,0.00", ",,,,",
                        // a late entry without supplement, a normal one with
                        // fee 0, a badge, and numbers out of their range
                        "*MedlAnm", "Johanna,Andersson,D21,1,1,0,0,0,1,20,0,0,0, G,0,0.00,0.00",
                        "*MedlAnm", "Johan,ANDERSSON,H21,2,0,0,0,0,0,0,0,0,0,uj,0,0.00,0.00",
                        "*MedlAnm", "Nils,Ny,H10,7,0,300,0,0,0,0,0,0,0,xx,0,12.50,abc"});
  Import({{"tvl.mdl", "05"}});
  ASSERT_TRUE(ReadCompetition("24-04-20"));
  const persanmRec& e1 = Buf::AnmRec.persAnm[1];
  const persanmRec& e2 = Buf::AnmRec.persAnm[2];
  const persanmRec& e3 = Buf::AnmRec.persAnm[3];
  EXPECT_EQ(+e1.prec, johanna);
  EXPECT_EQ(+e2.prec, johan);
  EXPECT_EQ(e2.lastname, "Andersson");
  EXPECT_EQ(+e1.mark, 3);
  EXPECT_EQ(+e2.mark, 4);
  EXPECT_EQ(+e3.mark, 0);
  // Fee 0 takes the competition's fee of the category.
  EXPECT_DOUBLE_EQ(+e1.avgift, 100);
  EXPECT_DOUBLE_EQ(+e2.avgift, 40);
  // A new member for unknown names, with the entry's class.
  EXPECT_EQ(Members(), 3);
  EXPECT_GT(+e3.prec, 0);
  EXPECT_EQ(+e3.avgflag, 0);  // 7 is no fee category
  EXPECT_EQ(+e3.logi[1], 0);  // 300 does not fit a byte
  EXPECT_DOUBLE_EQ(+e3.eavgift, 0);
  EXPECT_TRUE(Logged("felaktigt tal, sparat som 0: Nils,Ny"));
  bool ok = false, eof = false;
  std::int32_t rec = e3.prec;
  GetMedl(RcRtn, "", rec, ok, eof);
  EXPECT_EQ(Buf::MedlRec.aktiv, "H10");
}

TEST_F(ExchangeTest, OnlyRecordsAfterTheFirstAcceptedHeaderAreRead) {
  WriteFile("x.mdl", {"insert into medl values (1,2,3)", "drop table x;", "*Personer", "   ", "\x1A",
                      "1,Alm,Ada,", "; en kommentar", "2,Alm,Bea,", "*Konstigt", "3,Alm,Cia,"});
  ui.chooseFiles(out_.path().toStdString(), {{"x.mdl", "02"}});
  ui.boxWithText("Okänd identifierare! Rad:    9", platform::kIdOk, "info");
  ImportFile(&owner);
  EXPECT_EQ(Members(), 2);
  EXPECT_TRUE(Logged("; en kommentar"));
  EXPECT_TRUE(Logged(T("Okänd identifierare! Rad:    9")));
  EXPECT_TRUE(Logged("IMPORT KLAR!"));
}

TEST_F(ExchangeTest, SectionsNeedAClubAndASeason) {
  CloseMedlFiles();
  CurrentClub = 0;
  WriteFile("m.mdl", {"*AnmVal", "3", "*Personer", "1,Alm,Ada,"});
  Import({{"m.mdl", "04"}});
  EXPECT_FALSE(MedlOpen);
  EXPECT_TRUE(Logged(T("*AnmVal kan ej importeras: ingen förening är vald")));
  EXPECT_FALSE(FileSetExists(AnmFileName(3, 1)));
}

TEST_F(ExchangeTest, ExportWritesTheTabledFormats) {
  BuildClub();
  std::int32_t gone = AddMember({.first = "Gone", .last = "Away"});
  ASSERT_TRUE(ReadCompetition("24-05-01"));
  persanmRec e = Entry(gone, "H21", 10);
  Buf::AnmRec.persAnm[1] = e;
  PutAnm(AnmPos.RecNo);
  DeleteMedl(RcRtn, "", gone, true);
  const std::vector<std::string> medl = Lines(ExportTo("medl.mdl", ExportPersoner));
  EXPECT_EQ(medl[1], ";Testklubben OK 2024-03-05 14:07:09");
  EXPECT_EQ(medl[2], "; medlemsregistrets exportfil, 2024-03-05");
  EXPECT_EQ(medl[3], "*Personer");
  EXPECT_EQ(medl[5], "0002,Andersson,Johanna,Storgatan 1,123 45,Byn,820202-2222,A,S,08-123456,,,,D21,,,,");
  EXPECT_EQ(medl[4], "0001,Andersson,Johan,Storgatan 1,123 45,Byn,800101-1111,A,f,08-123456,,123456,"
                     "987,H21,17,johan@example.se,12.50,");
  const std::vector<std::string> tvl = Lines(ExportTo("tvl.mdl", ExportTavlingar));
  const std::vector<std::string> expected = {
      "*AnmVal", "1", T("*Tävling"),
      "Tävling 24-04-13,OK Alfa,",  // the fixture names competitions in UTF-8 bytes
  };
  ASSERT_GE(tvl.size(), 8u);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(tvl[3 + i], expected[i]) << i;
  const auto at = [&](const std::string& line) {
    return std::find(tvl.begin(), tvl.end(), line) - tvl.begin();
  };
  const auto first = at("*MedlAnm");
  EXPECT_EQ(tvl[static_cast<std::size_t>(first) + 1],
            "Johanna,Andersson,D21,1,0,1,0,0,2,31,2400,2500,36000, G,6400,110.00,0.00");
  // After a competition with entries the next one gets its own header; the
  // entry whose member is gone is written with the unknown names.
  EXPECT_NE(std::find(tvl.begin(), tvl.end(), T("Okänd,ev. raderad medlem,H21,3,0,0,0,0,0,0,0,0,0,  ,0,10.00,0.00")),
            tvl.end());
  EXPECT_EQ(std::count(tvl.begin(), tvl.end(), T("*Tävling")), 3);
  EXPECT_NE(at("*Laganm"), static_cast<long>(tvl.size()));
  EXPECT_NE(std::find(tvl.begin(), tvl.end(), "2,H21; lag 1,450.00,4,12,7200,7500"), tvl.end());
}

TEST_F(ExchangeTest, ACompetitionOf200EntriesIsWrittenOnceNotPerEntry) {
  std::vector<std::string> lines = {T("*Tävling"), "T,A,", T("Lördag,24-04-20,,,"), "100.00,40.00,80.00,*1.5,0,0",
                                    ",,PL,0.00,0.00,0.00,0.00", ",,,,"};
  for (int i = 0; i < 201; ++i) {
    lines.push_back("*MedlAnm");
    lines.push_back("Medlem,Nr" + std::to_string(i) + ",H21,3,0,0,0,0,0,0,0,0,0,,0,80.00,0.00");
  }
  WriteFile("tvl.mdl", lines);
  FaultFiles files;
  files.SetSkipSync(true);
  files.Install();
  files.StartRecording();
  Import({{"tvl.mdl", "05"}});
  files.StopRecording();
  int writes = 0;
  for (const FaultFiles::Event& ev : files.Events())
    if (ev.op == FaultFiles::Op::Write && ev.bytes.size() == sizeof(AnmRec)) ++writes;
  files.Uninstall();
  EXPECT_GT(writes, 0);
  EXPECT_LE(writes, 3);  // added, then written once with its entries
  ASSERT_TRUE(ReadCompetition("24-04-20"));
  EXPECT_EQ(AnmIndividualCount(), 200);
  EXPECT_EQ(+Buf::AnmRec.Sum.nord, 200);
  EXPECT_TRUE(Logged(T("mer än 200 anmälningar")));
}

}  // namespace

namespace {

TEST_F(ExchangeTest, AFullClubFileStopsOnlyItsOwnFile) {
  for (int i = 2; i <= 8; ++i) testsupport::AddClub("Klubb " + std::to_string(i));
  std::int32_t first = 1;
  bool ok = false, eof = false;
  CloseMedlFiles();
  ReadInfoRec(RcRtn, "", first, ok, eof);
  ASSERT_TRUE(ok);
  OpenMedlFiles();
  ASSERT_TRUE(MedlOpen);
  std::vector<std::string> bas = {"*Bas", "Nionde klubben"};
  for (int i = 0; i < 13; ++i) bas.push_back(".");
  WriteFile("bas.mdl", bas);
  WriteFile("m.mdl", {"*Personer", "1,Alm,Ada,"});
  ui.chooseFiles(out_.path().toStdString(), {{"bas.mdl", "01"}, {"m.mdl", "02"}});
  ui.boxWithText("Max antal klubbregister", platform::kIdOk);
  ImportFile(&owner);
  // The club that was current is open again and takes the next file.
  EXPECT_TRUE(MedlOpen);
  EXPECT_EQ(CurrentClub, 1);
  EXPECT_EQ(Members(), 1);
}

TEST_F(ExchangeTest, AFileThatCannotBeOpenedIsNamedInTheLog) {
  WriteFile("m.mdl", {"*Personer", "1,Alm,Ada,"});
  FaultFiles files;
  files.Install();
  files.FailNth(FaultFiles::Op::Open, 2, platform::kAccessDenied);  // the first is the chooser's
  Import({{"m.mdl", "02"}});
  files.Uninstall();
  EXPECT_EQ(Members(), 0);
  EXPECT_TRUE(Logged(T("Kan ej öppna IxportFile: \"") + Out("m.mdl") + "\""));
  EXPECT_TRUE(Logged("Adderade:   0 Modifierade:   0 Rader:   0"));
}

}  // namespace
