// The giro batches, watched form by form through the giro printing: the
// texts and fields of the entry, summed and member-fee forms, the club's
// account for every giro mode, the question about a missing payee, forms
// that never inherit the buffer's last form, and Cancel.
#include <QDialog>

#include "ReportFixture.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"
#include "girolabels/GiroFile.h"
#include "girolabels/GiroPrint.h"
#include "reports/QxGiro.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "runtime/GloDefs.h"
#include "sharedforms/ERapport.h"

namespace {

struct Form {
  TGiroRec rec;
  Tgirotyp kind;
  std::string text() const { return GiroText(rec); }
  std::string adr() const { return GiroAdrText(rec); }
};

class GiroBatch : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    EtikettSetting = TEtikettSetting{};
    EtikettSetting.Env = testsupport::MakeTestEnv({});
    EtikettSetting.Xdeln = EtikettSetting.Xw = 2000;
    EtikettSetting.Ydeln = EtikettSetting.Yh = 1000;
    EtikettSetting.Xn = EtikettSetting.Yn = 1;
    EtikettSetting.Kopior = 1;
    Buf::InfoRec.EgetPG = "1234-4";
    Buf::InfoRec.EgetBG = "555-5555";
    Buf::InfoRec.postgiromode = Tgirotyp::plusgiro;
    InstallGiroPrintObserver([this](const TGiroRec& r, Tgirotyp kind) { forms.push_back({r, kind}); });
    // What a visit to the giro register leaves in the buffer.
    ClearGiroRec();
    GiroRec.EgetKonto = "9999-9";
    GiroRec.Referens = "12345";
    GiroRec.Lnr = "Z";
    GiroRec.AttBetala = "77";
  }
  void TearDown() override {
    InstallGiroPrintObserver({});
    ReportTest::TearDown();
  }
  void PickAllCompetitions() {
    ui.dialog("TEPickForm", [](QDialog& d) {
      uiscript::Click(d, "allbtn");
      uiscript::Click(d, "okBtn");
    });
  }
  static void ExpectFreshFields(const Form& f) {
    EXPECT_EQ(f.rec.EgetKonto.str(), "");
    EXPECT_EQ(f.rec.Referens.str(), "");
    EXPECT_EQ(f.rec.Lnr.str(), "");
    EXPECT_EQ(f.rec.Mottagare.str(), "Testklubben OK");
  }
  std::vector<Form> forms;
};

TEST_F(GiroBatch, EntryFormsOnePerEntry) {
  const std::int32_t anna = AddMember({.first = "Anna", .last = "Berg"});
  persanmRec own = Entry(anna, "H21", 100);
  own.logi[1] = 1;
  persanmRec late = Entry(anna, "D21", 0);
  late.eavgflag = 1;
  late.avgflag = 3;
  persanmRec gone = Entry(anna, "H10", 40);
  gone.prec = 999;
  gone.firstname = "Ingen";
  gone.lastname = "Alls";
  AddCompetition("18-05-01", "OK Arr", {own, late, gone}, 50);
  PickAllCompetitions();
  PrintTvlGiro(&owner);
  ui.finish();
  ASSERT_EQ(forms.size(), 3u);
  std::uint8_t cat = 0;
  const double reference = CalcEntryFee(Buf::AnmRec, 'E', "H60", "", cat);
  // The fixture names its competitions with source (UTF-8) bytes.
  EXPECT_EQ(forms[0].text(), std::string("\"OK Arr\"/ Tävling 18-05-01 18-05-01\r\n"
                               "PG:1234-4, BG:555-5555\r\n"
                               "\r\n"
                               "Klass : \"H21\"\r\n"
                               "Anmavg:  100.00\r\n"
                               "Extra1 :  50.00\r\n\r\n\r\n"
                               "Extra4 :\r\n"
                               "\r\n"));
  EXPECT_EQ(forms[0].adr(), "Anna Berg\r\nStorgatan 1\r\n123 45 Byn\r\n");
  EXPECT_NE(forms[1].text().find("Anmavg: " + RealToStr2(reference, 7) + "\r\n"), std::string::npos)
      << "no fee of its own: the late fee of the category's reference class";
  EXPECT_NE(forms[1].text().find(T("Efteranmäld\r\n")), std::string::npos);
  EXPECT_EQ(forms[2].adr(), T("Okänd ev. raderad medlem\r\n\r\n \r\n"));
  for (const Form& f : forms) {
    ExpectFreshFields(f);
    EXPECT_EQ(f.rec.TillG.str(), "1234-4");
    EXPECT_EQ(f.rec.AttBetala.str(), "");
    EXPECT_EQ(f.kind, Tgirotyp::plusgiro);
  }
  EXPECT_FALSE(PrRunning());
}

