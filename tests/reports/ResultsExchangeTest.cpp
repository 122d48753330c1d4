// The printed results exchange and badge list over the fixture season:
// placed runners and teams with their adult badges, the badge levels with
// each member under the highest found, damaged and reused records, and the
// club's filters around the member pick list.
#include "SeasonFixture.h"

#include "clubdata/QXBuffers.h"
#include "platform/CodePage.h"
#include "reports/QxResultatbors.h"
#include "runtime/ECountForm.h"
#include "runtime/ETider.h"
#include "sharedforms/ERapport.h"

namespace {

using testsupport::CanvasOp;

class ResultsExchange : public SeasonTest {
 protected:
  void RunBors() {
    PickTvl();
    PrintResultatbors(&owner);
    ui.finish();
  }
  void RunBadges() {
    pick->recs = AllMembers();
    PrintMarkestagning(&owner);
  }
  // The names printed under each level heading, in order.
  std::vector<std::string> Level(const std::string& name, const std::string& next) {
    std::vector<std::string> names = Slice(Texts(), name, next);
    if (!names.empty()) names.erase(names.begin());
    return names;
  }
};

// Placed runners only, with " B  ", " S  ", " G  " for the adult badges and
// blanks for youth badges; a relay's placed teams; a competition without a
// placing (Delta OK) not at all. Dates and placings at the right edge.
TEST_F(ResultsExchange, PlacedRunnersAndTeams) {
  RunBors();
  EXPECT_EQ(offered, (std::vector<std::string>{"2024-02-10 .... X OK Alfa", "2024-03-05a ... X IK Beta",
                                               "2024-04-20 .... X Gamma SK", "2024-05-15 .... X Delta OK"}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         T("resultatbörs 2024-03-05"),
                         "OK Alfa", "24-02-10",
                         "D21", "Anna Berg", "  1 G  ",
                         "H21", "Bo Ek", "  5 B  ",
                         "D14", "Cia Falk", "  2    ",
                         "D45", T("Okänd ev. raderad medlem"), "  3 S  ",
                         "IK Beta", "24-03-05a",
                         "H21", "Bo Ek", "  2 G  ",
                         "D14", "Cia Falk", "  1    ",
                         "Gamma SK", "24-04-20",
                         "Stafettlag 1", "  2"}));
  // Font N 50, font S 40 pixels a character; the page is 4800 wide.
  EXPECT_EQ(Find("24-02-10")->x, 4800 - 8 * 50);
  EXPECT_EQ(Find("24-03-05a")->x, 4800 - 9 * 50);
  EXPECT_EQ(Find("  1 G  ")->x, 4800 - 7 * 40);
  EXPECT_EQ(Find("  2")->x, 4800 - 3 * 40);
  EXPECT_EQ(Find("Anna Berg")->x, 10 * 40);
  EXPECT_EQ(Find("D21")->x, 1 * 40);
  EXPECT_EQ(doubles.Dlg().status[1], "24-05-15 Delta OK");  // the last picked
}

// Each picked member once under the highest level found (youth levels rank
// above the adult ones); members without a badge not at all; every level's
// heading printed and underlined. Eva has the record number of the deleted
// Dora, whose silver she does not inherit.
TEST_F(ResultsExchange, BadgeListByLevel) {
  ASSERT_TRUE(reused);
  RunBadges();
  EXPECT_EQ(Texts(), (std::vector<std::string>{T("erövrade märken 2024-03-05"), "Brons", "Silver", "Guld",
                                               "Anna Berg", "Bo Ek", T("ungdomens Järn"), "ungdomens Brons",
                                               "ungdomens Silver", "ungdomens Guld", "ungdomens Elit",
                                               T("ungdomens Mästar"), "Cia Falk"}));
  EXPECT_EQ(Find("Anna Berg")->x, 1 * 50);
  EXPECT_EQ(Find("Bo Ek")->x, 27 * 50);
  // Each level name underlined with three thin lines (font B, 70 pixels).
  int underlines = 0;
  for (const CanvasOp& op : canvas.Log().Of(CanvasOp::Line))
    if (op.width == 1 && op.x == 70 && op.x2 == 70 + 5 * 70) underlines += 1;  // "Brons"
  EXPECT_EQ(underlines, 3);
  EXPECT_EQ(CounterDepth(), 0);
}

