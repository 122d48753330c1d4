// Competitions and team records of a season, their sums, the season
// counters and the class order, on a private data folder.
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ClubFolderFixture.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerA.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "clubdata/QXMiscCategories.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "runtime/OvkTypes.h"

namespace {

// The tests work on the shared Buf records: AnmRec holds the competition with its entries and
// sums, LagRec its teams and InfoRec the season counters. A test fills these buffers first and
// then calls the routine under test, which takes its input from them. A later fill or read
// replaces what the buffer held, so the order of the calls matters.
class CompetitionTest : public ClubFolderTest {
 protected:
  // The base set-up must run first because it creates the folder. The club has to be current
  // before a season of it can be chosen. The two members get different fee codes so that they fall
  // into different categories.
  void SetUp() override {
    ClubFolderTest::SetUp();
    StartTestClub();
    ASSERT_TRUE(ChooseSeason(1));
    elite_ = AddMember("Andersson", "Anna", "A");
    youth_ = AddMember("Berg", "Bo", "B");
  }

  // AddMedl hands the new record number back through rec. The result is checked with EXPECT
  // because the ASSERT macros return without a value and so cannot stand in a function that
  // returns one.
  static std::int32_t AddMember(const std::string& last, const std::string& first, const std::string& code) {
    InitMedlRec();
    Buf::MedlRec.lastname = last;
    Buf::MedlRec.firstname = first;
    Buf::MedlRec.avgkod = code;
    std::int32_t rec = 0;
    AddMedl(true, rec);
    EXPECT_TRUE(IsamSucceeded);
    return rec;
  }

  // The category of a stored member (as the counters find it).
  static int CategoryOf(std::int32_t rec) {
    bool ok = false, eof = false;
    // The member is loaded into the shared buffer first, since FindMedlCategory takes no argument
    // and works on what was loaded.
    GetMedl(RcRtn, "", rec, ok, eof);
    EXPECT_TRUE(ok);
    return FindMedlCategory();
  }

  // A competition with fees elite 100, youth 50, others 80, late x1.5.
  static void FreshCompetition(const std::string& date) {
    InitAnmRec();
    Buf::AnmRec.tDatum = date;
    Buf::AnmRec.avge = 100;
    Buf::AnmRec.avgu = 50;
    Buf::AnmRec.avgo = 80;
    Buf::AnmRec.efaktor = "*1.5";
    // Prices of the three extra services. An entry's own logi values say which it uses: an elite
    // entry with services 1 and 3 costs 100 + 20 + 40 = 160.
    Buf::AnmRec.logi[1] = 20;
    Buf::AnmRec.logi[2] = 30;
    Buf::AnmRec.logi[3] = 40;
  }

  // The entry is linked to its member by record number, but the name must fit as well for the
  // member to be found. Fees and flags start at zero, which means no fee of its own, no category
  // and not late.
  static persanmRec Entry(std::int32_t prec, const std::string& last, const std::string& first,
                          const std::string& klass = "H21") {
    persanmRec e{};
    e.prec = static_cast<std::int16_t>(prec);
    e.lastname = last;
    e.firstname = first;
    e.klass = klass;
    return e;
  }

  static std::int32_t StoreNew() {
    // AddAnm sets rec to the number of the stored record, and the tests use it for later reads and
    // changes.
    std::int32_t rec = 0;
    AddAnm(true, rec);
    EXPECT_TRUE(IsamSucceeded);
    return rec;
  }

  // The competition as stored on disk, without going through GetAnm.
  static ::AnmRec RawAnm(std::int32_t rec) {
    ::AnmRec raw;
    EGetRec(AnmFile, rec, raw);
    return raw;
  }

  // The season index is fixed at 1, the season that SetUp chooses. Row 0 holds the totals over the
  // categories, so an entry that is counted appears both in its category's row and in row 0.
  static const CategoryAnmRec& Counter(int cat) { return Buf::InfoRec.CategoryAnm[1][cat]; }

