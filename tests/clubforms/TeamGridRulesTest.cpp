// The team entry grid's rules, without the window.
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "clubdata/QXDefs.h"
#include "clubforms/LagGridRules.h"
#include "platform/CodePage.h"

namespace {

// The model works on lag_ and map_ themselves: typing shows up in lag_.L and column moves in map_,
// so the tests check these two fields directly. Both have to outlive the model.
class TeamGridRules : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests with several cases call SetUp again for each one, so it must wipe the teams and the
    // column order that the case before left behind.
    std::memset(static_cast<void*>(&lag_), 0, sizeof lag_);
    for (int i = 0; i <= 10; ++i) map_[i] = static_cast<std::int8_t>(i);
  }
  // Sets the id shown by each column, from column 0 on. Entries past the end of the list keep what
  // SetUp gave them.
  void UseMap(std::initializer_list<int> ids) {
    int c = 0;
    for (int id : ids) map_[c++] = static_cast<std::int8_t>(id);
  }
  // A count of 1 is what makes row r a team; text and fee alone do not.
  void Team(int r, const char* text, double fee) {
    lag_.L[r].count = 1;
    lag_.L[r].text = text;
    lag_.L[r].fee = fee;
  }
  LagRec lag_;
  LagColumnMap map_;
};

TEST_F(TeamGridRules, TypingAppliesTheRuleOfTheColumnsId) {
  TLagGridModel m(lag_, map_);
  const laganmRec& row = lag_.L[3];
  auto type = [&](int id, const char* text) { m.SetEditText(3, m.ColumnOfId(id), text); };

  type(2, "Stafettlaget");
  EXPECT_EQ(row.text.str(), "Stafettlaget");
  EXPECT_EQ(+row.count, 1);
  EXPECT_EQ(m.Cell(3, m.ColumnOfId(1)), "+");
  EXPECT_EQ(m.TeamCount(), 1);

  type(1, "-");
  EXPECT_EQ(+row.count, 0);
  type(1, "+");  // does not undo the removal
  EXPECT_EQ(+row.count, 0);
  type(2, "");  // an emptied name leaves the count
  EXPECT_EQ(+row.count, 0);
  type(2, "Stafettlaget");  // typing the name again does
  EXPECT_EQ(+row.count, 1);

  struct Case {
    int id;
    const char* text;
    double fee;
    int plac, nstart;
    std::int32_t ltid, segr;
  } cases[] = {
      {3, "150.5", 150.5, 0, 0, 0, 0},
      {3, "12x50", 150.5, 0, 0, 0, 0},  // not a number: the field stays
      {3, "nan", 150.5, 0, 0, 0, 0},
      {4, "-11", 150.5, -11, 0, 0, 0},
      {4, "40000", 150.5, -11, 0, 0, 0},  // beyond the 16-bit field
      {5, "12", 150.5, -11, 12, 0, 0},
      {6, "12:34", 150.5, -11, 12, 754, 0},
      {7, "10", 150.5, -11, 12, 754, 600},
      {6, "99999999:00", 150.5, -11, 12, 754, 600},  // beyond 32 bits
      {3, "12,25", 12.25, -11, 12, 754, 600},        // a decimal comma reads as the point
  };
  for (const Case& c : cases) {
    type(c.id, c.text);
    EXPECT_DOUBLE_EQ(row.fee, c.fee) << c.text;
    EXPECT_EQ(+row.plac, c.plac) << c.text;
    EXPECT_EQ(+row.nstart, c.nstart) << c.text;
    EXPECT_EQ(+row.ltid, c.ltid) << c.text;
    EXPECT_EQ(+row.segrartid, c.segr) << c.text;
  }
  EXPECT_EQ(m.Cell(3, m.ColumnOfId(3)), "12,25");  // the cell keeps what was typed
}

