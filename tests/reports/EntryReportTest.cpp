// The members' entry reports, entry counts and statistics over a small
// season: three competitions, entries of picked members, a deleted member
// whose record number was reused, and an entry whose record number is
// stale but whose names are a member's.
#include "ReportFixture.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXMisc.h"
#include "runtime/ESmall.h"
#include "runtime/GloDefs.h"
#include "reports/QxAnmRapport.h"
#include "runtime/ECountForm.h"
#include "sharedforms/ERapport.h"

namespace {

class EntryReport : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    a = AddMember({.first = "Anna", .last = "Berg", .persnr = "900101-1234", .aktiv = "D21", .lnr = "0001"});
    b = AddMember({.first = "Bo", .last = "Ek", .aktiv = "H21", .lnr = "0002"});
    c = AddMember({.first = "Cia", .last = "Falk", .aktiv = "D16", .lnr = "0003"});
    const std::int32_t d = AddMember({.first = "Dora", .last = "Gran"});

    persanmRec a1 = Entry(a, "D21", 100);
    a1.logi[1] = 1;
    a1.plats = 3;
    a1.startande = 40;
    a1.ltid = 3600;
    a1.segrtid = 3000;
    a1.bansize = 8000;
    a1.mark = 3;
    persanmRec b1 = Entry(b, "H21", 80);
    b1.logi[2] = 1;
    b1.plats = -3;
    persanmRec d1 = Entry(d, "D21", 90);
    AddCompetition("24-04-13", "OK Alfa", {a1, b1, d1}, 50, 30, 0);

    persanmRec a2 = Entry(a, "D21", 0);  // a late entry without a fee of its own
    a2.eavgflag = 1;
    persanmRec a3 = Entry(a, "D21", 70);
    a3.plats = -11;
    a3.stid = 37800;
    persanmRec b2 = Entry(b, "H21", 55);
    b2.prec = static_cast<std::int16_t>(c);  // stale: Cia's number, Bo's names
    AddCompetition("24-05-01", T("IK Beta Orienteringsklubb Lång"), {a2, a3, b2});
    late = Buf::AnmRec;
    AddCompetition("24-06-01", "Gamma SK", {});

    DeleteMedl(RcRtn, "", d, true);
    e = AddMember({.first = "Eva", .last = "Hed"});
    reused = e == d;
    pick->recs = {a, b, c, e};
  }

  std::int32_t a = 0, b = 0, c = 0, e = 0;
  bool reused = false;
  AnmRec late{};
};

std::vector<std::string> Card(const std::string& persnr, const std::string& name, const std::string& klass) {
  return {"Personnr    : " + persnr, "Namn        : " + name, "Adress      : Storgatan 1",
          "Ort         : 123 45 Byn", "Telefon     : 08-123456", "Utdelnkod   : A", "Avgkod      : S",
          T("Funktionär  : "), "Bricknummersi :         ", "Bricknummeremit         ",
          "Klass       : " + klass, "Ranking     :          "};
}