  std::int32_t elite_ = 0;
  std::int32_t youth_ = 0;
};

// ---------------------------------------------------------------- sums

struct SumCase {
  // One entry and what it must add. The first fields are the input: its own ordinary and late fee,
  // its category flag (1 elite, 2 youth, 0 not set), its late flag and two of the extra services.
  // The rest are the expected sums, the expected numbers of entries and the expected season
  // counters.
  const char* name;
  double avgift, eavgift;
  std::uint8_t avgflag, eavgflag;
  std::uint8_t logi1, logi3;
  bool memberFound;
  // expected
  double all, ord, eft, e, u, eu;
  int nord, neft, ne, nu, neu;
  int anmCount, eanmCount;
  double sumAnm, sumEanm;
};

// An own fee of 0 with a category set takes the competition's fee, so a late youth entry costs 50
// x 1.5 = 75. An own late fee is added to the ordinary one, 80 + 40 = 120, and the whole amount
// counts as late. A late flag other than 0 or 1 puts the entry in neither group, leaving just its
// services in the grand total.
const SumCase kSumCases[] = {
    {"own elite fee", 100, 0, 1, 0, 0, 0, true, 100, 100, 0, 100, 0, 0, 1, 0, 1, 0, 0, 1, 0, 100, 0},
    {"reference late youth fee (H10 late)", 0, 0, 2, 1, 0, 0, true, 75, 0, 75, 0, 0, 75, 0, 1, 0, 0, 1, 0, 1, 0, 75},
    {"reference ordinary youth fee", 0, 0, 2, 0, 0, 0, true, 50, 50, 0, 0, 50, 0, 1, 0, 0, 1, 0, 1, 0, 50, 0},
    {"own fee plus late supplement", 80, 40, 1, 1, 0, 0, true, 120, 0, 120, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 120},
    {"extra services count in all only", 100, 0, 1, 0, 1, 1, true, 160, 100, 0, 100, 0, 0, 1, 0, 1, 0, 0, 1, 0, 100, 0},
    {"category not set counts in the totals", 60, 0, 0, 0, 0, 0, true, 60, 60, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 60, 0},
    {"damaged late flag: all only, reference fee 0", 0, 0, 1, 7, 1, 0, true, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"damaged category: reference fee 0", 0, 0, 9, 0, 0, 0, true, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0},
    {"member gone: sums only", 100, 0, 1, 0, 0, 0, false, 100, 100, 0, 100, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0},
};

TEST_F(CompetitionTest, SumsAndCountersFollowOneEntryInAndOut) {
  const int cat = CategoryOf(elite_);
  ASSERT_GT(cat, 0);
  for (const SumCase& c : kSumCases) {
    SCOPED_TRACE(c.name);
    FreshCompetition("18-05-01");
    // The counters are compared with absolute values below, so each case has to start from empty
    // rows.
    for (auto& row : Buf::InfoRec.CategoryAnm[1]) row = CategoryAnmRec{};
    // A member that is gone is imitated by a valid record number with a name that does not fit.
    // The sums still include the entry, but the season counters leave it out because no category
    // can be looked up.
    persanmRec e = c.memberFound ? Entry(elite_, "Andersson", "Anna") : Entry(elite_, "Okand", "Person");
    e.avgift = c.avgift;
    e.eavgift = c.eavgift;
    e.avgflag = c.avgflag;
    e.eavgflag = c.eavgflag;
    e.logi[1] = c.logi1;
    e.logi[3] = c.logi3;
    // Slot 5 with empty slots before it shows that the summing does not stop at the first gap.
    Buf::AnmRec.persAnm[5] = e;

    AccumulateAnmSums(+1);
    const SumRec& s = Buf::AnmRec.Sum;
    EXPECT_DOUBLE_EQ(s.all, c.all);
    EXPECT_DOUBLE_EQ(s.ord, c.ord);
    EXPECT_DOUBLE_EQ(s.eft, c.eft);
    EXPECT_DOUBLE_EQ(s.e, c.e);
    EXPECT_DOUBLE_EQ(s.u, c.u);
    EXPECT_DOUBLE_EQ(s.eu, c.eu);
    EXPECT_EQ(+s.nord, c.nord);
    EXPECT_EQ(+s.neft, c.neft);
    EXPECT_EQ(+s.ne, c.ne);
    EXPECT_EQ(+s.nu, c.nu);
    EXPECT_EQ(+s.neu, c.neu);
    // The same figures are expected in the member's own row and in the total row, since this is
    // the only entry.
    for (int k : {cat, 0}) {
      EXPECT_EQ(+Counter(k).AnmCount, c.anmCount) << "category " << k;
      EXPECT_EQ(+Counter(k).EanmCount, c.eanmCount) << "category " << k;
      EXPECT_DOUBLE_EQ(Counter(k).sumAnmavg, c.sumAnm) << "category " << k;
      EXPECT_DOUBLE_EQ(Counter(k).sumEanmavg, c.sumEanm) << "category " << k;
    }

    // Out again: everything back to zero.
    UpdateAnmCounters(nullptr, -1);
    const SumRec zero{};
    // Comparing bytes is stricter than comparing values: a tiny rounding rest or a negative zero
    // left by the subtraction would fail here.
    EXPECT_EQ(std::memcmp(&Buf::AnmRec.Sum, &zero, sizeof zero), 0);
    // All rows from 0 to 5 are checked, so an entry taken out of another category than it was put
    // into would show.
    for (int k = 0; k <= 5; ++k) {
      EXPECT_EQ(+Counter(k).AnmCount, 0);
      EXPECT_EQ(+Counter(k).EanmCount, 0);
      EXPECT_DOUBLE_EQ(Counter(k).sumAnmavg + Counter(k).sumEanmavg, 0);
    }
  }
}

TEST_F(CompetitionTest, ChangeAndDeleteKeepSumsAndCountersInStep) {
  const int eliteCat = CategoryOf(elite_);
  const int youthCat = CategoryOf(youth_);
  ASSERT_NE(eliteCat, youthCat);
  FreshCompetition("18-05-01");
  for (auto& row : Buf::InfoRec.CategoryAnm[1]) row = CategoryAnmRec{};
  persanmRec a = Entry(elite_, "ANDERSSON", "anna", "H21E");  // names match after upper-casing
  a.avgflag = 1;
  persanmRec b = Entry(youth_, "Berg", "Bo", "H10");
  b.avgflag = 2;
  Buf::AnmRec.persAnm[1] = a;
  Buf::AnmRec.persAnm[2] = b;
  UpdateAnmCounters(nullptr, +1);  // add: reference fees 100 and 50
  EXPECT_DOUBLE_EQ(Buf::AnmRec.Sum.ord, 150);
  EXPECT_EQ(+Counter(0).AnmCount, 2);

  // Change: the entries out, the elite fee and Bo's late flag changed, in again.
  UpdateAnmCounters(nullptr, -1);
  // Fees may change only while the entries are out. Anna has no fee of her own, so taking her out
  // after this line would subtract 120 where 100 had been added and leave the sum at -20.
  Buf::AnmRec.avge = 120;
  // The entry is looked up by record number because UpdateAnmCounters with +1 sorts the slots, so
  // the slot it was first put in says nothing afterwards.
  for (int i = 1; i <= 2; ++i)
    if (Buf::AnmRec.persAnm[i].prec == youth_) Buf::AnmRec.persAnm[i].eavgflag = 1;
  UpdateAnmCounters(nullptr, +1);
  // Anna now gives 120 as an ordinary entry. Bo moves from ordinary to late and gives 50 x 1.5 =
  // 75, which makes 195 together.
  EXPECT_DOUBLE_EQ(Buf::AnmRec.Sum.ord, 120);
  EXPECT_DOUBLE_EQ(Buf::AnmRec.Sum.eft, 75);
  EXPECT_DOUBLE_EQ(Buf::AnmRec.Sum.all, 195);
  EXPECT_EQ(+Counter(eliteCat).AnmCount, 1);
  EXPECT_DOUBLE_EQ(Counter(eliteCat).sumAnmavg, 120);
  EXPECT_EQ(+Counter(youthCat).AnmCount, 0);
  EXPECT_EQ(+Counter(youthCat).EanmCount, 1);
  EXPECT_DOUBLE_EQ(Counter(youthCat).sumEanmavg, 75);
  EXPECT_EQ(+Counter(0).AnmCount, 1);
  EXPECT_EQ(+Counter(0).EanmCount, 1);

  // Delete Anna's entry: out, removed, in again.
  UpdateAnmCounters(nullptr, -1);
  // The entry is cleared between the two calls, so its fee has already left the sums and the
  // second call adds back just Bo's 75.
  for (int i = 1; i <= 2; ++i)
    if (Buf::AnmRec.persAnm[i].prec == elite_) Buf::AnmRec.persAnm[i] = persanmRec{};
  UpdateAnmCounters(nullptr, +1);
  EXPECT_EQ(+Buf::AnmRec.persAnm[1].prec, youth_);  // gap closed
  EXPECT_EQ(+Buf::AnmRec.Sum.nord, 0);
  EXPECT_EQ(+Buf::AnmRec.Sum.neft, 1);
  EXPECT_DOUBLE_EQ(Buf::AnmRec.Sum.all, 75);
  EXPECT_EQ(+Counter(eliteCat).AnmCount, 0);
  EXPECT_DOUBLE_EQ(Counter(eliteCat).sumAnmavg, 0);
  EXPECT_EQ(+Counter(0).EanmCount, 1);
}

TEST_F(CompetitionTest, CountersOnlyForASeasonInRange) {
  // The counters have rows for seasons 1 to 10. These values lie just outside on both sides and
  // below zero, where an unchecked index would write into other fields of the record.
  for (int season : {0, 11, -3}) {
    InfoRec before = Buf::InfoRec;
    Buf::InfoRec.anmval = static_cast<std::int16_t>(season);
    // The copy gets the same season number, so the byte comparison below finds only changes made
    // by the calls.
    before.anmval = Buf::InfoRec.anmval;
    // A real member is loaded so that a category is available and the season alone is the reason
    // nothing is counted.
    CategoryOf(elite_);
    AddCategoryAnm(1, 0, 100);
    AddCategoryAnm(1, 1, 100);
    EXPECT_EQ(std::memcmp(&before, &Buf::InfoRec, sizeof before), 0) << "season " << season;
  }
  // Back to a valid season, so that this time the unknown kind is what stops the counting.
  Buf::InfoRec.anmval = 1;
  for (auto& row : Buf::InfoRec.CategoryAnm[1]) row = CategoryAnmRec{};
  AddCategoryAnm(1, 2, 100);  // no such kind
  EXPECT_EQ(+Counter(0).AnmCount + Counter(0).EanmCount, 0);
}

// ---------------------------------------------------------------- class order

TEST_F(CompetitionTest, ClassOrderClosesGapsAndPutsUnfoundEntriesLast) {
  const std::int32_t c = AddMember("Carlsson", "Cilla", "A");
  FreshCompetition("18-05-01");
  persanmRec d21 = Entry(c, "Carlsson", "Cilla", "D21");
  persanmRec h21 = Entry(elite_, "Andersson", "Anna", "H21");
  persanmRec h21fast = Entry(youth_, "Berg", "Bo", "H21");
  // Both runners are in H21, where the shorter time goes first: 2500 comes before 3000 although
  // Berg stands in the later slot.
  h21.ltid = 3000;
  h21fast.ltid = 2500;
  persanmRec gone = Entry(elite_, "Borta", "Bertil", "H10");  // nobody of that name
  persanmRec stale = Entry(0, "Gammal", "Rest", "H21");        // removed slot with old text
  // The entries are spread out with gaps and in the wrong order, so closing up and sorting are
  // both needed to reach the expected list.
  Buf::AnmRec.persAnm[2] = gone;
  Buf::AnmRec.persAnm[3] = d21;
  Buf::AnmRec.persAnm[5] = stale;
  Buf::AnmRec.persAnm[7] = h21;
  Buf::AnmRec.persAnm[12] = h21fast;

  UpdateAnmCounters(nullptr, -1);  // no ordering on the way out
  // The call with -1 must leave every entry where it is, even the unfound one and the removed slot
  // with its old text.
  EXPECT_EQ(Buf::AnmRec.persAnm[2].lastname.str(), "Borta");
  EXPECT_EQ(Buf::AnmRec.persAnm[5].lastname.str(), "Gammal");
  UpdateAnmCounters(nullptr, +1);

  const char* expected[] = {"Berg", "Andersson", "Carlsson", "Borta"};  // H21 by time, D21, unfound
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Buf::AnmRec.persAnm[i + 1].lastname.str(), expected[i]) << "slot " << i + 1;
  const persanmRec zero{};
  // Whole slots are compared, not just the record number, so text left behind in a vacated slot
  // would be noticed. The removed entry "Gammal" must be gone as well.
  for (int i = 5; i <= 200; ++i)
    ASSERT_EQ(std::memcmp(&Buf::AnmRec.persAnm[i], &zero, sizeof zero), 0) << "slot " << i;
  EXPECT_EQ(std::memcmp(&Buf::AnmRec.persAnm[0], &zero, sizeof zero), 0);
}

