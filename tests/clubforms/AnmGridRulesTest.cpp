// The entry grid's rules on a competition record, without the dialog:
// fees and late fees, class case, the badge keys and winner's time, the
// course length, fetching members (slot limit, fresh slots, who counts as
// entered), the start-time editor, removal at OK and the column order.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "clubdata/QXMisc.h"
#include "clubforms/AnmGridRules.h"
#include "clubforms/EditMask.h"
#include "platform/CodePage.h"

using namespace anmgrid;

namespace {

bool AllZero(const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i)
    if (b[i] != 0) return false;
  return true;
}

MedlRec Member(const char* last, const char* first, const char* klass) {
  MedlRec m{};
  m.lastname = W(last);
  m.firstname = W(first);
  m.aktiv = klass;
  return m;
}

class GridRules : public ::testing::Test {
 protected:
  void SetUp() override {
    anm_ = std::make_unique<AnmRec>();
    std::memset(static_cast<void*>(anm_.get()), 0, sizeof(AnmRec));
    map_ = std::make_unique<TAnmGridRules::Map>();
    for (int i = 0; i <= 30; ++i) (*map_)[i] = static_cast<std::int8_t>(i <= 17 ? i : 0);
    anm_->avge = 100;
    anm_->avgu = 50;
    anm_->avgo = 80;
    anm_->efaktor = "*1.5";
    anm_->mtabell = 12;
  }
  // A grid over the record as it is now.
  TAnmGridRules& Grid() {
    grid_ = std::make_unique<TAnmGridRules>(*anm_, *map_);
    grid_->AnmGridColumns();
    grid_->AnmRecToGrid();
    return *grid_;
  }
  void Enter(int slot, std::int16_t prec, const char* last, const char* klass) {
    persanmRec& e = anm_->persAnm[slot];
    e.prec = prec;
    e.lastname = W(last);
    e.firstname = "Anna";
    e.klass = klass;
  }
  // Types text into the column of id in slot's row.
  void Type(int slot, int id, const char* text) { grid_->SetEditText(slot, grid_->ColumnOfId(id), text); }
  const std::string& CellOf(int slot, int id) { return grid_->Cell(slot, grid_->ColumnOfId(id)); }
  bool Ok() {
    int r = 0, c = 0;
    return grid_->AnmGridToRec(r, c);
  }

  std::unique_ptr<AnmRec> anm_;
  std::unique_ptr<TAnmGridRules::Map> map_;
  std::unique_ptr<TAnmGridRules> grid_;
};

TEST_F(GridRules, ClassSetsTheCategoryOfTheUpperCasedClass) {
  struct Case { const char* typed; const char* stored; int category; };
  const Case cases[] = {{"h21e", "H21E", kFeeElite}, {"H21E", "H21E", kFeeElite}, {"d10", "D10", kFeeYouth},
                        {"h40", "H40", kFeeOther},   {"hu", "HU", kFeeYouth}};
  Enter(1, 4, "Berg", "H21");
  Grid();
  for (const Case& c : cases) {
    Type(1, kKlass, c.typed);
    EXPECT_EQ(anm_->persAnm[1].klass.str(), c.stored) << c.typed;
    EXPECT_EQ(+anm_->persAnm[1].avgflag, c.category) << c.typed;
    EXPECT_EQ(CellOf(1, kKlass), c.typed) << "the cell keeps what was typed";
  }
}