std::vector<std::string> Summary(const std::string& fees) {
  return {T("sammanställning"),
          T("Antal tävlingsanmälningar:    5"),
          T("Antal \"ej start\" anmäln. :    1"),
          T("Därav efteranmälningar   :    1"),
          T("Antal anmälda medlemmar  :    2"),
          T("Mest anmälda medlemmen   :    3"),
          T("Antal olika tävlingar    :    2"),
          T("Summa anmälningsavgifter : ") + fees,
          T("Summa \"ej start\" avgifter:      80.00"),
          T("Summa logi mm            :      80.00"),
          T("Summa logi mm \"ej start\" :      30.00")};
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Mode 1: a report per member with entries, in competition key order and
// slot order, with fees, extras, results and times, then the summary. Cia
// has no entry (the stale entry with her number bears Bo's names) and Eva
// inherits nothing from the deleted member whose number she got.
TEST_F(EntryReport, FullReportPerMemberLineByLine) {
  ASSERT_TRUE(reused);
  std::uint8_t cat = 0;
  const double lateFee = CalcEntryFee(late, 'E', "D21", "D21", cat);
  ASSERT_GT(lateFee, CalcEntryFee(late, ' ', "D21", "D21", cat));
  const std::string lateText = RealToStr2(lateFee, 7);
  PrintAnmRapport(&owner, 1);

  std::vector<std::string> expected{T("anmälningar")};
  Append(expected, Card("900101-1234", "Anna Berg", "D21"));
  Append(expected, {"OK Alfa", T(" Lördag 24-04-13"), " 100.00", "   50.00               ",
                    "D21       3 av [40] tid 060  G [050] 8000 7.50 P 83.33",
                    "IK Beta Orientering", T(" Lördag 24-05-01"), lateText, "X                      ",
                    "D21       resultat saknas ",
                    "IK Beta Orientering", T(" Lördag 24-05-01"), "  70.00", "                       ",
                    T("D21       start 10:30 fullföljt "),
                    T("Antal tävlingsanmälningar   :   3"), RealToStr2(170 + lateFee, 7), "  50.00",
                    "Antal \"ej start\" anm" + T("älningar:   0"), "   0.00", "   0.00"});
  Append(expected, {T("anmälningar")});
  Append(expected, Card("800101-1234", "Bo Ek", "H21"));
  Append(expected, {"OK Alfa", T(" Lördag 24-04-13"), "  80.00", "          30.00        ",
                    "H21       ej startat ",
                    "IK Beta Orientering", T(" Lördag 24-05-01"), "  55.00", "                       ",
                    "H21       resultat saknas ",
                    T("Antal tävlingsanmälningar   :   2"), " 135.00", "  30.00",
                    T("Antal \"ej start\" anmälningar:   1"), "  80.00", "  30.00"});
  Append(expected, Summary(RealToStr2(305 + lateFee, 10)));
  EXPECT_EQ(Texts(), expected);
  EXPECT_EQ(Jobs(), 3);  // Anna, Bo, the summary

  // Columns: date at 20, fee at 55, late mark at 63, line 2 at 10 (font N).
  const struct {
    std::string text;
    int x;
  } columns[] = {{T(" Lördag 24-04-13"), 20 * 50}, {" 100.00", 55 * 50}, {"X                      ", 63 * 50},
                 {"D21       3 av [40] tid 060  G [050] 8000 7.50 P 83.33", 10 * 50}, {"  50.00", 65 * 50}};
  for (const auto& c : columns) {
    const testsupport::CanvasOp* op = Find(c.text);
    ASSERT_NE(op, nullptr) << c.text;
    EXPECT_EQ(op->x, c.x) << c.text;
  }
  EXPECT_EQ(CounterDepth(), 0);
  EXPECT_EQ(+Buf::InfoRec.xfilter[1], 0);
}

TEST_F(EntryReport, CountsPerMemberAndTheSummary) {
  std::uint8_t cat = 0;
  const double lateFee = CalcEntryFee(late, 'E', "D21", "D21", cat);
  PrintAnmRapport(&owner, 3);
  std::vector<std::string> expected{
      "medlemsrapport", "01", "Testklubben OK", "      4,  S     4,        0,        0,        0,  ZZ    0,  ",
      T("Efternamn.....................  Förnamn.......  Persnr.....  "),
      "Adress................  Postnr.  Adrort......  Telefon.......  ",
      "Berg                            Anna            900101-1234  ",
      "Storgatan 1             123 45   Byn           08-123456       ",
      T("Antal tävlingsanmälningar   :   3"), T("Antal \"ej start\" anmälningar:   0"),
      "Ek                              Bo              800101-1234  ",
      "Storgatan 1             123 45   Byn           08-123456       ",
      T("Antal tävlingsanmälningar   :   2"), T("Antal \"ej start\" anmälningar:   1"),
      "Antal utskrivna medlemmar:  2"};
  Append(expected, Summary(RealToStr2(305 + lateFee, 10)));
  EXPECT_EQ(Texts(), expected);
  EXPECT_EQ(Jobs(), 2);
  // The picked members, with the sort dialog and the active members only.
  EXPECT_TRUE(pick->options.sorter && pick->options.sforce && pick->options.filter);
  EXPECT_FALSE(pick->options.fforce || pick->options.nrforce);
  EXPECT_EQ(+pick->info.xfilter[1], 1);
}

TEST_F(EntryReport, StatisticsPrintOnlyTheSummary) {
  std::uint8_t cat = 0;
  const double lateFee = CalcEntryFee(late, 'E', "D21", "D21", cat);
  PrintAnmRapport(&owner, 0);
  EXPECT_EQ(Texts(), Summary(RealToStr2(305 + lateFee, 10)));
  EXPECT_EQ(Jobs(), 1);
  EXPECT_EQ(CounterDepth(), 0);
}

// The second line of an entry: start time, result word or placing with
// times, badge, course length, minutes per kilometre and the winner's time
// as a percentage.
TEST_F(EntryReport, EntryLineResultsAndTimes) {
  struct Case {
    TPlatsStatus plats;
    std::int32_t stid, ltid, segrtid;
    std::uint32_t bansize;
    std::uint8_t mark;
    std::string line;
  } cases[] = {
      {3, 0, 3600, 3000, 8000, 3, "H21       3 av [40] tid 060  G [050] 8000 7.50 P 83.33"},
      // No own time: no kilometre time and no percentage.
      {3, 0, 0, 3000, 8000, 0, "H21       3 av [40] tid 000    [050] 8000"},
      {1, 0, 1890, 1890, 0, 9, "H21       1 av [40] tid 031:30 uM [031:30] P 100.00"},
      {-5, 0, 0, 0, 0, 0, T("H21       godkänd ")},
      {-11, 37800, 0, 0, 0, 0, T("H21       start 10:30 fullföljt ")},
      {-4, 0, 0, 0, 0, 0, T("H21       inställt ")},
      {-8, 0, 0, 0, 0, 0, T("H21       inställt ")},
      {-10, 0, 0, 0, 0, 0, T("H21       ej fullföljt ")},
      {0, 0, 0, 0, 2500, 0, "H21       resultat saknas  2500"},
      // Codes below the table print as a placing; a damaged badge level as none.
      {-12, 0, 600, 600, 0, 12, "H21       -12 av [40] tid 010    [010] P 100.00"},
  };
  ASSERT_TRUE(PrinterInit(0, "test", UtskriftSetting.Env, nullptr));
  for (const Case& c : cases) {
    canvas.Log().Clear();
    persanmRec e = Entry(b, "H21", 10);
    e.plats = c.plats;
    e.startande = 40;
    e.stid = c.stid;
    e.ltid = c.ltid;
    e.segrtid = c.segrtid;
    e.bansize = c.bansize;
    e.mark = c.mark;
    double extras = -1;
    bool isLate = true, notStarted = true;
    PrintAnmRapportLine(1, late, e, 10, extras, isLate, notStarted);
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back(), c.line);
    EXPECT_EQ(extras, 0);
    EXPECT_FALSE(isLate);
    EXPECT_EQ(notStarted, c.plats == -3);
  }
  PrinterExit(1, 0);
}

