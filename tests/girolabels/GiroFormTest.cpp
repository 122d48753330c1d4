// The giro form layouts on the recording canvas: the character boxes of
// amounts, reference numbers and accounts, every layout's field boxes and
// alignment, and forms as items of the label sheets.
#include <map>

#include "SheetFixture.h"
#include "girolabels/EtikettPrint.h"
#include "girolabels/GiroFile.h"
#include "girolabels/GiroPrint.h"
#include "sharedforms/ERapport.h"

namespace {

using testsupport::CanvasOp;

struct BoxCase {
  const char* name;
  const TCharBoxRun* run;
  std::string text;
  std::string chars;  // drawn, right to left
  std::vector<int> lefts;
};

TEST(GiroCharBoxes, RunRightToLeftWithRoundedStepsAndGaps) {
  const BoxCase cases[] = {
      // The point is a gap of 34, not a box.
      {"postgiro 125", &kPostgiroAmountRun, "125", "00521", {1855, 1792, 1694, 1630, 1566}},
      // A further 7 after the 5th and the 8th box.
      {"postgiro 12345678", &kPostgiroAmountRun, "12345678", "0087654321",
       {1855, 1792, 1694, 1630, 1566, 1495, 1432, 1368, 1297, 1234}},
      // The plusgiro point has its own box; a further 4 after the 5th.
      {"plusgiro 4567", &kPlusgiroAmountRun, "4567", "00.7654", {1135, 1099, 1063, 1027, 991, 951, 915}},
      {"plusgiro with öre", &kPlusgiroAmountRun, "12.50", "05.21", {1135, 1099, 1063, 1027, 991}},
      {"postgiro reference", &kPostgiroReferensRun, "123", "321", {1040, 976, 912}},
      {"postgiro account", &kPostgiroTillGRun, "4-5", "5-4", {1785, 1722, 1658}},
  };
  const TEtikettCell cell{0, 0, 2100, -1000};
  for (const BoxCase& c : cases) {
    const auto boxes = GiroCharBoxes(c.text, cell, *c.run);
    ASSERT_EQ(boxes.size(), c.lefts.size()) << c.name;
    std::string chars;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      chars += boxes[i].ch;
      EXPECT_EQ(boxes[i].box.left, c.lefts[i]) << c.name << " box " << i;
      EXPECT_EQ(boxes[i].box.top, -c.run->y) << c.name;
      EXPECT_EQ(boxes[i].box.top - boxes[i].box.bottom, c.run->h) << c.name;
    }
    EXPECT_EQ(chars, c.chars) << c.name;
  }
  // Boxes follow the cell: a form in the second column of a sheet.
  const auto moved = GiroCharBoxes("1", {700, -400, 2800, -1400}, kPostgiroAmountRun);
  EXPECT_EQ(moved[0].box.left, 2555);
  EXPECT_EQ(moved[0].box.top, -1070);
}

class GiroForm : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    Layout(0, 0, 2100, 1000, 2100, 1000, 1, 2);  // one form a row, cell at the corner
    SetGiroText(GiroRec, "GG");
    SetGiroAdrText(GiroRec, "AA");
    GiroRec.TillG = "TT";
    GiroRec.Mottagare = "MM";
    GiroRec.EgetKonto = "EE";
    GiroRec.AttBetala = "99";
    GiroRec.Referens = "RR";
  }
  void PrintForm(Tgirotyp kind) {
    canvas.Log().Clear();
    ASSERT_TRUE(StartGiroPrint("giroblanketter", nullptr));
    PrintGiro(kind);
    StopGiroPrint();
  }
  // The measuring rectangle each text started from: its field's box.
  std::map<std::string, CanvasOp> FirstMeasures() {
    std::map<std::string, CanvasOp> out;
    for (const CanvasOp& op : Ops(CanvasOp::Measure)) out.emplace(op.text, op);
    return out;
  }
};

