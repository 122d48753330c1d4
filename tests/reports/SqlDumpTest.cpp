// The SQL dump: its lines, and the script loaded into a private MariaDB
// server (started once for this test program) with hostile texts in the
// club record, the members and the competitions, every value read back.
#include "ExchangeFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerM.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "reports/ExportFile.h"
#include "reports/ExportSql.h"
#include "runtime/ECountForm.h"
#include "runtime/EMsg.h"
#include "support/FaultFiles.h"
#include "support/MariaDbServer.h"

namespace {

// The server of this test program: started by the first test that needs
// it, stopped when the tests end.
testsupport::MariaDbServer* server = nullptr;

testsupport::MariaDbServer& Server() {
  if (server == nullptr) {
    server = new testsupport::MariaDbServer;
    server->Start();
  }
  return *server;
}

class StopServer final : public ::testing::Environment {
 public:
  void TearDown() override {
    delete server;
    server = nullptr;
  }
};
[[maybe_unused]] ::testing::Environment* const stopServer = ::testing::AddGlobalTestEnvironment(new StopServer);

std::string Hex(std::string_view bytes) {
  static const char* const digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Texts that would end a literal or a comment, run a client command or a
// second statement, or be taken for another character set.
const std::string kHostileKlubb = std::string("\\!touch pwned\0\r\n';\\--#\xE5", 23);
const std::string kBackup = "E:\\";
const std::string kOddBytes = "\x81\x8D\x8F\x90\x9D\x80\xFF";

class SqlDump : public ExchangeTest {
 protected:
  // The club record of the hostile club, set after the members and
  // competitions so that nothing counts it over.
  void HostileClubRecord() {
    InfoRec& r = Buf::InfoRec;
    r.Klubb = kHostileKlubb;
    std::memset(r.BackupPath, 0, sizeof r.BackupPath);
    std::memcpy(r.BackupPath, kBackup.data(), kBackup.size());
    r.EgetPG = "';drop table x";
    r.EgetBG = kOddBytes;
    r.postgiromode = Tgirotyp::bankgiro;
    for (int i = 0; i <= 5; ++i) r.Category[i] = CategoryRec{};
    r.Category[1].Name = "f";
    r.Category[1].Count = 12;
    r.Category[1].medlavg = 150;
    r.Category[1].sumavg = 1800;
    r.Category[1].filter = 1;
    r.Category[2].Name = "S'";
    r.Category[2].medlavg = 62.5;
    for (int s = 1; s <= 10; ++s)
      for (int i = 0; i <= 5; ++i) r.CategoryAnm[s][i] = CategoryAnmRec{};
    r.CategoryAnm[1][0].AnmCount = 3;
    r.CategoryAnm[1][0].EanmCount = 1;
    r.CategoryAnm[1][0].sumAnmavg = 330.5;
    r.CategoryAnm[1][0].sumEanmavg = 45;
    r.CategoryAnm[10][5].AnmCount = 1000;
    for (int i = 1; i <= 5; ++i) r.xfilter[i] = i == 1 ? 1 : 0;
    r.persfilter = ">80";
    r.juniorlimit = "21";
    r.junioravg = 62.5;
    r.adress[1] = "Box 1'";
    r.adress[2] = "a\\";
    r.adress[3] = "#x";
    r.adress[4] = "";
    r.adress[5] = kOddBytes;
    for (int i = 1; i <= 5; ++i) r.adressS[i] = "";
    r.adressS[1] = "S\\";
    for (int i = 1; i <= 5; ++i) r.adressR[i] = "";
    for (int i = 1; i <= 5; ++i) r.adressK[i] = "";
    r.adressK[5] = std::string("\0\\!", 3);
    for (int i = 1; i <= 9; ++i) r.girotext[i] = "";
    r.girotext[1] = "--";
    r.girotext[9] = "\\!touch pwned3";
    for (int i = 1; i <= 10; ++i) r.SortOrdn[i] = 0;
    r.SortOrdn[1] = -2;
    r.SortOrdn[2] = 1;
    r.SortO = 1;
    r.avge = 130;
    r.avgu = 60;
    r.avgo = -5;  // the club dialog takes any amount
    r.licens = 1;
    r.mtabell = 2;
    r.slistavg = 10000.25;
    r.rlistavg = 0;
    for (int i = 0; i <= 30; ++i) r.anmFormData1[i] = static_cast<std::int8_t>(i);
    r.anmFormData1[0] = -128;
    r.anmFormData1[30] = 127;
    for (int i = 0; i <= 10; ++i) r.anmFormData2[i] = 0;
    r.anmFormData2[10] = 5;
  }

  // Members and a competition whose texts try the same.
  void HostileMembersAndCompetition() {
    const std::int32_t a = AddMember({.first = "x';\\!touch pwned2", .last = std::string("--#\x01\0", 5),
                                      .persnr = "800101-1'11", .adress = "\\!touch pwned4", .ort = "a\\"});
    std::int32_t rec = a;
    DeleteMedl(RcRtn, "", rec, false);
    Buf::MedlRec.emailadr = "x;drop table MedlVemo_klubb;";
    AddMedl(false, rec);
    const std::int32_t b = AddMember({.first = T("Åsa"), .last = T("Öberg")});
    persanmRec e = Entry(a, "H21\\", 100);
    e.plats = 1;
    AddCompetition("24-04-13", "OK';\\!touch pwned5", {e, Entry(b, "D21", 90)});
  }

  std::string Dump(const std::string& name = "dump.sql") { return ExportTo(name, ExportDataSql); }

  // One value of the single row, as hex of its latin1 bytes ("NULL" when
  // none), or as the server shows it.
  std::string Hexed(const QString& db, const char* column) {
    return Cell(db, QString("HEX(CONVERT(%1 USING latin1))").arg(column));
  }
  std::string Cell(const QString& db, const QString& expression) {
    const auto r = Server().Query(db, "SELECT " + expression + " FROM MedlVemo_klubb");
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return r.out.trimmed().toStdString();
  }

  // Loads the file into a new database; the client's folder is the export
  // folder, where a client command would leave its files.
  void Load(const QString& db, const std::string& file) {
    auto& s = Server();
    ASSERT_TRUE(s.Running()) << "the private MariaDB server did not start: " << s.Error().toStdString();
    ASSERT_TRUE(s.CreateDatabase(db));
    const auto r = s.Load(db, QString::fromStdString(file), out_.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err.toStdString(), "");
  }
};

// Every line of the script: the comment first, whatever the file is named;
// the club comment and the credit; SET NAMES before any SQL; the table and
// the insert on one line of its own; then the member and competition
// sections exactly as their exports write them, each line a "-- " comment
// without control characters.
TEST_F(SqlDump, LinesOfTheScript) {
  BuildClub();
  Buf::InfoRec.Klubb = "Test'klubben";
  const std::vector<std::string> members = Lines(ExportTo("medl.mdl", ExportPersoner));
  const std::vector<std::string> tvl = Lines(ExportTo("tvl.mdl", ExportTavlingar));
  const std::vector<std::string> lines = Lines(Dump());
  ASSERT_GT(lines.size(), 44u);
  EXPECT_EQ(lines[0], "-- medlemsvemo64");
  EXPECT_EQ(lines[1], "# Test'klubben 2024-03-05 14:07:09");
  EXPECT_EQ(lines[2].substr(0, 2), "# ");
  EXPECT_EQ(lines[3], "# MySql- databas export");
  EXPECT_EQ(lines[4], "SET NAMES latin1;");
  EXPECT_EQ(lines[5], "Drop table if exists MedlVemo_klubb;");
  EXPECT_EQ(lines[6], "create table MedlVemo_klubb (");
  EXPECT_EQ(lines[7], "Lnr varchar(3) not null,");
  EXPECT_EQ(lines[9], "postgiromode enum('plusgiro','postgiro','postgiro1','bankgiro','bankgiro1') "
                      "default 'plusgiro',");
  EXPECT_EQ(lines[13], "Category varchar(396),");
  EXPECT_EQ(lines[14], "CategoryAnm varchar(3600),");
  EXPECT_EQ(lines[23], "SortOrdn varchar(49),");
  EXPECT_EQ(lines[35], "anmFormData2 varchar(54)");
  EXPECT_EQ(lines[36], ");");
  EXPECT_EQ(lines[37], "");
  const std::string& insert = lines[38];
  EXPECT_TRUE(insert.starts_with("insert into MedlVemo_klubb (Lnr,Klubb,postgiromode,")) << insert;
  EXPECT_TRUE(insert.ends_with("');")) << insert;
  EXPECT_GT(insert.size(), 1000u);
  EXPECT_NE(insert.find("values('01','Test''klubben','bankgiro1',"), std::string::npos) << insert;

  std::vector<std::string> sections;
  for (std::size_t i = 1; i < members.size(); ++i) sections.push_back("-- " + members[i]);
  for (std::size_t i = 1; i < tvl.size(); ++i) sections.push_back("-- " + tvl[i]);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 39, lines.end()), sections);
  EXPECT_EQ(lines[39], "-- ;Test'klubben 2024-03-05 14:07:09");
  const std::string count = std::to_string(lines.size());
  EXPECT_TRUE(MyMsg.str().starts_with("Import/export av " + std::string(4 - count.size(), ' ') + count + " rader"))
      << MyMsg.str();