TEST_F(CompetitionTest, EntriesInSlots3_7_12MoveTo1To3) {
  FreshCompetition("18-05-01");
  const std::int32_t c = AddMember("Carlsson", "Cilla", "A");
  Buf::AnmRec.persAnm[3] = Entry(c, "Carlsson", "Cilla", "H35");
  Buf::AnmRec.persAnm[7] = Entry(youth_, "Berg", "Bo", "H12");
  Buf::AnmRec.persAnm[12] = Entry(elite_, "Andersson", "Anna", "H21E");
  UpdateAnmCounters(nullptr, +1);
  // The expected order is not alphabetical, which would put H12 first: the youth class comes after
  // the adult ones.
  EXPECT_EQ(Buf::AnmRec.persAnm[1].klass.str(), "H21E");
  EXPECT_EQ(Buf::AnmRec.persAnm[2].klass.str(), "H35");
  EXPECT_EQ(Buf::AnmRec.persAnm[3].klass.str(), "H12");
  // The range takes in the old slots 7 and 12, which must be empty after the move. Slot 3 is both
  // an old and a new place and now holds another entry.
  for (int i = 4; i <= 12; ++i) EXPECT_EQ(+Buf::AnmRec.persAnm[i].prec, 0);
  EXPECT_EQ(AnmIndividualCount(), 3);
}

