// The on-screen views on a small club: the grid cells, caption, status text
// and heading rows of each view, the members of entries found through the
// shared lookup (never by a reused record number alone), the filters put
// back, and the refusals of a view without data.
#include <QApplication>
#include <QDialog>

#include "ReportFixture.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"
#include "platform/Ui.h"
#include "reports/QxVisaMedl.h"
#include "reports/QxVisaTvl.h"
#include "runtime/ECountForm.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "sharedforms/GridForm.h"

namespace {

const char* kNone = "<none>";

// The cells of a grid row as the view wrote them: without the builder's
// two leading and four trailing blanks, "<none>" for a cell never written,
// and the unwritten cells at the end left out.
std::vector<std::string> Row(int r) {
  const TGridData& d = NewestGrid()->Data();
  std::vector<std::string> out;
  for (int c = 0; c < d.Cols(); ++c) {
    const std::string& cell = d.Cell(r, c);
    out.push_back(cell.size() >= 6 ? cell.substr(2, cell.size() - 6) : kNone);
  }
  while (!out.empty() && out.back() == kNone) out.pop_back();
  return out;
}

using Cells = std::vector<std::string>;

class ViewsTest : public ReportTest {
 protected:
  void TearDown() override {
    platform::CloseModelessWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReportTest::TearDown();
  }
  static int Rows() { return NewestGrid()->Data().Rows(); }
  // The competition pick dialog, answered with every line chosen.
  void PickAllCompetitions() {
    ui.dialog("TEPickForm", [](QDialog& d) { uiscript::Click(d, "allbtn"); });
  }
  static persanmRec Result(persanmRec e, TPlatsStatus plats, std::int16_t startande = 0, std::int32_t ltid = 0,
                           std::int32_t segrtid = 0, std::uint32_t bansize = 0, std::uint8_t mark = 0) {
    e.plats = plats;
    e.startande = startande;
    e.ltid = ltid;
    e.segrtid = segrtid;
    e.bansize = bansize;
    e.mark = mark;
    return e;
  }
};

TEST_F(ViewsTest, MemberListShowsEveryFieldAndBlanksForMissingNumbers) {
  const std::int32_t anna = AddMember({.first = "Anna", .last = "Berg", .lnr = "0012", .si = 123456, .em = 77,
                                       .ranking = 17, .funkt = T("Kassör")});
  std::int32_t rec = anna;
  bool ok = false, eof = false;
  GetMedl(RcRtn, "", rec, ok, eof);
  DeleteMedl(RcRtn, "", anna, false);
  Buf::MedlRec.rankingpoints = 250;
  Buf::MedlRec.emailadr = "anna@example.org";
  AddMedl(false, rec);
  AddMember({.first = "Bo", .last = "Ek", .persnr = "051231-0000", .aktiv = "H16"});
  pick->recs = AllMembers();
  ShowMedlLista(&owner);

  ASSERT_NE(NewestGrid(), nullptr);
  EXPECT_TRUE(NewestGrid()->isVisible());
  EXPECT_EQ(NewestGrid()->Data().caption, "MedlVW64: medlemsrapport: Testklubben OK 2024-03-05");
  EXPECT_EQ(Row(0), (Cells{"Lnr", "Efternamn", T("Förnamn"), "Adress", "Postnr", "Adrort", "Telefon", "Email",
                           "Persnr", "Ut", "Av", "Funkt", "BrickSI", "BrickEM", "Klass", "Ranking", T("Poäng")}));
  EXPECT_EQ(Row(1), (Cells{"0012", "Berg", "Anna", "Storgatan 1", "123 45", "Byn", "08-123456", "anna@example.org",
                           "800101-1234", "A", "S", T("Kassör"), "123456", "    77", "H21", "(   17)", "00250"}));
  EXPECT_EQ(Row(2), (Cells{"9999", "Ek", "Bo", "Storgatan 1", "123 45", "Byn", "08-123456", "", "051231-0000", "A",
                           "S", "", " ", " ", "H16", " ", " "}));
  EXPECT_EQ(Row(3), Cells{});
  EXPECT_TRUE(pick->options.sorter && pick->options.sforce && pick->options.filter && pick->options.fforce);
  EXPECT_EQ(pick->title, T("Välj medlem(mar)"));
}

TEST_F(ViewsTest, ViewsWithoutDataSayWhyAndShowNothing) {
  struct Case {
    void (*view)(QWidget*);
    const char* message;
  } cases[] = {
      {ShowKlasskontroll, "Inga aktiva medlemmar inmatade!"},
      {ShowAnmRapport, "Inga tävlingsinbjudningar/medlemmar inmatade!"},
      {[](QWidget* w) { ShowTvlLista(w, 2); }, "Inga tävlingsinbjudningar inmatade!"},
  };
  for (const Case& c : cases) {
    MyMsg.clear();
    c.view(&owner);
    EXPECT_EQ(MyMsg.str(), T(c.message));
  }
  EXPECT_EQ(pick->made, 0);
  EXPECT_TRUE(platform::ModelessWindows().empty());
  // A cancelled pick shows nothing and puts the filters back.
  AddMember({.first = "Anna", .last = "Berg"});
  pick->cancel = true;
  ShowKlasskontroll(&owner);
  EXPECT_TRUE(platform::ModelessWindows().empty());
  EXPECT_EQ(Buf::InfoRec.xfilter[1], 0);
}

TEST_F(ViewsTest, ClassCheckListsOnlyMembersWhoseClassDoesNotFit) {
  AddMember({.first = "Ada", .last = "Ek", .persnr = "", .lnr = "0001"});
  AddMember({.first = "Bo", .last = "Ek", .persnr = "A10101-1234", .lnr = "0002"});
  AddMember({.first = "Cia", .last = "Ek", .persnr = "000101-1234", .lnr = "0003"});  // 24 in 2024: fits H21
  AddMember({.first = "Dan", .last = "Ek", .persnr = "050101-1234", .lnr = "0004"});  // 19: H21 is too old
  pick->recs = AllMembers();
  ShowKlasskontroll(&owner);
  ASSERT_NE(NewestGrid(), nullptr);
  EXPECT_EQ(NewestGrid()->Data().caption, "MedlVW64: klasskontroll: Testklubben OK 2024-03-05");
  EXPECT_EQ(Row(0), (Cells{"nr", "namn", "klass", "personnummer", "kommentar"}));
  EXPECT_EQ(Row(1), (Cells{"0001", "Ada Ek", "H21", "", T("\"Födelseår saknas!!\"")}));
  EXPECT_EQ(Row(2), (Cells{"0002", "Bo Ek", "H21", "A10101-1234",
                           T("\"Fel tecken i personnumret, endast numerer tillåtna\"")}));
  ASSERT_EQ(Row(3).size(), 5u);
  EXPECT_EQ(Row(3)[0], "0004");
  EXPECT_EQ(Row(4), Cells{});
  EXPECT_EQ(NewestGrid()->StatusText(), "Antal:   3 [  4]");
  // The filters were set aside for the pick and are back.
  EXPECT_EQ(pick->info.xfilter[1], 1);
  EXPECT_EQ(Buf::InfoRec.xfilter[1], 0);
}

TEST_F(ViewsTest, EntriesViewListsEachMembersEntriesWithSumsAndAHeadingRow) {
  const std::int32_t anna = AddMember({.first = "Anna", .last = "Berg"});
  const std::int32_t bo = AddMember({.first = "Bo", .last = "Ek"});
  persanmRec placed = Result(Entry(anna, "D21", 100), 3, 45, 3754, 3600, 7000, 2);
  placed.eavgflag = 1;
  placed.logi[2] = 1;
  persanmRec free = Entry(anna, "D21", 0);  // no fee of its own: the class fee is charged
  free.plats = Plats::EjStartat;
  // A deleted member's entry whose record number now belongs to Anna.
  persanmRec stranger = Entry(anna, "H21", 55);
  stranger.firstname = "Gammal";
  stranger.lastname = "Medlem";
  AddCompetition("24-04-01", "OK Ett", {placed, Result(Entry(bo, "H21", 80), Plats::Code5), stranger}, 0, 150);
  AddCompetition("24-05-01", T("OK Två"), {free, Result(Entry(bo, "H21", 80), Plats::Code11)});
  std::int32_t rec = 0;
  bool ok = false, eof = false;
  GetAnm(ClearRtn, "", rec, ok, eof);
  GetAnm(NextRtn, "", rec, ok, eof);
  GetAnm(NextRtn, "", rec, ok, eof);
  std::uint8_t cat = 0;
  const double classFee = CalcEntryFee(Buf::AnmRec, ' ', "D21", "H21", cat);
  ASSERT_GT(classFee, 0);

  pick->recs = {anna, bo};
  ShowAnmRapport(&owner);
  ASSERT_NE(NewestGrid(), nullptr);
  EXPECT_EQ(NewestGrid()->Data().caption, T("MedlVW64: anmälningar: Testklubben OK 2024-03-05"));
  EXPECT_EQ(Row(0), (Cells{"datum", T("tävling"), T("arrangör"), "klass", "plac [av]", T("tid märke [segr](efter)"),
                           T("banlängd"), "kmtid", T("poäng"), "avgift", "eftanm", "logi1", "logi2", "logi3"}));
  const std::string fee = RealToStr2(classFee, 7);
  const std::vector<Cells> expected = {
      {"24-04-01", std::string("Tävling 24-04-01"), "OK Ett", "D21", "3 [45] ", "062:34  S [060:00](002:34)", "7000", "8.94",
       "95.90", " 100.00", "X ", "", "150.00", ""},
      {"24-05-01", std::string("Tävling 24-05-01"), T("OK Två"), "D21", "ej startat", "", "", "", "", fee, "  ", "", "", ""},
      {},
      {"", "", T("tävlingsanm:"), "  2", RealToStr2(100 + classFee, 7), " 150.00"},
      {"", "", "\"ej start\":", "  1", fee, "   0.00"},
      {"", "Anna", "Berg", "H21"},
      {},
      {"24-04-01", std::string("Tävling 24-04-01"), "OK Ett", "H21", T("fullöljt"), "", "", "", "", "  80.00", "  ", "", "", ""},
      {"24-05-01", std::string("Tävling 24-05-01"), T("OK Två"), "H21", T("godkänd"), "", "", "", "", "  80.00", "  ", "", "", ""},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Row(static_cast<int>(i) + 1), expected[i]) << i + 1;
  EXPECT_TRUE(NewestGrid()->Data().IsHeadingRow(7));
  EXPECT_FALSE(NewestGrid()->Data().IsHeadingRow(6));
  EXPECT_EQ(Row(13), (Cells{"", "Bo", "Ek", "H21"}));
  EXPECT_TRUE(NewestGrid()->Data().IsHeadingRow(14));
  EXPECT_EQ(CounterDepth(), 0) << "the progress window is closed";
  EXPECT_EQ(Buf::InfoRec.xfilter[1], 0);
}

TEST_F(ViewsTest, BadgesShowEachMemberOnceUnderTheBestLevelSixToARow) {
  std::vector<std::int32_t> members;
  for (int i = 0; i < 13; ++i) members.push_back(AddMember({.first = "M" + std::to_string(i + 10), .last = "Ek"}));
  const std::int32_t best = AddMember({.first = "Anna", .last = "Berg"});
  const std::int32_t damaged = AddMember({.first = "Cia", .last = "Berg"});
  std::vector<persanmRec> first, second;
  for (std::int32_t m : members) first.push_back(Result(Entry(m, "H21", 0), 1, 0, 0, 0, 0, 3));
  first.push_back(Result(Entry(best, "D21", 0), 1, 0, 0, 0, 0, 2));
  first.push_back(Result(Entry(damaged, "D21", 0), 1, 0, 0, 0, 0, 12));  // a level above 9 is none
  second.push_back(Result(Entry(best, "D21", 0), 1, 0, 0, 0, 0, 7));
  persanmRec reused = Result(Entry(damaged, "D21", 0), 1, 0, 0, 0, 0, 9);
  reused.firstname = "Gammal";  // record number reused: not Cia's badge
  second.push_back(reused);
  AddCompetition("24-04-01", "OK Ett", first);
  AddCompetition("24-05-01", T("OK Två"), second);
  pick->recs = AllMembers();
  ShowMarkestagning(&owner);
  ASSERT_NE(NewestGrid(), nullptr);
  EXPECT_EQ(Row(0), (Cells{T("märke"), "namn...."}));
  EXPECT_EQ(Row(1), (Cells{"Brons"}));
  EXPECT_EQ(Row(2), (Cells{"Silver"}));
  EXPECT_EQ(Row(3), (Cells{"Guld", "M10 Ek", "M11 Ek", "M12 Ek", "M13 Ek", "M14 Ek", "M15 Ek"}));
  EXPECT_EQ(Row(4), (Cells{"", "M16 Ek", "M17 Ek", "M18 Ek", "M19 Ek", "M20 Ek", "M21 Ek"}));
  EXPECT_EQ(Row(5), (Cells{"", "M22 Ek"}));
  EXPECT_EQ(Row(6), (Cells{T("ungdomens Järn")}));
  EXPECT_EQ(Row(9), (Cells{"ungdomens Guld", "Anna Berg"}));
  EXPECT_EQ(Row(11), (Cells{T("ungdomens Mästar")}));
  EXPECT_EQ(Row(12), Cells{});
  EXPECT_EQ(CounterDepth(), 0);
}

TEST_F(ViewsTest, CompetitionListInAllModes) {
  const std::int32_t anna = AddMember({.first = "Anna", .last = "Berg"});
  const std::int32_t bo = AddMember({.first = "Bo", .last = "Ek"});
  persanmRec early = Entry(anna, "D21", 0);
  early.stid = 10 * 3600 + 30 * 60;
  AddCompetition("24-03-01", "OK Ett", {Result(early, 2, 30, 3754, 3600, 7000), Result(Entry(bo, "HPRE", 0), 1, 0, 1800)});
  // Today's second competition has not yet taken place ("24-03-05A" comes
  // after today's date): shown with its entries only, also in the results
  // mode. The one dated in June is not offered there at all.
  AddCompetition("24-03-05A", "OK Idag", {Entry(anna, "D21", 0), Entry(bo, "H21", 0)});
  AddCompetition("24-06-01", "OK Sex", {Entry(anna, "D21", 0)});
  AddCompetition("24-02-01", "OK Tom", {});
  // The deadline texts carry the century.
  std::vector<std::int32_t> recs;
  std::int32_t rec = 0;
  bool ok = false, eof = false;
  GetAnm(ClearRtn, "", rec, ok, eof);
  for (GetAnm(NextRtn, "", rec, ok, eof); !eof; GetAnm(NextRtn, "", rec, ok, eof))
    if (ok) recs.push_back(rec);
  for (std::int32_t at : recs) {
    DeleteAnm(RcRtn, "", at, false);
    Buf::AnmRec.eDatum = "Fredag  2024-01-01";
    Buf::AnmRec.aDatum = "Fredag  2024-01-02";
    Buf::AnmRec.iDatum = "Fredag  2024-01-03";
    std::int32_t again = at;
    AddAnm(false, again);
  }

  PickAllCompetitions();
  ShowTvlLista(&owner, 2);
  ui.finish();
  ASSERT_NE(NewestGrid(), nullptr);
  EXPECT_EQ(NewestGrid()->Data().caption, T("MedlVW64: tävlingsresultat: Testklubben OK 2024-03-05"));
  EXPECT_EQ(Row(0), (Cells{"", T("Tävling"), T("Arrangör")}));
  // Past competitions by date; the one without entries shows nothing.
  EXPECT_EQ(Row(1), (Cells{"24-03-01", std::string("Tävling 24-03-01"), "OK Ett"}));
  EXPECT_EQ(Row(2), (Cells{"", "D21 10:30 Anna Berg", "  2 [ 30] 062:34 [060] [!002:34] 7000 8.94 P95.90"}));
  EXPECT_EQ(Row(3), (Cells{"", "HPRE Bo Ek", "  1  30"}));
  EXPECT_EQ(Row(4), (Cells{"24-03-05A", std::string("Tävling 24-03-05A"), "OK Idag", T("Lördag 24-03-05A"), "Fredag  2024-01-03",
                           "Fredag  2024-01-02", "Fredag  2024-01-01"}));
  EXPECT_EQ(Row(5), (Cells{"", "D21 Anna Berg", "H21 Bo Ek"}));
  EXPECT_EQ(Row(6), Cells{});

  PickAllCompetitions();
  ShowTvlLista(&owner, 0);
  ui.finish();
  EXPECT_EQ(NewestGrid()->Data().caption, T("MedlVW64: aktuella tävlingsinbjudningar: Testklubben OK 2024-03-05"));
  EXPECT_EQ(Row(0), (Cells{"", T("Tävling"), T("Arrangör"), "Tävl.datum", "Anm. datum lokalt", "Anm. till arr.",
                           "EfterAnm. till arr."}));
  ASSERT_EQ(Row(1).size(), 7u);
  EXPECT_EQ(Row(1)[2], "OK Idag") << "only competitions still to come";
  ASSERT_EQ(Row(2).size(), 7u);
  EXPECT_EQ(Row(2)[2], "OK Sex");
  EXPECT_EQ(Row(3), Cells{});
}

TEST_F(ViewsTest, TeamsAreShownInsteadOfEntriesAndInTheResultsExchange) {
  const std::int32_t anna = AddMember({.first = "Anna", .last = "Berg"});
  const std::int32_t bo = AddMember({.first = "Bo", .last = "Ek"});
  AddCompetition("24-03-01", "OK Ett", {Result(Entry(anna, "D21", 0), 3, 0, 0, 0, 0, 3), Result(Entry(bo, "H21", 0), -3)});
  InitAnmRec();
  Buf::AnmRec.tDatum = "24-02-01";
  Buf::AnmRec.Arr = "Stafett OK";
  Buf::AnmRec.Tvl = "Stafetten";
  Buf::AnmRec.persAnm[1] = Entry(anna, "D21", 0);
  InitLagRec();
  Buf::LagRec.L[1].count = 1;
  Buf::LagRec.L[1].text = "Lag 1";
  Buf::LagRec.L[1].plac = 2;
  Buf::LagRec.L[1].nstart = 9;
  Buf::LagRec.L[1].ltid = 7300;
  Buf::LagRec.L[1].segrartid = 7200;
  Buf::LagRec.L[2].count = 1;
  Buf::LagRec.L[2].text = "Lag 2";
  Buf::LagRec.L[2].plac = -2;
  SumLagTotals();
  std::int32_t rec = 0;
  AddAnm(true, rec);
  ASSERT_TRUE(IsamSucceeded);

  PickAllCompetitions();
  ShowResultatbors(&owner);
  ui.finish();
  ASSERT_NE(NewestGrid(), nullptr);
  EXPECT_EQ(Row(0), (Cells{"", T("tävling"), T("arrangör"), "", "resultat"}));
  EXPECT_EQ(Row(1), (Cells{"24-02-01", "Stafetten", "Stafett OK", "", "Lag 1", "", "2"}));
  EXPECT_EQ(Row(2), Cells{});
  EXPECT_EQ(Row(3), (Cells{"24-03-01", std::string("Tävling 24-03-01"), "OK Ett", "", "D21", "Anna Berg", "  3 G  "}));
  EXPECT_EQ(Row(4), Cells{});
  EXPECT_EQ(Row(5), Cells{});

  PickAllCompetitions();
  ShowTvlLista(&owner, 2);
  ui.finish();
  EXPECT_EQ(Row(1), (Cells{"24-02-01", "Stafetten", "Stafett OK"}));
  EXPECT_EQ(Row(2), (Cells{"", "Lag 1", "  2 [  9] 121:40 [120:00][!001:40] P98.63"}));
  EXPECT_EQ(Row(3), (Cells{"", "Lag 2", T("utgått")}));
  EXPECT_EQ(Row(5), (Cells{"", "D21 Anna Berg", "  3"}));
  EXPECT_EQ(Row(6), (Cells{"", "H21 Bo Ek", "ej startat"}));
}

TEST(ViewWords, ResultWordsOfTheTwoViewsDifferOnlyWhereTheyShould) {
  for (int code = 0; code >= -12; --code) {
    const std::string a = AnmRapportResultWord(static_cast<TPlatsStatus>(code));
    const std::string t = TvlResultWord(static_cast<TPlatsStatus>(code));
    if (code == -12) {
      EXPECT_TRUE(a.empty() && t.empty());
    } else if (code == -5) {
      EXPECT_EQ(a, T("fullöljt"));
      EXPECT_EQ(t, T("fullföljt"));
    } else {
      EXPECT_EQ(a, t) << code;
    }
  }
  EXPECT_EQ(MarkLabel(9), T("ungdomens Mästar"));
  EXPECT_EQ(MarkLabel(10), "");
}

}  // namespace