TEST_F(GiroBatch, TheClubsAccountForEveryGiroMode) {
  const std::int32_t anna = AddMember({.first = "Anna", .last = "Berg"});
  AddCompetition("18-05-01", "OK Arr", {Entry(anna, "H21", 100)});
  Buf::InfoRec.Category[1].Name = "S";
  Buf::InfoRec.Category[1].medlavg = 300;
  pick->recs = {anna};
  struct Case {
    std::uint8_t mode;
    Tgirotyp kind;
    const char* account;
  } cases[] = {{0, Tgirotyp::plusgiro, "1234-4"},  {1, Tgirotyp::postgiro, "1234-4"},
               {2, Tgirotyp::postgiro1, "1234-4"}, {3, Tgirotyp::bankgiro, "555-5555"},
               {4, Tgirotyp::bankgiro1, "555-5555"}, {9, Tgirotyp::plusgiro, "1234-4"}};
  for (const Case& c : cases) {
    Buf::InfoRec.postgiromode = static_cast<Tgirotyp>(c.mode);
    forms.clear();
    PickAllCompetitions();
    PrintTvlGiro(&owner);
    PrintMedlAvgGiro(&owner);
    PickAllCompetitions();
    PrintMedlTvlGiro(&owner);
    ui.finish();
    ASSERT_EQ(forms.size(), 4u) << +c.mode;  // entry, member fee, member and totals
    for (const Form& f : forms) {
      EXPECT_EQ(f.kind, c.kind) << +c.mode;
      EXPECT_EQ(f.rec.TillG.str(), c.account) << +c.mode;
    }
  }
}

TEST_F(GiroBatch, AMissingPayeeAsksBeforeOrAfterThePickList) {
  const std::int32_t anna = AddMember({.first = "Anna", .last = "Berg"});
  AddCompetition("18-05-01", "OK Arr", {Entry(anna, "H21", 100)});
  Buf::InfoRec.EgetPG.clear();
  pick->recs = {anna};
  // Yes ends the batch: before the competition pick list, after the member one.
  ui.box(101, platform::kIdYes);
  PrintTvlGiro(&owner);
  EXPECT_EQ(ui.boxes().back().text.toStdString().rfind("Betalningsmottagare/GiroNr ej angivna", 0), 0u);
  ui.box(101, platform::kIdYes);
  PrintMedlAvgGiro(&owner);
  ui.finish();
  EXPECT_EQ(pick->made, 1);
  EXPECT_TRUE(forms.empty());
  EXPECT_EQ(Jobs(), 0);
  // No, or a box closed without an answer, prints with the field empty.
  ui.box(101, platform::kIdNo);
  PickAllCompetitions();
  PrintTvlGiro(&owner);
  ui.box(101, platform::kIdNone);
  PrintMedlAvgGiro(&owner);
  ui.finish();
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(forms[0].rec.TillG.str(), "");
}

