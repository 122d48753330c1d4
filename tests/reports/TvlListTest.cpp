// The lists of invitations, entries and results over the fixture season:
// date groups, the "vakthund" mark, entry cells, result cells, a
// competition longer than a report column, and today's competitions after
// the date text went stale.
#include "SeasonFixture.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "reports/QxTvlLista.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "runtime/GloDefs.h"
#include "sharedforms/ERapport.h"

namespace {

using testsupport::CanvasOp;

class TvlList : public SeasonTest {
 protected:
  void Run(int mode, std::vector<std::string> organisers = {}) {
    PickTvl(std::move(organisers));
    PrintTvlLista(&owner, mode);
    ui.finish();
  }
  // Rules across the report column (pen width 2), by their y.
  std::vector<int> RuleYs() {
    std::vector<int> ys;
    for (const CanvasOp& op : canvas.Log().Of(CanvasOp::Line))
      if (op.width == 2) ys.push_back(op.y);
    return ys;
  }
};

std::vector<std::string> Header(const std::string& title) {
  return {title, "Testklubben OK", T("Tävling"), T("Tävl.datum"), "Anm. till arr.", T("Arrangör"),
          "Anm. datum lokalt", "EfterAnm. till arr.", "Kontaktadress/telefon"};
}

// The three lines of a competition.
std::vector<std::string> Item(const std::string& arr, const std::string& tDatum, const std::string& iDatum) {
  return {"Tvl " + arr, T("Lördag ") + tDatum, "Onsdag  2024-01-10", arr, "Fredag  " + iDatum,
          T("Måndag  2024-01-15"), "Box 1, 123 45 Byn, 08-111, "};
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// A cell as the data holds it; it is drawn without its padding.
std::string Cell(const std::string& text) { return PadRight(text, 32); }

// Mode 0: by the club's entry deadline; two groups of two, each group
// opened by a double rule; the marked competition gets its cross.
TEST_F(TvlList, InvitationsInDateGroups) {
  Run(0);
  std::vector<std::string> expected = Header(T("tävlingsinbjudningar"));
  Append(expected, Item("IK Beta", "24-03-05a", "2024-01-05"));
  Append(expected, Item("Gamma SK", "24-04-20", "2024-01-05"));
  Append(expected, Item("Delta OK", "24-05-15", "2024-04-26"));
  Append(expected, Item("Epsilon IF", "24-06-01", "2024-04-26"));
  EXPECT_EQ(Texts(), expected);

  // Header: a rule under the club, two under the captions; then each
  // group's double rule and a rule under each competition.
  const int beta = Find("Tvl IK Beta")->y, gamma = Find("Tvl Gamma SK")->y;
  const int delta = Find("Tvl Delta OK")->y, epsilon = Find("Tvl Epsilon IF")->y;
  EXPECT_EQ(gamma - beta, 3 * 110 + 16);            // one rule between
  EXPECT_EQ(delta - gamma, 3 * 110 + 3 * 16);       // and a new group's two
  EXPECT_EQ(epsilon - delta, 3 * 110 + 16);
  EXPECT_EQ(RuleYs().size(), 3u + 2 * 2 + 4);

  // The cross: from column 71 of the first line to the third line, as
  // wide as "WWW".
  const int x = 71 * 50, y1 = delta, y3 = Find("Tvl Delta OK")->y + 2 * 110;
  int cross = 0;
  for (const CanvasOp& op : canvas.Log().Of(CanvasOp::Line)) {
    if (op.width != 1) continue;
    if ((op.x == x && op.y == y1 && op.x2 == x + 150 && op.y2 == y3) ||
        (op.x == x + 150 && op.y == y1 && op.x2 == x && op.y2 == y3))
      cross += 1;
  }
  EXPECT_EQ(cross, 2);
  // The local entry deadline is underlined.
  const CanvasOp* local = Find("Fredag  2024-04-26");
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->x, 32 * 50);
}

// Mode 1: the entries in cells of 32 from column 10, two to a line here;
// relay teams instead of the individual entry; the member found by the
// lookup, "Okänd" for the deleted one; a competition without entries keeps
// its "Anmälda:" line.
TEST_F(TvlList, InvitationsWithEntries) {
  Run(1);
  std::vector<std::string> expected = Header(T("tävlingsinbjudningar och anmälningar"));
  Append(expected, Item("IK Beta", "24-03-05a", "2024-01-05"));
  Append(expected, {T("Anmälda:"), "H21 Bo Ek", "D14 Cia Falk"});
  Append(expected, Item("Gamma SK", "24-04-20", "2024-01-05"));
  Append(expected, {T("Anmälda:"), "1 st Stafettlag 1", "1 st Stafettlag 2"});
  Append(expected, Item("Delta OK", "24-05-15", "2024-04-26"));
  Append(expected, {T("Anmälda:"), "D21E Anna Berg", "D14 Cia Falk", "H40 Nils Nyman",
                    T("D50 Okänd ev. raderad medlem")});
  Append(expected, Item("Epsilon IF", "24-06-01", "2024-04-26"));
  Append(expected, {T("Anmälda:")});
  EXPECT_EQ(Texts(), expected);

  const CanvasOp* anmalda = Find(T("Anmälda:"));
  const CanvasOp* first = Find("H21 Bo Ek");
  const CanvasOp* second = Find("D14 Cia Falk");
  ASSERT_TRUE(anmalda && first && second);
  EXPECT_EQ(anmalda->y, Find("Tvl IK Beta")->y + 4 * 110);  // after an empty line
  EXPECT_EQ(first->x, 10 * 50);
  EXPECT_EQ(second->x, 42 * 50);
  EXPECT_EQ(first->y, anmalda->y);
  const CanvasOp* nils = Find("H40 Nils Nyman");
  ASSERT_NE(nils, nullptr);
  EXPECT_EQ(nils->x, 10 * 50);
  EXPECT_EQ(nils->y, Find("D21E Anna Berg")->y + 110);
}

// Mode 2: competitions held up to today, today's second competition of the
// day included; a result cell of 46 beside each entry, one entry a line.
TEST_F(TvlList, Results) {
  Run(2);
  EXPECT_EQ(offered, (std::vector<std::string>{"2024-02-10 .... X OK Alfa", "2024-03-05a ... X IK Beta"}));
  std::vector<std::string> expected = Header(T("tävlingsresultat"));
  Append(expected, Item("OK Alfa", "24-02-10", "2024-01-05"));
  Append(expected, {T("Anmälda:"), "D21 Anna Berg", "  1 050 [050] P100.00", "H21 Bo Ek",
                    "  5 060 [050] [!010] P83.33", "D14 Cia Falk", "  2 025 [023:20] [!001:40] P93.33",
                    "H35 Nils Nyman", T("utgått"), T("D45 Okänd ev. raderad medlem"),
                    "  3 055 [050] [!005] P90.91"});
  Append(expected, Item("IK Beta", "24-03-05a", "2024-01-05"));
  Append(expected, {T("Anmälda:"), "H21 Bo Ek", "  2 033:20 [031:40] [!001:40] P95.00",
                    "D14 Cia Falk", "  1 016:40 [016:40] P100.00"});
  EXPECT_EQ(Texts(), expected);
  EXPECT_EQ(Find("  1 050 [050] P100.00")->x, 42 * 50);
  EXPECT_EQ(Find("H21 Bo Ek")->y, Find("D21 Anna Berg")->y + 110);
}

// Before the season's first competition there are no results to offer: the
// message line says so and nothing is printed; a cancelled list is silent.
TEST_F(TvlList, NoResultsToOfferSaysSo) {
  clock.Set(2024, 1, 1, 12, 0, 0);
  UpdateNowStr();
  MyMsg.clear();
  PrintTvlLista(&owner, 2);
  EXPECT_EQ(MyMsg.str(), T("Inga tävlingar att skriva ut"));
  EXPECT_EQ(Jobs(), 0);
  clock.Set(2024, 6, 1, 12, 0, 0);
  MyMsg.clear();
  ui.cancelDialog("TEPickForm");
  PrintTvlLista(&owner, 2);
  ui.finish();
  EXPECT_EQ(MyMsg.str(), "");
  EXPECT_EQ(Jobs(), 0);
}

// The date text may be a day old (it is refreshed only now and then);
// today's competition still shows its results.
TEST_F(TvlList, TodayIsReadFreshForTheResults) {
  clock.Set(2024, 3, 4, 23, 59, 0);
  UpdateNowStr();
  clock.Set(2024, 3, 5, 8, 0, 0);
  Run(2, {"IK Beta"});
  EXPECT_NE(Find("  1 016:40 [016:40] P100.00"), nullptr);
}

// The result cell: a word for the codes 0..-11; otherwise the placing,
// starters, own and winner's times, the time behind, course length,
// minutes per kilometre and the winner's time as a percentage; whole
// minutes and no percentage for a "PRE" class; cut to 46.
TEST_F(TvlList, ResultCellOfAnEntry) {
  struct Case {
    const char* klass;
    TPlatsStatus plats;
    std::int16_t startande;
    std::int32_t ltid, segrtid;
    std::uint32_t bansize;
    std::string text;
  } cases[] = {
      {"H21", 3, 40, 3600, 3000, 8000, "  3 [ 40] 060 [050] [!010] 8000 7.50 P83.33"},
      {"H21", 1, 40, 1890, 1890, 0, "  1 [ 40] 031:30 [031:30] P100.00"},
      {"H21", 3, 0, 0, 3000, 8000, "  3 [050] 8000"},
      {"H21", 3, 0, 0, 0, 0, "  3"},
      {"H21", 4, 0, 2990, 3000, 0, "  4 049:50 [050] P100.33"},
      {"h21pre", 3, 40, 3630, 3000, 8000, "  3 [ 40]  60 [ 50] 8000 7.56"},
      {"PRE", 3, 0, 3630, 0, 0, "  3  60"},
      {"H21", 0, 40, 3600, 3000, 8000, "resultat saknas"},
      {"H21", -1, 0, 0, 0, 0, T("felstämplat")},
      {"H21", -3, 0, 0, 0, 0, "ej startat"},
      {"H21", -5, 0, 0, 0, 0, T("godkänd")},
      {"H21", -10, 0, 0, 0, 0, T("ej fullföljt")},
      {"H21", -11, 0, 0, 0, 0, T("fullföljt")},
      {"H21", -12, 0, 600, 600, 0, "-12 010 [010] P100.00"},
      // A course length beyond 32 bits of signed numbers stays positive.
      {"H21", 2, 0, 600, 0, 4000000000u, "  2 010 4000000000 0.00 P0.00"},
      {"H21", 123, 999, 599999, 1, 99999, "123 [999] 9999:59 [000:01] [!9999:58] 99999 10"},
  };
  for (const Case& c : cases) {
    persanmRec e{};
    e.klass = c.klass;
    e.plats = c.plats;
    e.startande = c.startande;
    e.ltid = c.ltid;
    e.segrtid = c.segrtid;
    e.bansize = c.bansize;
    EXPECT_EQ(TvlResultText(e), c.text) << c.klass << " " << c.plats;
  }
}

TEST_F(TvlList, ResultCellOfARelayTeam) {
  struct Case {
    TPlatsStatus plac;
    std::int16_t nstart;
    std::int32_t ltid, winner;
    std::string text;
  } cases[] = {
      {2, 10, 4000, 3600, "  2 [ 10] 066:40 [060][!006:40] P90.00"},
      {1, 0, 3600, 3600, "  1 060 [060] P100.00"},
      {4, 0, 0, 0, "  4"},
      {-2, 10, 4000, 3600, T("utgått")},
  };
  for (const Case& c : cases) {
    laganmRec r{};
    r.plac = c.plac;
    r.nstart = c.nstart;
    r.ltid = c.ltid;
    r.segrartid = c.winner;
    EXPECT_EQ(TvlResultText(r), c.text) << c.plac;
  }
}

// The cell: class, start time, and the names of the member the lookup
// finds: a member renamed since is shown under the member who now bears
// the entry's names, padded or cut to 32.
TEST_F(TvlList, EntryCellsShowTheMemberFound) {
  ASSERT_TRUE(PrinterInit(0, "test", UtskriftSetting.Env, nullptr));
  InitAnmRec();
  InitLagRec();
  persanmRec withStart = Entry(bo, "H21", 0);
  withStart.stid = 37800;
  persanmRec stale = Entry(cia, "D14", 0);
  stale.prec = static_cast<std::int16_t>(anna);  // Anna's number, Cia's names
  persanmRec longName = Entry(anna, "D21-Long", 0);
  longName.firstname = "Anna";
  Buf::AnmRec.persAnm[1] = withStart;
  Buf::AnmRec.persAnm[3] = stale;  // empty slots are skipped
  Buf::AnmRec.persAnm[4] = longName;
  const std::vector<TvlCell> cells = TvlCells(2);
  PrinterExit(1, 0);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].entry, Cell("H21 10:30 Bo Ek"));
  EXPECT_EQ(cells[1].entry, Cell("D14 Cia Falk"));
  EXPECT_EQ(cells[2].entry, Cell("D21-Long Anna Berg"));
  EXPECT_EQ(cells[0].result, "resultat saknas");
}