  // Named like a page, the file is a script all the same.
  EXPECT_EQ(Lines(Dump("dump.html")).at(0), "-- medlemsvemo64");
}

// The values of the insert as the tabled formats make them: an empty
// category is "  " 000 0.00 0.00 0; a giro kind that is none of the five
// is NULL.
TEST_F(SqlDump, ValuesOfTheClubRecord) {
  InfoRec r{};
  r.Lnr = "01";
  r.Klubb = "Klubb";
  r.postgiromode = Tgirotyp::bankgiro;
  r.Category[1].Name = "f";
  r.Category[1].Count = 12;
  r.Category[1].medlavg = 150;
  r.Category[1].sumavg = 1800;
  r.Category[1].filter = 1;
  r.CategoryAnm[2][1].AnmCount = 4;
  r.CategoryAnm[2][1].sumAnmavg = 1234.5;
  r.adress[1] = "a";
  r.adress[5] = "e";
  r.anmval = 3;
  r.avgo = -0.0;
  const std::vector<std::string> v = SqlKlubbValues(r);
  ASSERT_EQ(v.size(), 29u);
  EXPECT_EQ(v[2], "'bankgiro'");
  const std::string empty = "  0000.000.000";
  EXPECT_EQ(v[6], "'" + empty + "f 012150.001800.001" + empty + empty + empty + empty + "'");
  std::string anm;
  for (int s = 1; s <= 10; ++s)
    for (int i = 0; i <= 5; ++i) anm += s == 2 && i == 1 ? "0040001234.500.00" : "0000000.000.00";
  EXPECT_EQ(v[7], "'" + anm + "'");
  EXPECT_EQ(v[8], "'00000'");
  EXPECT_EQ(v[12], "'a\\n\\n\\n\\ne'");
  EXPECT_EQ(v[16], "'0,0,0,0,0,0,0,0,0,0'");
  EXPECT_EQ(v[19], "'3'");
  EXPECT_EQ(v[22], "'0.00'");
  reinterpret_cast<std::uint8_t&>(r.postgiromode) = 9;
  EXPECT_EQ(SqlKlubbValues(r)[2], "NULL");
  EXPECT_EQ(SqlLiteral(std::string("'\\\0\n\r\x1A\xE5", 7)), std::string("'''\\\\\\0\\n\\r\x1A\xE5'"));
}