TEST_F(GridRules, FeesAndLateFees) {
  struct Case {
    const char* klass;
    const char* fee;        // typed into "avg "
    double avgift;
    const char* late;       // typed into "eavg"
    double eavgift;
    const char* lateCell;   // what the late-fee cell shows afterwards
  };
  const Case cases[] = {
      {"H21E", "0", 100, "0", 50, "50.00"},    // class fee; late fee 1.5 x 100 - 100
      {"H21E", "", 100, "", 50, "50.00"},      // an empty cell counts as 0
      {"H10", "0", 50, "0", 25, "25.00"},
      {"H40", "130", 130, "0", 0, "0.00"},     // 1.5 x 80 - 130 is below 0: 0
      {"H40", "80", 80, "15.5", 15.5, "15.5"},  // typed amounts are kept as typed
      {"H40", "80,5", 80.5, "15,25", 15.25, "15,25"},  // a decimal comma reads as the point
  };
  for (const Case& c : cases) {
    SetUp();
    Enter(1, 4, "Berg", c.klass);
    Grid();
    Type(1, kAvg, c.fee);
    EXPECT_DOUBLE_EQ(anm_->persAnm[1].avgift, c.avgift) << c.klass << " " << c.fee;
    Type(1, kEavg, c.late);
    EXPECT_DOUBLE_EQ(anm_->persAnm[1].eavgift, c.eavgift) << c.klass;
    EXPECT_EQ(CellOf(1, kEavg), c.lateCell) << c.klass;
    EXPECT_EQ(+anm_->persAnm[1].eavgflag, c.eavgift != 0 ? 1 : 0) << c.klass;
    // OK stores what the cells show: the computed late fee survives it.
    ASSERT_TRUE(Ok());
    EXPECT_DOUBLE_EQ(anm_->persAnm[1].eavgift, c.eavgift) << c.klass;
  }
}