// A damaged competition: a record number beyond the member file with the
// names of a member (that member counts, by name), one without any member
// (nobody is credited), a badge level beyond the table (counts as none).
// A member's youth iron ranks above his adult gold.
TEST_F(ResultsExchange, DamagedEntriesCreditOnlyTheMembersFound) {
  AddTvl("24-02-25", "Skadad", [&](AnmRec& a, LagRec&) {
    persanmRec ghost = Entry(bo, "H21", 0);
    ghost.prec = 2000;
    ghost.firstname = "Ghost";
    ghost.lastname = "Person";
    ghost.mark = 3;
    persanmRec far = Entry(nils, "H35", 0);
    far.prec = 2000;
    far.mark = 2;
    persanmRec damaged = Entry(bo, "H21", 0);
    damaged.mark = 12;
    persanmRec iron = Entry(anna, "D21", 0);
    iron.mark = 4;
    a.persAnm[1] = ghost;
    a.persAnm[2] = far;
    a.persAnm[3] = damaged;
    a.persAnm[4] = iron;
  });
  RunBadges();
  EXPECT_EQ(Level("Brons", "Silver"), std::vector<std::string>{});
  EXPECT_EQ(Level("Silver", "Guld"), std::vector<std::string>{"Nils Nyman"});
  EXPECT_EQ(Level("Guld", T("ungdomens Järn")), std::vector<std::string>{"Bo Ek"});
  EXPECT_EQ(Level(T("ungdomens Järn"), "ungdomens Brons"), std::vector<std::string>{"Anna Berg"});
  EXPECT_EQ(CountedBadgeLevel(12), 0);
  EXPECT_EQ(CountedBadgeLevel(9), 9);
}

// Cells of 26 from column 1; a name cut to 25; before a cell that would
// pass the report column a new line begins.
TEST_F(ResultsExchange, BadgeNamesInCells) {
  std::vector<std::int32_t> runners;
  for (const char* first : {"Maximiliana", "Bertil", "Cecilia", "David"})
    runners.push_back(AddMember({.first = first, .last = T("Vanderbilt-Östergren"), .aktiv = "D21"}));
  AddTvl("24-02-26", "Brons OK", [&](AnmRec& a, LagRec&) {
    for (std::size_t i = 0; i < runners.size(); ++i)
      a.persAnm[static_cast<int>(i) + 1] = Result(Entry(runners[i], "D21", 0), 1, 1);
  });
  pick->recs = runners;
  PrintMarkestagning(&owner);
  const std::vector<std::string> names = Level("Brons", "Silver");
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], T("Maximiliana Vanderbilt-Ös"));
  const CanvasOp* a = Find(names[0]);
  const CanvasOp* c = Find(names[2]);
  const CanvasOp* d = Find(names[3]);
  ASSERT_TRUE(a && c && d);
  EXPECT_EQ(c->x, 53 * 50);
  EXPECT_EQ(c->y, a->y);
  EXPECT_EQ(d->x, 1 * 50);  // 79 + 26 passes the 96 characters of the column
  EXPECT_EQ(d->y, a->y + 110);
}

// The member pick list sees the active members only; the club's filters
// are back afterwards, also when the pick is cancelled.
TEST_F(ResultsExchange, FiltersAroundTheMemberPick) {
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel);
    const int jobs = Jobs();
    pick->cancel = cancel;
    Buf::InfoRec.xfilter[1] = 0;
    Buf::InfoRec.xfilter[2] = 1;
    RunBadges();
    EXPECT_EQ(+pick->info.xfilter[1], 1);
    EXPECT_EQ(+pick->info.xfilter[2], 0);
    EXPECT_TRUE(pick->options.filter);
    EXPECT_FALSE(pick->options.sorter || pick->options.sforce || pick->options.fforce || pick->options.nrforce);
    EXPECT_EQ(+Buf::InfoRec.xfilter[1], 0);
    EXPECT_EQ(+Buf::InfoRec.xfilter[2], 1);
    EXPECT_EQ(Jobs() - jobs, cancel ? 0 : 1);
    EXPECT_EQ(CounterDepth(), 0);
  }
}

// The headings' date is today's, although the date text is a day old.
TEST_F(ResultsExchange, HeadingsCarryTodaysDate) {
  clock.Set(2024, 3, 4, 23, 59, 0);
  UpdateNowStr();
  clock.Set(2024, 3, 5, 8, 0, 0);
  RunBors();
  RunBadges();
  EXPECT_NE(Find(T("resultatbörs 2024-03-05")), nullptr);
  EXPECT_NE(Find(T("erövrade märken 2024-03-05")), nullptr);
}

}  // namespace