// ---------------------------------------------------------------- entries present

TEST_F(CompetitionTest, HasEntriesReadsTheSlotsNotTheSums) {
  struct Case {
    const char* name;
    std::int16_t teams;
    bool entry;
    bool expected;
  } cases[] = {
      {"nothing", 0, false, false},
      {"an entry of category 0 with stale sums", 0, true, true},
      {"teams", 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshCompetition("18-05-01");
    // The sums are emptied on purpose: an answer taken from them would miss the entry in the
    // second case.
    Buf::AnmRec.Sum = SumRec{};
    if (c.entry) Buf::AnmRec.persAnm[4] = Entry(elite_, "Andersson", "Anna");  // avgflag 0
    // Row 0 is the total that SumLagTotals otherwise works out; it is set directly here. Teams
    // make the competition non-empty but do not add to the individual count.
    Buf::LagRec.L[0].count = c.teams;
    EXPECT_EQ(AnmHasEntries(), c.expected);
    EXPECT_EQ(AnmIndividualCount(), c.entry ? 1 : 0);
  }
}

// ---------------------------------------------------------------- team totals

TEST_F(CompetitionTest, TeamTotalsCountTeamsTimesFees) {
  InitLagRec();
  // Row 0 starts with old content to show that the totals replace it instead of adding to it.
  Buf::LagRec.L[0].count = 9;
  Buf::LagRec.L[0].text = "gammal";
  Buf::LagRec.L[1].count = 1;
  Buf::LagRec.L[1].fee = 150;
  Buf::LagRec.L[4].count = 1;
  Buf::LagRec.L[4].fee = 200;
  Buf::LagRec.L[6].count = 0;  // removed row keeps nothing in the totals
  Buf::LagRec.L[6].fee = 999;
  Buf::LagRec.L[20].count = 2;
  Buf::LagRec.L[20].fee = 25;
  SumLagTotals();
  // The teams are 1 + 1 + 2 = 4 and the fees 1 x 150 + 1 x 200 + 2 x 25 = 400. Row 6 adds 0 x 999,
  // so its leftover fee has no effect.
  EXPECT_EQ(+Buf::LagRec.L[0].count, 4);
  EXPECT_DOUBLE_EQ(Buf::LagRec.L[0].fee, 400);
  EXPECT_TRUE(Buf::LagRec.L[0].text.empty());
}

// ---------------------------------------------------------------- records

TEST_F(CompetitionTest, TeamRecordExistsExactlyWhileTeamsAreCounted) {
  FreshCompetition("18-06-01");
  const std::int32_t rec = StoreNew();
  EXPECT_EQ(+Buf::AnmRec.laganm, 0);
  EXPECT_EQ(EUsedRecs(LagFile), 0);

  Buf::LagRec.L[1].count = 1;
  Buf::LagRec.L[1].text = "Lag 1";
  // The totals must be brought up to date before PutAnm, so that row 0 agrees with the rows when
  // the competition is stored.
  SumLagTotals();
  PutAnm(rec);
  const std::int32_t link = Buf::AnmRec.laganm;
  EXPECT_GT(link, 0);
  EXPECT_EQ(+RawAnm(rec).laganm, link);
  EXPECT_EQ(EUsedRecs(LagFile), 1);

  bool ok = false, eof = false;
  std::int32_t r = rec;
  GetAnm(RcRtn, "", r, ok, eof);
  ASSERT_TRUE(ok);
  EXPECT_EQ(Buf::LagRec.L[1].text.str(), "Lag 1");

  // Only the count is cleared and the text "Lag 1" stays, yet the team record is freed: the count
  // decides, not the text.
  Buf::LagRec.L[1].count = 0;
  SumLagTotals();
  PutAnm(rec);
  EXPECT_EQ(+Buf::AnmRec.laganm, 0);
  EXPECT_EQ(+RawAnm(rec).laganm, 0);
  EXPECT_EQ(EUsedRecs(LagFile), 0);
}

TEST_F(CompetitionTest, ReadingDropsADeadTeamLinkOnDiskTooSoNoOtherTeamsAreHarmed) {
  struct Case {
    const char* name;
    bool freeTheSlot;  // else: leave an empty team record in it
  } cases[] = {{"team record freed behind the competition's back", true},
               {"empty team record", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a season of its own, so it starts with empty files and the record counts at
    // the end are not disturbed by the case before.
    CloseAnmFiles();
    ASSERT_TRUE(ChooseSeason(c.freeTheSlot ? 2 : 3));
    FreshCompetition("18-07-01");
    Buf::LagRec.L[1].count = 1;
    Buf::LagRec.L[1].text = "A-laget";
    SumLagTotals();
    const std::int32_t a = StoreNew();
    const std::int32_t link = Buf::AnmRec.laganm;
    ASSERT_GT(link, 0);
    // Both ways leave the competition with a link to a record that holds no teams, once because
    // the slot is free and once because its content is empty.
    if (c.freeTheSlot) {
      EDeleteRec(LagFile, link);
    } else {
      ::LagRec empty{};
      EPutRec(LagFile, link, empty);
    }

    bool ok = false, eof = false;
    std::int32_t r = a;
    GetAnm(RcRtn, "", r, ok, eof);
    ASSERT_TRUE(ok);
    EXPECT_EQ(+Buf::AnmRec.laganm, 0);
    EXPECT_EQ(+RawAnm(a).laganm, 0);  // written back at once
    EXPECT_EQ(+Buf::LagRec.L[0].count, 0);

    // Another competition takes the freed team slot.
    FreshCompetition("18-07-02");
    Buf::LagRec.L[1].count = 1;
    Buf::LagRec.L[1].text = "B-laget";
    SumLagTotals();
    const std::int32_t b = StoreNew();
    // B receives the very slot that A once pointed to. Had A kept its link, changing or deleting A
    // would now hit B's teams.
    EXPECT_EQ(+Buf::AnmRec.laganm, link);

    // Changing and deleting the first competition leaves B's teams alone.
    DeleteAnm(RcRtn, "", a, false);
    ASSERT_TRUE(IsamSucceeded);
    EXPECT_EQ(+Buf::AnmRec.laganm, 0);
    // Putting A back under its old record number completes the change. The team buffer is emptied
    // first so that A returns without teams and stores no team record.
    InitLagRec();
    std::int32_t ra = a;
    AddAnm(false, ra);
    DeleteAnm(RcRtn, "", a, true);
    r = b;
    GetAnm(RcRtn, "", r, ok, eof);
    ASSERT_TRUE(ok);
    EXPECT_EQ(+Buf::AnmRec.laganm, link);
    EXPECT_EQ(Buf::LagRec.L[1].text.str(), "B-laget");
    // The single team record left is B's.
    EXPECT_EQ(EUsedRecs(LagFile), 1);
  }
}

TEST_F(CompetitionTest, TeamCallsLeaveFreedSlotsAlone) {
  InitLagRec();
  Buf::LagRec.L[1].count = 1;
  std::int32_t first = 0;
  PutLag(true, first);
  std::int32_t second = 0;
  PutLag(true, second);
  // The slot is freed directly in the file, so the first record number is now out of date while
  // the second is still in use.
  EDeleteRec(LagFile, first);

  DeleteLag(RcRtn, "", first, true);  // already free: not freed again
  EXPECT_FALSE(IsamSucceeded);
  EXPECT_EQ(EUsedRecs(LagFile), 1);

  std::int32_t r = first;
  Buf::LagRec.L[1].text = "nytt";
  PutLag(false, r);  // a rewrite of a free slot stores a new record
  EXPECT_TRUE(IsamSucceeded);
  EXPECT_EQ(EUsedRecs(LagFile), 2);
  bool ok = false, eof = false;
  // PutLag may store the record under another number and returns it in r, so the read uses r and
  // not first.
  GetLag(RcRtn, "", r, ok, eof);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Buf::LagRec.L[1].text.str(), "nytt");

  // The files are closed before the checker examines the set on disk.
  CloseAnmFiles();
  const FileSetReport report = Check("Lag0101");
  EXPECT_TRUE(report.ok()) << report.Text();
}

TEST_F(CompetitionTest, DeleteRemovesKeyRecordAndTeamsWithItsMessage) {
  FreshCompetition("18-08-01");
  Buf::LagRec.L[1].count = 1;
  SumLagTotals();
  const std::int32_t rec = StoreNew();
  // The second key begins with the whole of the first, so the deletion below must match the exact
  // key and not just its start.
  FreshCompetition("18-08-01A");
  StoreNew();

  DeleteAnm(FindRtn, "18-08-01", 0, true);
  EXPECT_EQ(MyMsg.str(), W("Anmälningen \"18-08-01\", raderad..."));
  EXPECT_EQ(EUsedRecs(AnmFile), 1);
  EXPECT_EQ(EUsedRecs(LagFile), 0);
  EXPECT_FALSE(AnmKeyExists("18-08-01"));
  EXPECT_TRUE(AnmKeyExists("18-08-01A"));

  DeleteAnm(RcRtn, "", rec, true);  // a freed slot is no competition
  EXPECT_FALSE(IsamSucceeded);
  EXPECT_EQ(EUsedRecs(AnmFile), 1);
}

TEST_F(CompetitionTest, WalkInDateOrder) {
  // The dates are stored out of order, so the walk can only be sorted if it follows the keys and
  // not the record numbers.
  for (const char* d : {"18-09-10", "18-03-01", "18-09-10A", "18-05-05"}) {
    FreshCompetition(d);
    StoreNew();
  }
  std::vector<std::string> seen;
  std::int32_t r = 0;
  bool ok = false, eof = false;
  // ClearRtn just resets the position and delivers no record; the first NextRtn then gives the
  // lowest key.
  GetAnm(ClearRtn, "", r, ok, eof);
  EXPECT_FALSE(ok);
  while (true) {
    GetAnm(NextRtn, "", r, ok, eof);
    // The end is tested before ok, because at the end there is no record to collect.
    if (eof) break;
    if (ok) seen.push_back(Buf::AnmRec.tDatum.str());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"18-03-01", "18-05-05", "18-09-10", "18-09-10A"}));
}

