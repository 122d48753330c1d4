#include "ExchangeFixture.h"

#include <fstream>
#include <sstream>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "reports/ImportFile.h"
#include "runtime/OvkTypes.h"
#include "support/ClubSetup.h"

void ExchangeTest::SetUp() {
  ReportTest::SetUp();
  ASSERT_TRUE(out_.isValid());
  ASSERT_TRUE(fresh_.isValid());
  owner.setWindowTitle(QStringLiteral("medlemsvemo64"));
}

void ExchangeTest::TearDown() { ReportTest::TearDown(); }

std::string ExchangeTest::Out(const std::string& name) const {
  return out_.path().toStdString() + "/" + name;
}

std::string ExchangeTest::ExportTo(const std::string& name, void (*exporter)(QWidget*)) {
  ui.saveFile(Out(name));
  exporter(&owner);
  return Out(name);
}

std::string ExchangeTest::Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> ExchangeTest::Lines(const std::string& path) {
  const std::string bytes = Bytes(path);
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < bytes.size()) {
    std::size_t end = bytes.find("\r\n", from);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

void ExchangeTest::WriteFile(const std::string& name, const std::vector<std::string>& lines) {
  std::ofstream f(Out(name), std::ios::binary);
  for (const std::string& l : lines) f << l << "\r\n";
}

void ExchangeTest::Import(const std::vector<UiScript::ChosenFile>& files) {
  ui.chooseFiles(out_.path().toStdString(), files);
  ImportFile(&owner);
}

void ExchangeTest::FreshDataFolder() {
  testsupport::ResetClubData(fresh_.path().toStdString());
  testsupport::StartClubData();
  CreateClubFile(nullptr);
  ASSERT_TRUE(DbOk);
  ASSERT_FALSE(MedlOpen);
}

bool ExchangeTest::ReadCompetition(const std::string& key) {
  std::int32_t rec = 0;
  bool ok = false, eof = false;
  GetAnm(FindRtn, key, rec, ok, eof);
  return ok;
}

bool ExchangeTest::Logged(const std::string& part) {
  for (const std::string& line : Log())
    if (line.find(part) != std::string::npos) return true;
  return false;
}

void ExchangeTest::BuildClub() {
  InfoRec& r = Buf::InfoRec;
  r.EgetBG = "123-4567";
  r.EgetPG = "12 34 56-7";
  r.postgiromode = Tgirotyp::bankgiro1;
  r.Category[1].Name = "f";
  r.Category[1].medlavg = 150;
  r.Category[2].Name = "S";
  r.Category[2].medlavg = 300.5;
  r.avge = 130;
  r.avgu = 60;
  r.avgo = 90;
  r.licens = 1;
  r.adress[1] = "OK Test";
  r.adress[2] = T("Box 12; Vägen");
  r.adress[4] = "123 45 Byn";
  r.adressS[1] = T("Tävlingsledare");
  r.adressK[3] = "\"Kassor\"";
  r.girotext[1] = "*** OBS ***";
  r.girotext[2] = ";inte kommentar";
  r.girotext[4] = T("Glöm inte årsavgiften!");
  ASSERT_TRUE(WriteBackInfoRec());

  const std::int32_t johan = AddMember({.first = "Johan", .last = "Andersson", .persnr = "800101-1111",
                                        .aktiv = "H21", .lnr = "0001", .si = 123456, .ranking = 17,
                                        .avg = "f"});
  const std::int32_t johanna = AddMember({.first = "Johanna", .last = "Andersson", .persnr = "820202-2222",
                                          .aktiv = "D21", .lnr = "0002", .avg = "S"});
  const std::int32_t asa = AddMember({.first = T("Åsa"), .last = T("Öberg"), .persnr = "", .aktiv = "",
                                      .lnr = "0003", .adress = "", .postnr = "", .ort = "", .tfn = "",
                                      .utd = "", .avg = "ZZ"});
  bool ok = false, eof = false;
  std::int32_t rec = johan;
  DeleteMedl(RcRtn, "", rec, false);
  Buf::MedlRec.rankingpoints = 1250;
  Buf::MedlRec.emailadr = "johan@example.se";
  Buf::MedlRec.bricknummerem = 987;
  AddMedl(false, rec);
  (void)ok;
  (void)eof;

  persanmRec e1 = Entry(johanna, "D21", 110);
  e1.avgflag = 1;
  e1.plats = 2;
  e1.startande = 31;
  e1.segrtid = 2400;
  e1.ltid = 2500;
  e1.stid = 36000;
  e1.mark = 3;
  e1.bansize = 6400;
  e1.logi[1] = 1;
  persanmRec e2 = Entry(johan, "H21", 90);
  e2.eavgflag = 1;
  e2.eavgift = 45;
  e2.plats = -3;
  persanmRec e3 = Entry(asa, "D35", 70);
  e3.avgflag = 2;
  e3.mark = 5;
  const std::int32_t a = AddCompetition("24-04-13", "OK Alfa", {e1, e2, e3}, 50, 0, 25);
  (void)a;
  AddCompetition("24-05-01", T("IK Beta, Lång"), {});
  AddCompetition("24-05-02", "*Gamma", {});
  // A relay with two team rows.
  InitAnmRec();
  Buf::AnmRec.tDatum = "24-06-07";
  Buf::AnmRec.Dag = T("Söndag");
  Buf::AnmRec.Tvl = T("Stafetten");
  Buf::AnmRec.Arr = "OK Delta";
  Buf::AnmRec.arrurl = "https://delta.example.se/stafett";
  Buf::AnmRec.postgiromode = Tgirotyp::postgiro;
  laganmRec& row1 = Buf::LagRec.L[1];
  row1.count = 2;
  row1.text = "H21, lag 1";
  row1.fee = 450;
  row1.plac = 4;
  row1.nstart = 12;
  row1.segrartid = 7200;
  row1.ltid = 7500;
  Buf::LagRec.L[2].count = 1;
  Buf::LagRec.L[2].text = "D21";
  Buf::LagRec.L[2].fee = 400;
  SumLagTotals();
  rec = 0;
  AddAnm(true, rec);
  ASSERT_TRUE(IsamSucceeded);
}
