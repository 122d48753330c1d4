// The blank entry form: the split of the picked members into a left and a
// right half, the empty ruled line after an even count, the number, card
// and class columns, and the heading with the club's three addresses.
#include "ReportFixture.h"

#include "clubdata/QXBuffers.h"
#include "reports/QxMedlLista.h"
#include "sharedforms/ERapport.h"

#include <map>
#include <optional>

namespace {

class BlankForm : public ReportTest {
 protected:
  // Members "M1".."Mn" picked in that order.
  void Members(int n) {
    pick->recs.clear();
    for (int i = 1; i <= n; ++i)
      pick->recs.push_back(AddMember({.first = "M" + std::to_string(i), .last = "Test"}));
  }
  // The body lines as "left|right" name texts, top to bottom.
  std::vector<std::string> Pairs() {
    std::map<int, std::pair<std::string, std::string>> lines;
    for (const auto& op : canvas.Log().Of(testsupport::CanvasOp::Text)) {
      if (op.x == kLeftName) lines[op.y].first = op.text;
      if (op.x == kRightName) lines[op.y].second = op.text;
    }
    std::vector<std::string> out;
    for (const auto& [y, p] : lines) out.push_back(p.first + "|" + p.second);
    return out;
  }
  // The name text follows "O  " at column o + 6 of the small font.
  static constexpr int kLeftName = (6 + 3) * 40;
  static constexpr int kRightName = (60 + 6 + 3) * 40;
  // Rules outside the body: heading 1, addresses 2, captions 1, closing 2,
  // page footer 1.
  static constexpr int kFixedRules = 7;
};

TEST_F(BlankForm, HalvesAndTheEmptyRuledLineAfterAnEvenCount) {
  struct Case {
    int members;
    std::vector<std::string> pairs;
    int bodyRules;
  } cases[] = {
      {1, {"M1 Test|"}, 1},
      {2, {"M1 Test|M2 Test"}, 2},
      {5, {"M1 Test|M4 Test", "M2 Test|M5 Test", "M3 Test|"}, 3},
      {6, {"M1 Test|M4 Test", "M2 Test|M5 Test", "M3 Test|M6 Test"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members);
    TearDown();
    SetUp();
    canvas.Log().Clear();
    Members(c.members);
    PrintAnmBlankett(&owner);
    EXPECT_EQ(Pairs(), c.pairs);
    EXPECT_EQ(Rules() - kFixedRules, c.bodyRules);
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back(), "Antal aktiva medlemmar:  " + std::to_string(c.members));
    EXPECT_FALSE(PrRunning());
  }
}

TEST_F(BlankForm, NumberCardsRankingAndClassColumns) {
  struct Case {
    MemberSpec member;
    const char* number;  // nullptr: the number column stays empty
    std::string text;
  } cases[] = {
      {{.first = "Anna", .last = "Berg", .lnr = "0012"}, "  12", "Anna Berg"},
      {{.first = "Bo", .last = "Ek", .lnr = "0998", .si = 123456}, " 998", "123456,Bo Ek"},
      {{.first = "Cia", .last = "Falk", .lnr = "0999", .em = 77}, nullptr, "    77,Cia Falk"},
      {{.first = "Dan", .last = "Gran", .lnr = "0000", .si = 1, .em = 2}, nullptr, "     1,     2,Dan Gran"},
      {{.first = "Eva", .last = "Hed", .lnr = "12a"}, nullptr, "Eva Hed"},
      // The text is cut to 36 characters, and to end a blank before the
      // ranking's first digit (column 45 for 345).
      {{.first = "Fredrika", .last = "Lindqvistsandberg", .lnr = "5", .si = 654321, .em = 123},
       "   5", "654321,   123,Fredrika Lindqvistsan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    canvas.Log().Clear();
    MemberSpec spec = c.member;
    spec.ranking = 345;
    spec.aktiv = "D21";
    pick->recs = {AddMember(spec)};
    PrintAnmBlankett(&owner);
    const testsupport::CanvasOp* text = Find(c.text);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->x, kLeftName);
    const testsupport::CanvasOp* box = Find("O  ");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->x, 6 * 40);
    std::optional<std::string> number;
    for (const auto& op : canvas.Log().Of(testsupport::CanvasOp::Text))
      if (op.x == 40 && op.y == text->y) number = op.text;
    if (c.number) {
      EXPECT_EQ(number.value_or("(none)"), c.number);
    } else {
      EXPECT_FALSE(number.has_value()) << *number;
    }
    const testsupport::CanvasOp* ranking = Find("  345");
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->x, 43 * 40);
    const testsupport::CanvasOp* klass = Find("D21");
    ASSERT_NE(klass, nullptr);
    EXPECT_EQ(klass->x, 50 * 40);
    EXPECT_EQ(klass->y, text->y);
  }
}

TEST_F(BlankForm, HeadingWithTheYearAndTheClubsAddresses) {
  Buf::InfoRec.adress[1] = "Klubbstugan";
  Buf::InfoRec.adressS[1] = "Start AB";
  Buf::InfoRec.adressR[2] = "Box 12";
  Members(1);
  PrintAnmBlankett(&owner);
  const std::vector<std::string> texts = Texts();
  const std::vector<std::string> head(texts.begin(), texts.begin() + 14);
  EXPECT_EQ(head, (std::vector<std::string>{
                      T("anmälningslista 2024"), "Testklubben OK", T("Tävling: ............................."),
                      "Klubbadress", "Startlistemottagare", "Resultatmottagare", "Klubbstugan",
                      "Start AB", "Box 12", "Nr..", ".", " S.I.  Emit  ..Namn........", "Rnr..", "Klass"}));
  // Thirds of the N column (96 characters) for the addresses, the small
  // font's columns for the captions.
  struct Pos {
    const char* text;
    int x;
  } positions[] = {{"Klubbadress", 50},          {"Startlistemottagare", 32 * 50},
                   {"Resultatmottagare", 64 * 50}, {"Box 12", 64 * 50},
                   {"Nr..", 40},                  {".", 6 * 40},
                   {" S.I.  Emit  ..Namn........", 10 * 40}, {"Rnr..", 43 * 40},
                   {"Klass", 50 * 40}};
  for (const Pos& p : positions) {
    const testsupport::CanvasOp* op = Find(p.text);
    ASSERT_NE(op, nullptr) << p.text;
    EXPECT_EQ(op->x, p.x) << p.text;
  }
  // The dialog counts the members against the member file.
  EXPECT_EQ(doubles.Dlg().status[1], "\"M1 Test\"");
}

}  // namespace