TEST_F(TeamGridRules, FillingShowsTeamsAndPutsTheCursorAfterTheLast) {
  // The cursor goes to the row after the last team, not to the first gap: teams in rows 1 and 4
  // give row 5. It stops at 20 when the grid is full.
  struct Case {
    const char* name;
    std::vector<int> teams;
    int row;
  } cases[] = {{"no teams", {}, 1}, {"rows 1 and 4", {1, 4}, 5}, {"all twenty", {}, 20}};
  for (auto& c : cases) {
    SetUp();
    if (std::string(c.name) == "all twenty")
      for (int r = 1; r <= 20; ++r) c.teams.push_back(r);
    for (int r : c.teams) Team(r, "Lag", 150);
    UseMap({0, 3, 1, 4, 5, 2, 6, 7});  // the text column is column 5 here
    TLagGridModel m(lag_, map_);
    int row = 0, col = 0;
    m.RecToGrid(row, col);
    EXPECT_EQ(row, c.row) << c.name;
    EXPECT_EQ(col, 5) << c.name;
    EXPECT_EQ(m.Cell(0, 1), "avg ") << c.name;
    if (!c.teams.empty()) {
      const int r = c.teams.front();
      EXPECT_EQ(m.Cell(r, 0), "  1") << c.name;  // every case starts in row 1
      EXPECT_EQ(m.Cell(r, 1), "150.00");
      EXPECT_EQ(m.Cell(r, 2), "+");
      EXPECT_EQ(m.Cell(r, 5), "Lag");
    }
  }
}

TEST_F(TeamGridRules, ShownTextsOfTheFields) {
  laganmRec row{};
  row.count = 1;
  row.text = "Lag";
  row.fee = 12.5;
  row.plac = -11;
  row.nstart = 31;
  row.ltid = 3754;
  row.segrartid = 3600;
  // Indexed by id. 3754 seconds is 62 minutes and 34 seconds, shown as "062:34"; 3600 has no
  // seconds left over and shows only "060". Id 0 is empty because a row record does not hold its
  // own number.
  const char* shown[] = {"", "+", "Lag", "12.50", "-11", "31", "062:34", "060"};
  for (int id = 0; id < 8; ++id) EXPECT_EQ(TLagGridModel::ShownAs(row, id), shown[id]) << id;
  EXPECT_EQ(TLagGridModel::ShownAs(row, 9), "fel");
  EXPECT_EQ(TLagGridModel::Heading(-1), "nnn");
  EXPECT_EQ(TLagGridModel::Hint(4).find(W("-11=godkänd")) != std::string::npos, true);
  EXPECT_EQ(TLagGridModel::Hint(4).find(W("-5=fullföljt")) != std::string::npos, true);
}

TEST_F(TeamGridRules, OkStoresTeamRowsAndRefusesBadNumbers) {
  Team(1, "Ett", 100);
  Team(2, "Tva", 100);
  Team(5, "Fem", 100);
  TLagGridModel m(lag_, map_);
  int row = 0, col = 0;
  m.RecToGrid(row, col);
  m.SetEditText(1, 3, "120");
  m.SetEditText(2, 3, "12,50");  // a decimal comma
  m.SetEditText(5, 4, "99999");  // beyond the placing field
  m.SetEditText(5, 2, "Femman");
  m.SetEditText(9, 5, "7");      // a row without a team is not stored
  int failRow = 0, failCol = 0;
  EXPECT_FALSE(m.GridToRec(failRow, failCol));
  EXPECT_EQ(failRow, 5);  // the last unreadable cell
  EXPECT_EQ(failCol, 4);
  EXPECT_DOUBLE_EQ(lag_.L[1].fee, 120);  // read before the failure
  EXPECT_DOUBLE_EQ(lag_.L[2].fee, 12.5);
  EXPECT_EQ(m.RefusedText(failCol), W("fel i inmatningen, placering (ett heltal)"));
  EXPECT_EQ(m.RefusedText(3), W("fel i inmatningen, avgift (kronor, t.ex. 12,50)"));
  EXPECT_EQ(m.RefusedText(6), "fel i inmatningen, tider (MMM:SS,MM:SS)");
  // The refused cell opens with what was typed; the others with their fields.
  EXPECT_EQ(m.EditText(5, 4), "99999");
  EXPECT_EQ(m.EditText(2, 3), "12.50");
  EXPECT_EQ(lag_.L[5].text.str(), "Femman");
  EXPECT_EQ(+lag_.L[9].nstart, 7);  // the typing rule ran; OK leaves the row as it is
  EXPECT_TRUE(lag_.L[9].text.empty());

  m.SetEditText(2, 3, "12.50");
  m.SetEditText(5, 4, "3");
  m.SetEditText(5, 6, "99999999:00");  // a time beyond 32 bits
  EXPECT_FALSE(m.GridToRec(failRow, failCol));
  EXPECT_EQ(failCol, 6);
  m.SetEditText(5, 6, "45:10");
  EXPECT_TRUE(m.GridToRec(failRow, failCol));
  EXPECT_DOUBLE_EQ(lag_.L[2].fee, 12.5);
  EXPECT_EQ(+lag_.L[5].plac, 3);
  EXPECT_EQ(+lag_.L[5].ltid, 2710);
}