TEST_F(CompetitionTest, TheSeasonHoldsAtMost200Competitions) {
  for (int i = 0; i < 199; ++i) {
    // The days run from 10 to 29 and then repeat, so the same date is stored several times: equal
    // keys are allowed and each one counts towards the limit.
    FreshCompetition("18-01-" + std::to_string(10 + i % 20));
    StoreNew();
  }
  FreshCompetition("18-12-24");
  std::int32_t rec = 0;
  AddAnm(true, rec);  // the 200th
  EXPECT_TRUE(IsamSucceeded);
  EXPECT_GT(rec, 0);

  MyMsg = "";
  FreshCompetition("18-12-31");
  // A number other than 0 makes it visible that a refused add resets it.
  rec = 77;
  AddAnm(true, rec);
  EXPECT_FALSE(IsamSucceeded);
  EXPECT_EQ(rec, 0);
  EXPECT_EQ(MyMsg.str(), W("Maxantalet [ 200] uppnått. Kan ej addera!"));
  // The refused add must leave neither a record nor a key behind.
  EXPECT_EQ(EUsedRecs(AnmFile), 200);
  EXPECT_FALSE(AnmKeyExists("18-12-31"));
}

TEST_F(CompetitionTest, ClearingTeamLinksOfAFileWithoutTeams) {
  FreshCompetition("18-04-01");
  Buf::LagRec.L[1].count = 1;
  SumLagTotals();
  const std::int32_t rec = StoreNew();
  ASSERT_GT(+RawAnm(rec).laganm, 0);
  ClearAnmTeamLinks();
  // The link is read straight from the file, because GetAnm drops dead links itself and would hide
  // whether this call had cleared it.
  EXPECT_EQ(+RawAnm(rec).laganm, 0);
}