// The script loads without --force and without a word on stderr; the
// hostile texts come back byte for byte, the numbers as numbers, and no
// client command or second statement ran.
TEST_F(SqlDump, LoadsIntoMariaDbAndTheClubComesBackByteForByte) {
  HostileMembersAndCompetition();
  HostileClubRecord();
  const std::string file = Dump();
  Load("medl", file);
  const QString db = "medl";
  const struct {
    const char* column;
    std::string bytes;
  } texts[] = {
      {"Lnr", "01"},
      {"Klubb", kHostileKlubb},
      {"Backuppath", kBackup},
      {"EgetPG", "';drop table x"},
      {"EgetBG", kOddBytes},
      {"xFilter", "10000"},
      {"persfilter", ">80"},
      {"juniorlimit", "21"},
      {"adress", "Box 1'\na\\\n#x\n\n" + kOddBytes},
      {"adressS", "S\\\n\n\n\n"},
      {"adressR", "\n\n\n\n"},
      {"giroText", "--\n\n\n\n\n\n\n\n\\!touch pwned3"},
      {"SortOrdn", "-2,1,0,0,0,0,0,0,0,0"},
      {"adressK", std::string("\n\n\n\n\0\\!", 7)},
      {"anmFormData1", "-128,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,127"},
      {"anmFormData2", "0,0,0,0,0,0,0,0,0,0,5"},
  };
  for (const auto& t : texts) EXPECT_EQ(Hexed(db, t.column), Hex(t.bytes)) << t.column;
  const std::string empty = "  0000.000.000";
  EXPECT_EQ(Hexed(db, "Category"), Hex(empty + "f 012150.001800.001S'00062.500.000" + empty + empty + empty));
  std::string anm;
  for (int s = 1; s <= 10; ++s)
    for (int i = 0; i <= 5; ++i)
      anm += s == 1 && i == 0 ? "003001330.5045.00" : s == 10 && i == 5 ? "10000000.000.00" : "0000000.000.00";
  EXPECT_EQ(Hexed(db, "CategoryAnm"), Hex(anm));
  EXPECT_EQ(Cell(db, "postgiromode"), "bankgiro");
  EXPECT_EQ(Cell(db, "CONCAT_WS('|', junioravg, avge, avgu, avgo, slistavg, rlistavg)"), "62.5|130|60|-5|10000.25|0");
  EXPECT_EQ(Cell(db, "CONCAT_WS('|', SortO, anmval, licens, mtabell)"), "1|1|1|2");
  // Nothing that the texts held ran: no file of a client command, no
  // second table statement.
  EXPECT_EQ(QDir(out_.path()).entryList({"pwned*"}), QStringList());
  EXPECT_EQ(Cell(db, "COUNT(*)"), "1");

  // A damaged giro kind loads as NULL.
  reinterpret_cast<std::uint8_t&>(Buf::InfoRec.postgiromode) = 7;
  Load("damaged", Dump("damaged.sql"));
  EXPECT_EQ(Cell("damaged", "postgiromode"), "NULL");
}