TEST_F(TeamGridRules, ARemovedRowIsZeroedAndTakesNothingMore) {
  for (auto ids : {std::initializer_list<int>{0, 1, 2, 3, 4, 5, 6, 7},
                   std::initializer_list<int>{0, 2, 3, 1, 4, 5, 6, 7}}) {
    SetUp();
    UseMap(ids);
    Team(4, "Bort", 150);
    TLagGridModel m(lag_, map_);
    int row = 0, col = 0;
    m.RecToGrid(row, col);
    m.SetEditText(4, m.ColumnOfId(3), "12x50");  // unreadable, but the row goes
    m.SetEditText(4, m.ColumnOfId(1), "-");
    int failRow = 0, failCol = 0;
    ASSERT_TRUE(m.GridToRec(failRow, failCol)) << "row " << failRow << " column " << failCol;
    const laganmRec zero{};
    EXPECT_EQ(std::memcmp(&lag_.L[4], &zero, sizeof zero), 0) << "text " << lag_.L[4].text.str();
  }
}

TEST_F(TeamGridRules, AnInvalidColumnOrderIsReset) {
  struct Case {
    std::vector<int> ids;
    bool reset;
  } cases[] = {
      {{0, 1, 2, 3, 4, 5, 6, 7}, false},
      {{0, 7, 6, 5, 4, 3, 2, 1}, false},
      {{0, 1, 2, 2, 4, 5, 6, 7}, true},
      {{0, 1, 2, 3, 4, 5, 6, 8}, true},
      {{-1, 1, 2, 3, 4, 5, 6, 7}, true},
  };
  for (const Case& c : cases) {
    SetUp();
    for (int i = 0; i < 8; ++i) map_[i] = static_cast<std::int8_t>(c.ids[static_cast<std::size_t>(i)]);
    // Lies outside the eight columns, so neither the check nor the reset may touch it.
    map_[9] = 42;
    TLagGridModel m(lag_, map_);
    EXPECT_EQ(m.CheckColumns(), c.reset);
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(+map_[i], c.reset ? i : c.ids[static_cast<std::size_t>(i)]);
    EXPECT_EQ(+map_[9], 42);
  }
}

TEST_F(TeamGridRules, MovingAColumnRotatesTheMapAndCancelPutsItBack) {
  Team(1, "Ett", 100);
  TLagGridModel m(lag_, map_);
  int row = 0, col = 0;
  m.RecToGrid(row, col);
  // Id 2 goes from column 2 to column 5, and the ids in columns 3 to 5 each step one to the left.
  m.ColumnMoved(2, 5);
  const int afterRight[] = {0, 1, 3, 4, 5, 2, 6, 7};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(+map_[i], afterRight[i]);
  EXPECT_EQ(m.Cell(1, 5), "Ett");  // the cell moved with its column
  EXPECT_EQ(m.Cell(0, 5), "lag/klass/namn");
  // The other direction: id 6 lands in column 1 and the ids in columns 1 to 5 step one to the
  // right, which takes id 2 on to column 6.
  m.ColumnMoved(6, 1);
  const int afterLeft[] = {0, 6, 1, 3, 4, 5, 2, 7};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(+map_[i], afterLeft[i]);
  EXPECT_EQ(m.ColumnOfId(2), 6);

  // Typing has already changed the record by now, so Cancel has to restore the team's text as well
  // as the column order.
  m.SetEditText(1, m.ColumnOfId(2), "Nytt namn");
  m.Cancel();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(+map_[i], i);
  EXPECT_EQ(lag_.L[1].text.str(), "Ett");
}

TEST_F(TeamGridRules, ColumnOfIdTakesTheLastMatch) {
  UseMap({0, 2, 2, 3, 4, 5, 6, 7});
  TLagGridModel m(lag_, map_);
  EXPECT_EQ(m.ColumnOfId(2), 2);
  // A caller cannot tell this fallback from a match: column 1 shows id 2 here.
  EXPECT_EQ(m.ColumnOfId(1), 1);  // none shows it: the id itself
}

}  // namespace