// ---------------------------------------------------------------- the date key

TEST(AnmDateKeyTest, FormsTheKeyOrRefusesTheText) {
  // The key is the date without its century, plus at most one letter that is turned into upper
  // case. Blanks around the text are ignored. Month and day need only be digits, so 2018-00-00 is
  // accepted, while a two-digit year, other separators or a letter outside A to Z are refused.
  struct Case {
    const char* typed;
    bool ok;
    const char* key;
  } cases[] = {
      {"2004-12-31", true, "04-12-31"},
      {"2004-12-31B", true, "04-12-31B"},
      {"2004-12-31a", true, "04-12-31A"},
      {"  1998-01-05  ", true, "98-01-05"},
      {"2018-00-00", true, "18-00-00"},
      {"2004-12-31AB", false, ""},
      {"2004-12-311", false, ""},
      {"04-12-31", false, ""},
      {"2004/12/31", false, ""},
      {"2004-1a-31", false, ""},
      {"", false, ""},
      {"2004-12-31\xC4", false, ""},
  };
  for (const Case& c : cases) {
    std::string key = "unchanged";
    EXPECT_EQ(AnmDateKey(c.typed, key), c.ok) << c.typed;
    if (c.ok) {
      EXPECT_EQ(key, c.key) << c.typed;
    }
  }
}

}  // namespace