// The card's number lines: each card number in 6 and a blank, or 8 blanks;
// the ranking in brackets, or 9 blanks.
TEST_F(EntryReport, MemberCardNumbersAndRanking) {
  struct Case {
    std::int32_t si, em, ranking;
    std::vector<std::string> lines;
  } cases[] = {
      {123456, 77, 12, {"Bricknummersi : 123456 ", "Bricknummeremit     77 ", "Ranking     : (   12)  "}},
      {5, 0, 0, {"Bricknummersi :      5 ", "Bricknummeremit         ", "Ranking     :          "}},
  };
  ASSERT_TRUE(PrinterInit(0, "test", UtskriftSetting.Env, nullptr));
  for (const Case& c : cases) {
    canvas.Log().Clear();
    Buf::MedlRec.bricknummersi = c.si;
    Buf::MedlRec.bricknummerem = c.em;
    Buf::MedlRec.ranking = c.ranking;
    PrintMedlCard();
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ((std::vector<std::string>{texts[8], texts[9], texts[11]}), c.lines) << c.si;
  }
  PrinterExit(1, 0);
}

// A Cancel in a member's own report dialog ends the run: no further member
// and no summary; the progress window is closed and the settings are back.
TEST_F(EntryReport, CancelInAMembersDialogPrintsNoSummary) {
  doubles.cancelAt = 3;
  PrintAnmRapport(&owner, 1);
  EXPECT_EQ(Jobs(), 1);
  EXPECT_TRUE(canvas.Log().Has(testsupport::CanvasOp::Discard));
  EXPECT_EQ(Find(T("sammanställning")), nullptr);
  EXPECT_EQ(Find("Namn        : Bo Ek"), nullptr);
  EXPECT_FALSE(PrRunning());
  EXPECT_EQ(CounterDepth(), 0);
  EXPECT_EQ(+Buf::InfoRec.xfilter[1], 0);
  EXPECT_TRUE(owner.isEnabled());
}

TEST_F(EntryReport, NoCompetitionsSaysSo) {
  CloseAnmFiles();
  Buf::InfoRec.anmval = 2;
  ASSERT_TRUE(OpenAnmFiles(true));
  PrintAnmRapport(&owner, 0);
  EXPECT_EQ(MyMsg.str(), T("Inga tävlingsinbjudningar/medlemmar inmatade!"));
  EXPECT_EQ(pick->made, 0);
  EXPECT_EQ(Jobs(), 0);
}

}  // namespace