TEST_F(GiroBatch, SummedFormsPerMemberAndTheTotals) {
  const std::int32_t anna = AddMember({.first = "Anna", .last = "Berg"});
  const std::int32_t bo = AddMember({.first = "Bo", .last = "Ek"});
  persanmRec a1 = Entry(anna, "H21", 100);
  a1.logi[1] = 1;
  persanmRec a2 = Entry(anna, "H21", 60);
  a2.eavgflag = 1;
  a2.plats = -3;
  AddCompetition("18-05-01", "Arr1", {a1}, 50);
  AddCompetition("18-05-02", "Arr2", {a2});
  AddMember({.first = "Cilla", .last = "Utan"});
  pick->recs = AllMembers();
  PickAllCompetitions();
  PrintMedlTvlGiro(&owner);
  ui.finish();
  (void)bo;
  ASSERT_EQ(forms.size(), 2u) << "members without entries get no form";
  const std::string fee = T("Anmälningsavgift  : "), logi = "Logi mm           : ";
  const std::string expected = T("\"Testklubben OK\"\r\nPG:1234-4, BG:555-5555\r\n\r\n") +
                               T("Antal anmälningar :    2\r\n") + fee + " 160.00\r\n" + logi + "  50.00\r\n\r\n" +
                               "Antal \"ej start\"  :    1\r\n" + fee + "  60.00\r\n" + logi + "   0.00\r\n\r\n" +
                               "Antal efteranm... :    1\r\n" + fee + "  60.00\r\n" + logi + "   0.00\r\n";
  EXPECT_EQ(forms[0].text(), expected);
  EXPECT_EQ(forms[0].adr(), "Anna Berg\r\nStorgatan 1\r\n123 45 Byn\r\n");
  EXPECT_EQ(forms[1].text(), expected) << "the totals of the one member";
  EXPECT_EQ(forms[1].adr(), "Sammanlagt \r\n\r\n \r\n");
  for (const Form& f : forms) ExpectFreshFields(f);

  // The bankgiro forms carry the sums as a table.
  Buf::InfoRec.postgiromode = Tgirotyp::bankgiro;
  forms.clear();
  PickAllCompetitions();
  PrintMedlTvlGiro(&owner);
  ui.finish();
  ASSERT_EQ(forms.size(), 2u);
  const std::string table = forms[0].text();
  auto cell = [](const std::string& s, char fill) { return PadRightCh(s, fill, 17); };
  EXPECT_NE(table.find(cell("", '.') + " " + cell("antal", '.') + " " + cell("avgift", '.') + " " +
                       cell("logi", '.') + "\r\n"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find(cell(T("anmälningar"), ' ') + " " + cell("   2", ' ') + " " + cell(" 160.00", ' ') + " " +
                       cell("  50.00", ' ') + "\r\n"),
            std::string::npos)
      << table;
}

TEST_F(GiroBatch, CancelStopsTheBatchWithoutTheTotals) {
  const std::int32_t anna = AddMember({.first = "Anna", .last = "Berg"});
  const std::int32_t bo = AddMember({.first = "Bo", .last = "Ek"});
  AddCompetition("18-05-01", "Arr1", {Entry(anna, "H21", 100), Entry(bo, "H21", 100)});
  pick->recs = {anna, bo};
  doubles.cancelAt = 2;  // while Anna's form is printed
  PickAllCompetitions();
  PrintMedlTvlGiro(&owner);
  ui.finish();
  EXPECT_EQ(forms.size(), 1u);
  EXPECT_TRUE(canvas.Log().Has(testsupport::CanvasOp::Discard));
}

TEST_F(GiroBatch, MemberFeeFormsCarryTheGiroText) {
  Buf::InfoRec.Category[1].Name = "S";
  Buf::InfoRec.Category[1].medlavg = 300;
  for (int i = 1; i <= 9; ++i) Buf::InfoRec.girotext[i] = "Rad " + std::to_string(i);
  const std::int32_t anna = AddMember({.first = "Anna", .last = "Berg", .avg = "S"});
  const std::int32_t bo = AddMember({.first = "Bo", .last = "Ek"});
  {
    // A fee code that no category has, as an import may leave it.
    std::int32_t r = bo;
    bool ok = false, eof = false;
    GetMedl(RcRtn, "", r, ok, eof);
    Buf::MedlRec.avgkod = "QQ";
    EPutRec(MedlFile, bo, Buf::MedlRec);
  }
  pick->recs = {anna, bo};
  UpdateNowStr();
  const std::string date = DateTimeStr(18);
  auto line = [](std::string s) { return PadRight(s, 80); };

  Buf::InfoRec.postgiromode = Tgirotyp::bankgiro;
  PrintMedlAvgGiro(&owner);
  ASSERT_EQ(forms.size(), 2u);
  auto right = [&](std::string s, int i) {
    s = line(s);
    const std::string t = "Rad " + std::to_string(i);
    s.replace(40, t.size(), t);
    return s + "\r\n";
  };
  EXPECT_EQ(forms[0].text(), right("Testklubben OK " + date, 3) + right("PG:1234-4, BG:555-5555", 4) +
                                 right("", 5) + right("Medlavg: 300.00", 6) + right("", 7) + right("Rad 1", 8) +
                                 right("Rad 2", 9));
  EXPECT_EQ(forms[0].rec.AttBetala.str(), "300.00");
  EXPECT_NE(forms[1].text().find(T("Medlavg: Okänd avgiftskategori")), std::string::npos);
  EXPECT_EQ(forms[1].rec.AttBetala.str(), "");
  EXPECT_EQ(forms[1].kind, Tgirotyp::bankgiro);
  for (const Form& f : forms) ExpectFreshFields(f);

  Buf::InfoRec.postgiromode = Tgirotyp::postgiro1;
  forms.clear();
  PrintMedlAvgGiro(&owner);
  ASSERT_EQ(forms.size(), 2u);
  std::string plain;
  for (int i = 1; i <= 9; ++i) plain += "Rad " + std::to_string(i) + "\r\n";
  EXPECT_EQ(forms[0].text().substr(5 * 82), plain) << "the plain giro-text lines after five padded lines";
  EXPECT_EQ(forms[0].kind, Tgirotyp::postgiro1);
}

}  // namespace