// A write that fails stops the dump, and the close names the file and the
// failure in a notice instead of counting lines.
TEST_F(SqlDump, AFailedWriteIsReportedWithTheFileName) {
  BuildClub();
  FaultFiles faults;
  faults.Install();
  faults.FailNth(FaultFiles::Op::Write, 1, platform::kDiskFull);
  ui.saveFile(Out("dump.sql")).box(201, platform::kIdOk);
  ExportDataSql(&owner);
  faults.Uninstall();
  ui.finish();
  EXPECT_NE(MyMsg.str().find(Out("dump.sql")), std::string::npos) << MyMsg.str();
  EXPECT_NE(MyMsg.str().find(T("Disken är full")), std::string::npos) << MyMsg.str();
}

// Cancel ends the member walk only: the competitions follow whole.
TEST_F(SqlDump, CancelEndsTheMemberWalkAndTheCompetitionsFollow) {
  BuildClub();
  const std::vector<std::string> tvl = Lines(ExportTo("tvl.mdl", ExportTavlingar));
  // Pressed at the first look at pending events, before the members.
  QTimer::singleShot(0, [] {
    if (TCountForm* c = TopCounter()) c->cancelbtnClick();
  });
  const std::vector<std::string> lines = Lines(Dump());
  const auto members = std::find(lines.begin(), lines.end(), "-- *Personer");
  const auto competitions = std::find(lines.begin(), lines.end(), "-- *AnmVal") - 2;
  ASSERT_LT(members, competitions);
  EXPECT_LT(competitions - members - 1, 3);  // not every member
  std::vector<std::string> sections;
  for (std::size_t i = 1; i < tvl.size(); ++i) sections.push_back("-- " + tvl[i]);
  EXPECT_EQ(std::vector<std::string>(competitions, lines.end()), sections);
  EXPECT_EQ(CounterDepth(), 0);
}

// Without a club there is nothing to dump: no dialog, and the line says so.
TEST_F(SqlDump, WithoutAClubNothingIsAsked) {
  CloseMedlFiles();
  ExportDataSql(&owner);
  EXPECT_EQ(MyMsg.str(), T("Ingen förening är vald, inget att exportera"));
}

}  // namespace