// A relay row's cell: the count, " st " and the row's text, cut to 32 so
// that it never runs into the result cell; rows without a team left out.
TEST_F(TvlList, TeamCellsAreCut) {
  InitAnmRec();
  InitLagRec();
  Buf::LagRec.L[0].count = 12;
  Buf::LagRec.L[1].count = 12;
  Buf::LagRec.L[1].text = std::string(30, 'L');
  Buf::LagRec.L[2].text = "Utan lag";
  Buf::LagRec.L[3].count = 1;
  Buf::LagRec.L[3].text = "Kort";
  Buf::LagRec.L[3].plac = 1;
  const std::vector<TvlCell> cells = TvlCells(2);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].entry, "12 st " + std::string(26, 'L'));
  EXPECT_EQ(cells[1].entry, Cell("1 st Kort"));
  EXPECT_EQ(cells[1].result, "  1");
}

// A competition longer than a report column: it books what an empty column
// holds and goes on in the next; every entry is printed and nothing runs
// into the footer.
TEST_F(TvlList, ALongCompetitionGoesOnOnTheNextPage) {
  AddTvl("24-02-20", "Stora OK", [&](AnmRec& a, LagRec&) {
    for (int slot = 1; slot <= 200; ++slot) a.persAnm[slot] = Result(Entry(bo, "H21", 10), 1, 0, 60, 60);
  });
  Run(2, {"Stora OK"});
  int cells = 0;
  const int footer = 6800 - 3 * 88;  // the footer's rule
  for (const CanvasOp& op : canvas.Log().Of(CanvasOp::Text)) {
    if (op.text == "H21 Bo Ek") cells += 1;
    const bool footerText = op.text.rfind("FOT ", 0) == 0 || op.text == "forts... ";
    if (!footerText) {
      EXPECT_LE(op.y + 110, footer) << op.page << " " << op.text;
    }
  }
  EXPECT_EQ(cells, 200);
  EXPECT_GE(canvas.Log().Of(CanvasOp::Page).size(), 3u);
  EXPECT_NE(Find("forts..  sida:   2"), nullptr);
  // Too long for what is left of the first page, it starts at the top of
  // the second.
  EXPECT_EQ(Find("Tvl Stora OK")->page, 2);
}

}  // namespace