TEST_F(GiroForm, EveryLayoutPlacesItsFieldBoxes) {
  struct Box {
    std::string text;
    int x, y, w, h;
    bool right = false;
  };
  struct Case {
    Tgirotyp kind;
    std::vector<Box> boxes;
    std::vector<std::string> order;  // texts as drawn
  } cases[] = {
      {Tgirotyp::plusgiro,
       {{"GG", 150, 140, 900, 470}, {"AA", 1100, 360, 700, 220}, {"TT", 1100, 100, 370, 50},
        {"MM", 1100, 185, 550, 140}, {"EE", 1100, 625, 820, 55}, {".", 1063, 780, 55, 50}},
       {"GG", "AA", "TT", "MM", "EE", "0", "0", ".", "9", "9"}},
      {Tgirotyp::postgiro,
       {{"GG", 190, 260, 900, 320}, {"AA", 1170, 360, 880, 220}, {"MM", 1170, 255, 880, 80},
        {"EE", 150, 700, 650, 55}, {"R", 1040, 140, 50, 80}, {"T", 1785, 140, 50, 80}, {"9", 1694, 670, 54, 80}},
       {"R", "R", "GG", "AA", "T", "T", "MM", "EE", "0", "0", "9", "9"}},
      {Tgirotyp::postgiro1,
       {{"GG", 200, 110, 900, 640}, {"AA", 1150, 360, 780, 220}, {"TT", 1150, 110, 450, 50},
        {"MM", 1150, 190, 550, 130}, {"EE", 1150, 615, 780, 55}, {"99", 1150, 700, 350, 50, true}},
       {"GG", "AA", "TT", "MM", "EE", "99"}},
      {Tgirotyp::bankgiro,
       {{"GG", 110, 90, 1930, 280}, {"AA", 110, 420, 1000, 180}, {"TT", 1180, 670, 440, 55},
        {"MM", 1150, 420, 850, 180}, {"EE", 110, 670, 440, 55}, {"99", 620, 670, 480, 55, true}},
       {"GG", "AA", "TT", "MM", "EE", "99"}},
      {Tgirotyp::bankgiro1,
       {{"GG", 200, 80, 1850, 410}, {"AA", 200, 540, 900, 220}, {"TT", 1140, 570, 270, 80},
        {"MM", 1420, 570, 600, 80}, {"EE", 200, 800, 340, 55}, {"99", 1670, 430, 360, 55, true}},
       {"GG", "AA", "TT", "MM", "EE", "99"}},
  };
  for (const Case& c : cases) {
    const int k = static_cast<int>(c.kind);
    PrintForm(c.kind);
    auto measured = FirstMeasures();
    for (const Box& b : c.boxes) {
      ASSERT_TRUE(measured.count(b.text)) << k << " " << b.text;
      const CanvasOp& op = measured[b.text];
      EXPECT_EQ(op.x, b.x) << k << " " << b.text;
      EXPECT_EQ(op.y, b.y) << k << " " << b.text;
      EXPECT_EQ(op.x2 - op.x, b.w) << k << " " << b.text;
      EXPECT_EQ(op.y2 - op.y, b.h) << k << " " << b.text;
      EXPECT_EQ(op.flags & platform::kCanvasWordWrap, 0) << "lines break at their own breaks";
    }
    std::vector<std::string> order;
    for (const CanvasOp& op : Drawn()) {
      order.push_back(op.text);
      const bool amount = op.text == "99";
      EXPECT_EQ((op.flags & platform::kCanvasAlignRight) != 0, amount) << k << " " << op.text;
    }
    EXPECT_EQ(order, c.order) << k;
  }
}

TEST_F(GiroForm, AStoredKindOutsideTheFiveUsesThePlusgiroLayout) {
  PrintForm(static_cast<Tgirotyp>(7));
  auto measured = FirstMeasures();
  ASSERT_TRUE(measured.count("TT"));
  EXPECT_EQ(measured["TT"].x, 1100);
  EXPECT_EQ(measured["TT"].y, 100);
}

TEST_F(GiroForm, CopiesAndFieldsTooLongForTheirBox) {
  EtikettSetting.Kopior = 2;
  GiroRec.Mottagare = std::string(30, 'M');  // 600 wide even in s: box 550
  PrintForm(Tgirotyp::plusgiro);
  std::vector<CanvasOp> names;
  for (const CanvasOp& op : Drawn())
    if (op.text == GiroRec.Mottagare.str()) names.push_back(op);
  ASSERT_EQ(names.size(), 2u) << "two cells";
  EXPECT_EQ(names[0].points, 4);
  EXPECT_EQ(names[0].x, 1100) << "unshifted";
  EXPECT_EQ(names[1].y, 1185) << "the second cell is the next row";
  EXPECT_EQ(EtikettSetting.Kopior, 2);
}

TEST_F(GiroForm, AFittingTextIsCentredInItsBox) {
  // "TT" in font B: 140 x 140 does not fit 370 x 50; S: 80 x 80 neither;
  // n (5 pt): 50 x 50 fits, centred by (370 - 50) / 2.
  PrintForm(Tgirotyp::plusgiro);
  for (const CanvasOp& op : Drawn()) {
    if (op.text != "TT") continue;
    EXPECT_EQ(op.points, 5);
    EXPECT_EQ(op.x, 1100 + 160);
    EXPECT_EQ(op.y, 100);
  }
  // Character boxes centre their one character: '9' in 55 x 50 fits n.
  const auto nines = Drawn();
  bool seen = false;
  for (const CanvasOp& op : nines)
    if (op.text == "9" && !seen) {
      seen = true;
      EXPECT_EQ(op.points, 5);
      EXPECT_EQ(op.x, 1027 + 15);
    }
  EXPECT_TRUE(seen);
}

TEST_F(GiroForm, NothingIsDrawnForEmptyFields) {
  ClearGiroRec();
  PrintForm(Tgirotyp::bankgiro);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_TRUE(canvas.Log().Has(CanvasOp::End));
}

}  // namespace