TEST_F(GridRules, FeesAreReadWithAPointOrACommaAndRefusedOtherwise) {
  struct Case { const char* text; bool ok; double value; };
  const Case cases[] = {{"12.50", true, 12.5}, {" 7 ", true, 7},   {"-3", true, -3},    {"12,50", true, 12.5},
                        {"+5", true, 5},       {"nan", false, 0},  {"inf", false, 0},   {"1e999", false, 0},
                        {"", false, 0},        {"12x", false, 0},  {"1,2,3", false, 0}, {"1.2,3", false, 0}};
  for (const Case& c : cases) {
    double v = -1;
    EXPECT_EQ(ReadReal(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
  std::int64_t n = 0;
  EXPECT_TRUE(ReadInteger("-999", -999, 9999, n));
  EXPECT_EQ(n, -999);
  EXPECT_FALSE(ReadInteger("40000", INT16_MIN, INT16_MAX, n));
  EXPECT_FALSE(ReadInteger("1.5", 0, 10, n));
  EXPECT_FALSE(ReadInteger("1,5", 0, 10, n)) << "a comma only in fees";
}

TEST_F(GridRules, OkRefusesUnreadableNumbersAndPointsAtTheLastOne) {
  Enter(1, 4, "Berg", "H21");
  Enter(2, 5, "Ek", "H21");
  Enter(3, 6, "Al", "H21");
  anm_->persAnm[1].avgift = 80;
  Grid();
  Type(1, kAvg, "abc");
  EXPECT_DOUBLE_EQ(anm_->persAnm[1].avgift, 80) << "not read while typing";
  Type(2, kLtid, "61:05");
  Type(3, kPlac, "-");  // the mask lets a lone sign through
  int row = 0, col = 0;
  EXPECT_FALSE(grid_->AnmGridToRec(row, col));
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, grid_->ColumnOfId(kPlac));
  EXPECT_EQ(grid_->RefusedText(col), W("fel i inmatningen, placering (ett heltal)"));
  EXPECT_EQ(grid_->RefusedText(grid_->ColumnOfId(kAvg)), W("fel i inmatningen, avgift (kronor, t.ex. 12,50)"));
  EXPECT_EQ(grid_->RefusedText(grid_->ColumnOfId(kLtid)), "fel i inmatningen, tider (MMM:SS,MM:SS)");
  EXPECT_EQ(+anm_->persAnm[2].ltid, 61 * 60 + 5) << "readable cells are stored all the same";
  // The refused cells open with what was typed, so a second OK refuses
  // again until the text is mended.
  EXPECT_EQ(grid_->EditText(1, grid_->ColumnOfId(kAvg)), "abc");
  EXPECT_EQ(grid_->EditText(3, col), "-");
  EXPECT_FALSE(grid_->AnmGridToRec(row, col));
  EXPECT_DOUBLE_EQ(anm_->persAnm[1].avgift, 80);
  Type(1, kAvg, "12,50");
  Type(3, kPlac, "-5");
  EXPECT_TRUE(grid_->AnmGridToRec(row, col));
  EXPECT_DOUBLE_EQ(anm_->persAnm[1].avgift, 12.5);
  EXPECT_EQ(+anm_->persAnm[3].plats, -5);
  EXPECT_EQ(CellOf(3, kPlac), "-5");
  EXPECT_EQ(grid_->EditText(1, grid_->ColumnOfId(kAvg)), "12.50");
}

TEST_F(GridRules, EditorsStartWithTextsTheirMasksHold) {
  struct Case {
    int id;
    std::int32_t value;
    const char* editText;
    const char* mask;  // "" when the value does not fit the column's mask
  };
  const Case cases[] = {
      {kStid, 630, "10:30", "00:00;1; "},   {kStid, 0, "00:00", "00:00;1; "},
      {kStid, 5999, "99:59", "00:00;1; "},  {kStid, 6000, "100", ""},
      {kStid, -60, "-01", ""},              {kLtid, 3600, "060:00", "000:00;1; "},
      {kLtid, 59999, "999:59", "000:00;1; "}, {kLtid, 60000, "1000", ""},
      {kSegrtid, 754, "012:34", "000:00;1; "}, {kPlac, -5, "-5", "#000;0; "},
      {kPlac, 9999, "9999", "#000;0; "},    {kPlac, -1000, "-1000", ""},
      {kNstart, 12, "12", "0000;0; "},      {kNstart, 10000, "10000", ""},
      {kBansize, 12000, "12000", "00000;0; "},
  };
  for (const Case& c : cases) {
    SetUp();
    Enter(1, 4, "Berg", "H21");
    persanmRec& e = anm_->persAnm[1];
    switch (c.id) {
      case kStid: e.stid = c.value; break;
      case kLtid: e.ltid = c.value; break;
      case kSegrtid: e.segrtid = c.value; break;
      case kPlac: e.plats = static_cast<std::int16_t>(c.value); break;
      case kNstart: e.startande = static_cast<std::int16_t>(c.value); break;
      default: e.bansize = static_cast<std::uint32_t>(c.value); break;
    }
    Grid();
    const int col = grid_->ColumnOfId(c.id);
    EXPECT_EQ(grid_->EditText(1, col), c.editText) << c.id << " " << c.value;
    EXPECT_EQ(grid_->EditMask(1, col), c.mask) << c.id << " " << c.value;
  }
  EXPECT_EQ(grid_->EditMask(7, grid_->ColumnOfId(kLtid)), "") << "rows without an entry have no mask";
}

TEST_F(GridRules, StartTimeEditorRoundTripKeepsTheTime) {
  const std::int32_t times[] = {630, 600, 59, 0, 5999, 6000, 3 * 3600 + 7};
  for (std::int32_t t : times) {
    SetUp();
    Enter(1, 4, "Berg", "H21");
    anm_->persAnm[1].stid = t;
    Grid();
    const int col = grid_->ColumnOfId(kStid);
    const std::string text = grid_->EditText(1, col);
    EXPECT_TRUE(TextFitsMask(TranslateEditMask(grid_->EditMask(1, col)), text)) << text;
    grid_->SetEditText(1, col, text);  // the editor's text typed again
    EXPECT_EQ(+anm_->persAnm[1].stid, t) << text;
    ASSERT_TRUE(Ok());
    EXPECT_EQ(+anm_->persAnm[1].stid, t) << text;
  }
}

TEST_F(GridRules, MarksBadgesWinnersTimeAndCourseLength) {
  Enter(1, 4, "Berg", "H21");
  Enter(2, 5, "Ek", "H21");
  Enter(3, 6, "Al", "H21E");
  Grid();
  // Marks: an emptied cell marks, a single blank unmarks.
  Type(1, kLogi2, "");
  EXPECT_EQ(+anm_->persAnm[1].logi[2], 1);
  Type(1, kLogi2, " ");
  EXPECT_EQ(+anm_->persAnm[1].logi[2], 0);

  // Running times recompute the own badge only; the winner's time goes to
  // every entry of exactly the same class and recomputes theirs.
  Type(1, kLtid, "65");
  Type(2, kLtid, "83");
  Type(3, kLtid, "61");
  Type(1, kSegrtid, "60");
  for (int s : {1, 2}) {
    EXPECT_EQ(+anm_->persAnm[s].segrtid, 3600) << s;
    EXPECT_EQ(CellOf(s, kSegrtid), "60") << s;
    const std::string code = BadgeLevel(12, "  ", anm_->persAnm[s].ltid, 3600, "H21");
    EXPECT_EQ(std::string(MarkName(anm_->persAnm[s].mark)), code) << s;
    EXPECT_EQ(CellOf(s, kMark), code) << s;
  }
  EXPECT_EQ(+anm_->persAnm[1].mark, 3) << "65 min within 110 % of 60: gold";
  EXPECT_EQ(+anm_->persAnm[2].mark, 2) << "83 min within 140 %: silver";
  EXPECT_EQ(+anm_->persAnm[3].segrtid, 0) << "H21E is another class";

  // Course length: at most 500 m leaves the km time alone; 10000 m and 60
  // minutes give 6:00 per km, for the whole class.
  Type(1, kBansize, "500");
  EXPECT_EQ(+anm_->persAnm[1].kmtid, 0u);
  Type(1, kLtid, "60");
  Type(1, kBansize, "10000");
  EXPECT_EQ(+anm_->persAnm[1].kmtid, 360u);
  EXPECT_EQ(CellOf(1, kKmtid), "006:00");
  EXPECT_EQ(+anm_->persAnm[2].bansize, 10000u);
  EXPECT_EQ(+anm_->persAnm[2].kmtid, 498u);  // 83 min over 10 km
  EXPECT_EQ(+anm_->persAnm[3].bansize, 0u);

  // A km time above 32767 s stays what it is.
  ASSERT_TRUE(Ok());
  anm_->persAnm[3].kmtid = 40000;
  Grid();
  EXPECT_EQ(CellOf(3, kKmtid), KmTidText(40000));
  ASSERT_TRUE(Ok());
  EXPECT_EQ(+anm_->persAnm[3].kmtid, 40000u);
}

TEST_F(GridRules, BadgeKeysCycleAndClear) {
  Enter(1, 4, "Berg", "H21");
  anm_->persAnm[1].mark = 12;  // a damaged level counts as none
  Grid();
  const int col = grid_->ColumnOfId(kMark);
  std::string seen;
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(grid_->KeyUp(1, col, BadgeKey::Space));
    seen += grid_->Cell(1, col) + "|";
  }
  EXPECT_EQ(seen, " B| S| G|uJ|uB|uS|uG|uE|uM| B|");
  EXPECT_TRUE(grid_->KeyUp(1, col, BadgeKey::Delete));
  EXPECT_EQ(grid_->Cell(1, col), "  ");
  EXPECT_FALSE(grid_->KeyUp(1, col, BadgeKey::Other));
  EXPECT_FALSE(grid_->KeyUp(1, grid_->ColumnOfId(kPlac), BadgeKey::Space)) << "only the badge column";
  EXPECT_FALSE(grid_->KeyUp(2, col, BadgeKey::Space)) << "rows without an entry";
}

TEST_F(GridRules, RemovedEntriesAreZeroedAndGetNothingMore) {
  // "+" moved between the names and the class: the columns after it must
  // not write into the removed slot again.
  Enter(1, 4, "Berg", "H21");
  Enter(2, 5, "Ek", "H21");
  anm_->persAnm[2].ltid = 999;
  Grid();
  grid_->ColumnMoved(1, 3);
  ASSERT_EQ(grid_->IdAt(3), kPlus);
  Type(2, kPlus, "-");
  EXPECT_EQ(+anm_->persAnm[2].prec, 0);
  Type(2, kPlus, "+");  // typing "+" does not undo it
  EXPECT_EQ(+anm_->persAnm[2].prec, 0);
  Type(1, kPlus, "-");
  ASSERT_TRUE(Ok());
  EXPECT_TRUE(AllZero(&anm_->persAnm[1], sizeof(persanmRec)));
  EXPECT_TRUE(AllZero(&anm_->persAnm[2], sizeof(persanmRec)));
}

TEST_F(GridRules, TextInRowsWithoutAnEntryIsNotStored) {
  Grid();
  Type(5, kKlass, "H21");
  Type(5, kAvg, "99");
  EXPECT_EQ(CellOf(5, kKlass), "H21");
  ASSERT_TRUE(Ok());
  EXPECT_TRUE(AllZero(&anm_->persAnm[5], sizeof(persanmRec)));
}

TEST_F(GridRules, FetchedMembersGetFreshSlotsAfterTheLastEntry) {
  Enter(1, 7, "Berg", "H21");
  Enter(3, 8, "Ek", "H21");
  // Slot 3 is then removed: its results must not reach the next member.
  anm_->persAnm[3].ltid = 4000;
  anm_->persAnm[3].plats = 2;
  anm_->persAnm[3].mark = 3;
  anm_->persAnm[3].eavgift = 40;
  Grid();
  Type(3, kPlus, "-");
  int next = grid_->FirstFree();
  EXPECT_EQ(next, 2);
  EXPECT_TRUE(grid_->AddMember(next, 12, Member("lind", "olle", "H21E")));
  EXPECT_TRUE(grid_->AddMember(next, 13, Member("Ås", "Eva", "D10")));
  EXPECT_EQ(next, 4);
  const persanmRec& fresh = anm_->persAnm[3];
  EXPECT_EQ(+fresh.prec, 13);
  EXPECT_EQ(fresh.lastname.str(), W("Ås"));
  EXPECT_EQ(+fresh.ltid, 0);
  EXPECT_EQ(+fresh.plats, 0);
  EXPECT_EQ(+fresh.mark, 0);
  EXPECT_DOUBLE_EQ(fresh.eavgift, 0);
  EXPECT_DOUBLE_EQ(fresh.avgift, 50);
  EXPECT_EQ(+fresh.avgflag, kFeeYouth);
  EXPECT_DOUBLE_EQ(anm_->persAnm[2].avgift, 100);
  EXPECT_EQ(CellOf(2, kPlus), "+");
  EXPECT_EQ(CellOf(2, kKlass), "H21E");
  EXPECT_EQ(CellOf(3, kAvg), "50.00");
}

TEST_F(GridRules, AMemberCountsAsEnteredByNumberAndNames) {
  Enter(1, 7, "Berg", "H21");
  Grid();
  struct Case { std::int32_t rec; const char* last; const char* first; bool added; };
  const Case cases[] = {
      {7, "Berg", "Anna", false},   // already entered
      {7, "BERG", "anna", false},   // names compared upper-cased
      {7, "Lind", "Olle", true},    // a new member who got a deleted member's number
      {0, "Ek", "Eva", false},      // no record number
  };
  for (const Case& c : cases) {
    int next = 5;
    EXPECT_EQ(grid_->AddMember(next, c.rec, Member(c.last, c.first, "H21")), c.added) << c.last;
  }
}

TEST_F(GridRules, FetchingStopsAtSlot200) {
  Enter(199, 1, "Berg", "H21");
  anm_->adress[1] = "Arrangörsgatan";
  anm_->arrurl = "http://example.org";
  Grid();
  int next = grid_->FirstFree();
  EXPECT_EQ(next, 200);
  EXPECT_TRUE(grid_->AddMember(next, 2, Member("Ek", "Eva", "H21")));
  EXPECT_FALSE(grid_->AddMember(next, 3, Member("Al", "Bo", "H21")));
  EXPECT_FALSE(grid_->AddMember(next, 4, Member("Ur", "Ci", "H21")));
  EXPECT_EQ(next, 201);
  EXPECT_EQ(grid_->FirstFree(), 201);
  EXPECT_EQ(anm_->adress[1].str(), "Arrangörsgatan") << "nothing written past the entries";
  EXPECT_EQ(anm_->arrurl.str(), "http://example.org");
}

TEST_F(GridRules, ColumnOrderIsCheckedMovedAndRestored) {
  struct Case { std::int8_t at; std::int8_t value; bool reset; };
  const Case cases[] = {{5, 4, true}, {3, 18, true}, {2, -1, true}, {0, 0, false}};
  for (const Case& c : cases) {
    SetUp();
    (*map_)[c.at] = c.value;
    auto grid = std::make_unique<TAnmGridRules>(*anm_, *map_);
    EXPECT_EQ(grid->AnmGridColumns(), c.reset) << +c.at << "=" << +c.value;
    for (int i = 0; c.reset && i < kColumns; ++i) EXPECT_EQ(+(*map_)[i], i);
    grid->Restore();  // Cancel keeps the default order that replaced it
    for (int i = 0; c.reset && i < kColumns; ++i) EXPECT_EQ(+(*map_)[i], i);
  }
  SetUp();
  Enter(1, 4, "Berg", "H21");
  (*map_)[18] = 42;  // element 18 is kept with the order
  Grid();
  Type(1, kAvg, "77");
  grid_->ColumnMoved(5, 2);  // "avg " in front of the names
  EXPECT_EQ(grid_->IdAt(2), kAvg);
  EXPECT_EQ(grid_->IdAt(3), kLastname);
  EXPECT_EQ(grid_->IdAt(5), kKlass);
  EXPECT_EQ(grid_->Cell(1, 2), "77") << "a typed text moves with its column";
  EXPECT_EQ(grid_->Heading(2), "avg ");
  EXPECT_EQ(grid_->ColumnOfId(kAvg), 2);
  grid_->ColumnMoved(2, 17);
  EXPECT_EQ(grid_->IdAt(17), kAvg);
  EXPECT_EQ(grid_->IdAt(16), kKmtid);
  (*map_)[18] = 0;
  grid_->Restore();
  for (int i = 0; i < kColumns; ++i) EXPECT_EQ(+(*map_)[i], i);
  EXPECT_EQ(+(*map_)[18], 42);
  EXPECT_DOUBLE_EQ(anm_->persAnm[1].avgift, 0) << "Cancel puts the entries back";
}

TEST_F(GridRules, CellsShowTheStoredFields) {
  Enter(1, 4, "BERG-ek", "H21");
  persanmRec& e = anm_->persAnm[1];
  e.avgift = 12.5;
  e.plats = -5;
  e.ltid = 3600;
  e.segrtid = 3605;
  e.logi[3] = 1;
  e.mark = 9;
  Enter(2, 0, "Utan", "H21");  // no member: not shown
  Grid();
  struct Case { int id; const char* text; };
  const Case cases[] = {{kPlus, "+"},     {kLastname, "Berg-Ek"}, {kAvg, "12.50"}, {kEavg, "0.00"},
                        {kLogi1, " "},    {kLogi3, "X"},          {kPlac, "-5"},   {kLtid, "060"},
                        {kSegrtid, "060:05"}, {kMark, "uM"},      {kKmtid, "000:00"}};
  for (const Case& c : cases) EXPECT_EQ(CellOf(1, c.id), c.text) << c.id;
  EXPECT_EQ(grid_->Cell(1, 0), "  1");
  EXPECT_EQ(CellOf(2, kLastname), "");
  EXPECT_FALSE(grid_->CanSelect(1, grid_->ColumnOfId(kLastname)));
  EXPECT_FALSE(grid_->CanSelect(1, grid_->ColumnOfId(kKmtid)));
  EXPECT_TRUE(grid_->CanSelect(1, grid_->ColumnOfId(kKlass)));
  EXPECT_EQ(grid_->MemberEntryCount(), 1);
}

}  // namespace
