// The report writer on the recording canvas: margins and columns, positions,
// the break boundary, column and page breaks with footers and continuation
// headings, the font stack, the owner window and Cancel.
//
// The recording canvas page is 4800 x 6800 pixels at 600 dpi; a font of p
// points has line height 11p (10p + 1p leading), ascent 8p, descent 2p and
// characters 5p wide.
#include "clubdata/ExitProcs.h"
#include "platform/CodePage.h"
#include "runtime/GloDefs.h"
#include "runtime/OvkTypes.h"
#include "sharedforms/ERapport.h"
#include "support/FakeClock.h"
#include "support/FakePrinters.h"
#include "support/FakeRapportDlg.h"
#include "support/RecordingCanvas.h"
#include "support/UiScript.h"

#include <QWidget>
#include <gtest/gtest.h>

using testsupport::CanvasOp;
using testsupport::TestEnvParams;

namespace {

class RapportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgramId = std::string_view("MedlVW64");
    UtskriftSetting.Fottext = std::string_view("Klubben");
    MyMsg.clear();
  }
  void TearDown() override { PrinterExit(1, 0); }

  bool Start(const TestEnvParams& params, QWidget* owner = nullptr,
             const std::string& title = "Medlemslista") {
    env = testsupport::MakeTestEnv(params);
    return PrinterInit(0, title, env, owner);
  }
  const std::vector<CanvasOp>& Ops() { return canvas.Log().ops; }
  // The ops of one kind on one page.
  std::vector<CanvasOp> OnPage(CanvasOp::Kind kind, int page) {
    std::vector<CanvasOp> out;
    for (const CanvasOp& op : Ops())
      if (op.kind == kind && op.page == page) out.push_back(op);
    return out;
  }
  int Pages() { return static_cast<int>(canvas.Log().Of(CanvasOp::Page).size()) + 1; }

  testsupport::ScopedFakePrinters printers;
  FakeClock clock{2024, 3, 5, 14, 7, 9};
  testsupport::RecordingCanvasScope canvas;
  testsupport::ScopedRapportDoubles doubles;
  UiScript ui;
  TPrinterEnv env{};
};

// Margins from the page set-up, the right margin and gap of several
// columns, the printable size and the fonts scaled by 1/N (halves to even).
TEST_F(RapportTest, MarginsGapAndPrintableSize) {
  struct Case {
    const char* what;
    TestEnvParams params;
    int left, top, gap, width, height, pointsB, pointsN, pointsS;
  } cases[] = {
      {"hundredths of a mm at 600 dpi", {2540, 500, 500, 100, 0, 600, 1},
       118, 118, 24, 4800 - 118 - 24, 6800 - 118, 14, 10, 8},
      {"thousandths of an inch", {1000, 500, 500, 100, 0, 600, 1},
       300, 300, 60, 4800 - 300 - 60, 6800 - 300, 14, 10, 8},
      {"a negative quality code gives no margins", {2540, 500, 500, 100, 100, -3, 1},
       0, 0, 0, 4800, 6800, 14, 10, 8},
      {"no unit flags give no margins", {0, 500, 500, 100, 100, 600, 1},
       0, 0, 0, 4800, 6800, 14, 10, 8},
      // right := Round(0.05 * 4500) = 225, gap := Round(112.5) = 112.
      {"two columns without a right margin", {1000, 500, 0, 0, 0, 600, 2},
       300, 0, 112, 4800 - 300 - 225 - 112, 6800, 7, 5, 4},
      // Three columns and two gaps end at the right margin.
      {"three columns", {1000, 0, 0, 300, 0, 600, 3},
       0, 0, 60, 4800 - 180 - 2 * 60, 6800, 5, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Start(c.params));
    const TRapportState& s = RapportState;
    EXPECT_EQ(s.left, c.left);
    EXPECT_EQ(s.top, c.top);
    EXPECT_EQ(s.gap, c.gap);
    EXPECT_EQ(PrPrintableWidth(), c.width);
    EXPECT_EQ(PrPrintableHeight(), c.height);
    EXPECT_EQ(s.fontB.points, c.pointsB);
    EXPECT_EQ(s.fontN.points, c.pointsN);
    EXPECT_EQ(s.fontS.points, c.pointsS);
    PrinterExit(1, 0);
  }
}

TEST_F(RapportTest, RuleOfTheLastColumnEndsAtTheRightMargin) {
  ASSERT_TRUE(Start({1000, 0, 0, 300, 0, 600, 3}));  // right margin 180, gap 60
  RapportState.column = 3;
  canvas.Log().Clear();
  PrRule();
  const auto lines = canvas.Log().Of(CanvasOp::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x, 4800 - 180 - 1);
  EXPECT_EQ(lines[0].x2, 2 * 1500 + 2 * 60 + 1);
  EXPECT_EQ(lines[0].width, 2);
}

// Two columns: left 300, right 240, gap 120, column width 2070; font N at
// 5 points: characters 25 wide, lines 55 high.
TEST_F(RapportTest, PositionsInCharactersLinesAndPixels) {
  ASSERT_TRUE(Start({1000, 500, 500, 400, 0, 600, 2}));
  ASSERT_EQ(PrColumnWidth(), 2070);
  struct Case {
    const char* what;
    std::function<void()> act;
    int x, y;
  } cases[] = {
      {"column and row", [] { PrGotoColRow(4, 2); }, 300 + 4 * 25, 300 + 2 * 55},
      {"relative column", [] { PrGotoColRow(4, 2); PrGotoCol(-3); }, 300 + 7 * 25, 410},
      {"relative row", [] { PrGotoColRow(0, 2); PrGotoColRow(1, -2); }, 325, 300 + 4 * 55},
      {"write moves by the text", [] { PrGotoColRow(4, 2); PrWrite("abc"); }, 400 + 75, 410},
      {"write line goes to column 1 of the next line",
       [] { PrGotoColRow(4, 2); PrWriteLn("abc"); }, 325, 465},
      {"second report column", [] { RapportState.column = 2; PrGotoCol(0); }, 300 + 2070 + 120, 410},
      // A relative move in column 2 adds one gap besides the characters.
      {"relative move in column 2",
       [] { RapportState.column = 2; PrGotoCol(0); PrGotoCol(-4); }, 2490 + 100 + 120, 410},
      {"pixels in column 2", [] { RapportState.column = 2; PrGotoX(10); }, 300 + 10 + 2070 + 120, 410},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RapportState.column = 1;
    PrGotoColRow(0, 2);
    c.act();
    EXPECT_EQ(RapportState.X, c.x);
    EXPECT_EQ(RapportState.Y, c.y);
    EXPECT_EQ(PrPenX(), c.x);
  }
  canvas.Log().Clear();
  RapportState.column = 1;
  PrGotoColRow(4, 2);
  PrWrite("abc");
  const CanvasOp* t = canvas.Log().FindText("abc");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->x, 400);
  EXPECT_EQ(t->y, 410);
}

// One column, no margins: height 6800, lines of font N 110, reserve 3 x 88.
TEST_F(RapportTest, NeedLinesBreaksExactlyAtTheBoundary) {
  struct Case {
    double used;
    bool breaks;
  } cases[] = {{6800 - 1 - 110 - 264 - 1, false}, {6800 - 1 - 110 - 264, true}, {6600, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.used);
    ASSERT_TRUE(Start({}));
    RapportState.used = c.used;
    PrNeedLines("Medlemslista", 1);
    EXPECT_EQ(Pages(), c.breaks ? 2 : 1);
    // After a break: the heading books 2 lines of S and the rule's descent,
    // then the block itself.
    EXPECT_EQ(RapportState.used, c.breaks ? 2 * 88 + 16 + 110 : c.used + 110);
    PrinterExit(1, 0);
    canvas.Log().Clear();
  }
}

TEST_F(RapportTest, RoomForReportsAndBreaksOnRequest) {
  struct Case {
    double used;
    bool doBreak, fits;
    int pages;
  } cases[] = {{6424, true, true, 1}, {6425, false, false, 1}, {6425, true, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.used);
    ASSERT_TRUE(Start({}));
    RapportState.used = c.used;
    EXPECT_EQ(PrRoomFor(c.doBreak, 1), c.fits);
    EXPECT_EQ(Pages(), c.pages);
    if (c.pages == 2) {
      EXPECT_EQ(RapportState.used, 2 * 88 + 20);  // 2 lhS + descent of N
    }
    PrinterExit(1, 0);
    canvas.Log().Clear();
  }
}

// Two columns without margins: right 240, gap 120, column width 2220;
// N at 5 points (lines 55, characters 25), S at 4 points (lines 44).
TEST_F(RapportTest, ColumnBreakContinuesInTheNextColumnThenOnANewPage) {
  ASSERT_TRUE(Start({0, 0, 0, 0, 0, 600, 2}));
  const double full = 6800 - 1 - 55 - 3 * 44;
  RapportState.used = full;
  PrNeedLines("Medlemslista", 1);
  EXPECT_EQ(RapportState.column, 2);
  EXPECT_EQ(Pages(), 1);
  EXPECT_EQ(RapportState.used, 2 * 55 + 55);
  PrWrite("andra");
  const CanvasOp* t = canvas.Log().FindText("andra");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->x, 25 + 2220 + 120);
  EXPECT_EQ(t->y, 2 * 55);

  RapportState.used = full;
  PrNeedLines("Medlemslista", 1);
  EXPECT_EQ(RapportState.column, 1);
  EXPECT_EQ(Pages(), 2);
  // The footer goes across both columns and the gap between them.
  const auto lines = OnPage(CanvasOp::Line, 1);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().x, 4800 - 240 - 1);
  EXPECT_EQ(lines.back().y, 6800 - 3 * 44);
}

TEST_F(RapportTest, FootersAndContinuationHeading) {
  ASSERT_TRUE(Start({}));
  RapportState.used = 6600;
  PrNeedLines("Medlemslista", 1);
  clock.Advance(65);
  PrinterExit(0, 0);

  const int y = 6800 - 3 * 88;
  const std::string forts = W("\"Medlemslista\" forts... ");
  const std::string foot1 = "Klubben 2024-03-05 14:07:09";
  const std::string heading = "forts.. \"Medlemslista\" sida:   2";
  const std::string foot2 = "Klubben 2024-03-05 14:08:14";
  struct Expect {
    std::string text;
    int page, x, y;
  } expected[] = {
      {forts, 1, (4800 - 40 * static_cast<int>(forts.size())) / 2, y + 88},
      {foot1, 1, (4800 - 40 * static_cast<int>(foot1.size())) / 2, y + 2 * 88},
      // Centred in character columns of font S: (120 - 32) div 2 = 44.
      {heading, 2, 44 * 40, 0},
      {foot2, 2, (4800 - 40 * static_cast<int>(foot2.size())) / 2, y + 2 * 88},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.text);
    const CanvasOp* t = canvas.Log().FindText(e.text);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->page, e.page);
    EXPECT_EQ(t->x, e.x);
    EXPECT_EQ(t->y, e.y);
  }
  // The last page's footer does not continue.
  for (const CanvasOp& op : OnPage(CanvasOp::Text, 2))
    EXPECT_EQ(op.text.find("forts..."), std::string::npos) << op.text;
  // Footer rule on both pages; the heading's rule under it on page 2.
  const auto lines2 = OnPage(CanvasOp::Line, 2);
  ASSERT_EQ(lines2.size(), 2u);
  EXPECT_EQ(lines2[0].y, 88);
  EXPECT_EQ(lines2[0].width, 2);
  EXPECT_EQ(lines2[1].y, y);
  EXPECT_EQ(lines2[1].x, 4799);
  EXPECT_EQ(lines2[1].x2, 1);
  EXPECT_EQ(doubles.Dlg().page, "  2");
  EXPECT_TRUE(canvas.Log().Has(CanvasOp::End));
  EXPECT_EQ(RapportState.fontDepth, 0);
}

TEST_F(RapportTest, ModeOneEndsWithoutFooter) {
  ASSERT_TRUE(Start({}));
  PrWriteLn("rad");
  PrinterExit(1, 0);
  EXPECT_EQ(canvas.Log().Of(CanvasOp::Line).size(), 0u);
  EXPECT_EQ(canvas.Log().Texts().back(), "rad");
  EXPECT_TRUE(canvas.Log().Has(CanvasOp::End));
}

TEST_F(RapportTest, SumLinesRuleAndHeadingGeometry) {
  ASSERT_TRUE(Start({}));
  PrGotoColRow(1, 3);  // (50, 330)
  PrMarkPos();
  PrWrite("12345");    // pen at 300
  canvas.Log().Clear();
  PrSumLines();
  auto lines = canvas.Log().Of(CanvasOp::Line);
  ASSERT_EQ(lines.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i].x, 50);
    EXPECT_EQ(lines[i].x2, 300);
    EXPECT_EQ(lines[i].y, 330 + 80 + 2 * i);
    EXPECT_EQ(lines[i].width, 1);
  }
  EXPECT_EQ(PrPenX(), 300);
  EXPECT_EQ(PrPenY(), 330);

  canvas.Log().Clear();
  PrGotoColRow(1, 3);
  PrRule();
  lines = canvas.Log().Of(CanvasOp::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x, 4799);
  EXPECT_EQ(lines[0].x2, 1);
  EXPECT_EQ(lines[0].y, 330);
  EXPECT_EQ(RapportState.Y, 330 + 16);
  EXPECT_EQ(RapportState.X, 50);

  // Font B (14 points) has 4800 / 70 = 68 columns: (68 - 6) div 2 = 31.
  PrHeading("Rubrik");
  const CanvasOp* t = canvas.Log().FindText("Rubrik");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->x, 31 * 70);
  EXPECT_EQ(t->y, 346);
  EXPECT_EQ(RapportState.Y, 346 + 154 + 110);
}

TEST_F(RapportTest, ShowCountTexts) {
  ASSERT_TRUE(Start({}));
  struct Case {
    int n, total;
    const char* count;
    const char* totalText;
    int percent;
  } cases[] = {{3, 10, "    3", "[   10]", 30},
               {1, 8, "    1", "[    8]", 12},  // 12.5 rounds to even
               {7, 0, "    7", "[    0]", 7}};
  for (const Case& c : cases) {
    clock.AdvanceMs(50);
    PrShowCount(c.n, c.total);
    EXPECT_EQ(doubles.Dlg().count, c.count);
    EXPECT_EQ(doubles.Dlg().total, c.totalText);
    EXPECT_EQ(doubles.Dlg().progress, c.percent);
  }
  PrStatus3("tre");
  EXPECT_EQ(doubles.Dlg().status[2], "tre");
  EXPECT_EQ(doubles.Dlg().job, "MedlVW64:Medlemslista");
}

// The count reaches the dialog at most every 50 ms, and always at the end:
// when it reaches its total, and when the job ends short of it.
TEST_F(RapportTest, TheCountIsShownAtMostEvery50MsAndAlwaysAtTheEnd) {
  ASSERT_TRUE(Start({}));
  for (int i = 1; i < 1000; ++i) PrShowCount(i, 1000);
  EXPECT_EQ(doubles.Dlg().countUpdates, 1);
  EXPECT_EQ(doubles.Dlg().count, "    1");
  clock.AdvanceMs(49);
  PrShowCount(500, 1000);
  EXPECT_EQ(doubles.Dlg().countUpdates, 1);
  clock.AdvanceMs(1);
  PrShowCount(501, 1000);
  EXPECT_EQ(doubles.Dlg().count, "  501");
  PrShowCount(1000, 1000);
  EXPECT_EQ(doubles.Dlg().countUpdates, 3);
  EXPECT_EQ(doubles.Dlg().progress, 100);

  PrShowCount(7, 9);  // a list that ends short of its total
  EXPECT_EQ(doubles.Dlg().countUpdates, 3);
  PrinterExit(0, 0);
  EXPECT_EQ(doubles.Dlg().count, "    7");
  EXPECT_EQ(doubles.Dlg().progress, 78);
}

TEST_F(RapportTest, FontStackIsBoundedAndBalancedAtTheEnd) {
  ASSERT_TRUE(Start({}));
  PrPushFont('s');  // half of 8 points
  EXPECT_EQ(RapportState.canvasFont.points, 4);
  PrPushFont('B');
  EXPECT_EQ(RapportState.canvasFont.points, 14);
  PrPopFont();
  PrPopFont();
  EXPECT_EQ(RapportState.canvasFont.points, 10);
  for (int i = 0; i < 5; ++i) PrPopFont();  // more pops than pushes
  EXPECT_EQ(RapportState.fontDepth, 0);
  PrinterExit(0, 0);
  EXPECT_TRUE(ui.boxes().empty());

  ASSERT_TRUE(Start({}));
  for (int i = 0; i < 13; ++i) PrPushFont('N');  // beyond the 12 entries
  EXPECT_EQ(RapportState.fontDepth, 14);
  ui.boxWithText("13 savefontc<>0 prexit", platform::kIdOk);
  PrinterExit(0, 0);
  EXPECT_EQ(RapportState.fontDepth, 0);
  ui.finish();
}

TEST_F(RapportTest, OwnerGetsBackTheStateItHad) {
  for (bool enabledBefore : {true, false}) {
    SCOPED_TRACE(enabledBefore);
    QWidget owner;
    owner.setEnabled(enabledBefore);
    ASSERT_TRUE(Start({}, &owner));
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_EQ(doubles.Dlg().owner, &owner);
    // A second job is refused while one runs.
    EXPECT_FALSE(Start({}));
    EXPECT_EQ(canvas.Log().canvases, 1);
    PrinterExit(0, 0);
    EXPECT_EQ(owner.isEnabled(), enabledBefore);
    EXPECT_FALSE(doubles.Dlg().open);
    canvas.Log() = {};
  }
}

// A program that ends while a job runs (also on an early end through the
// exit procedures) finishes the job without a footer and frees the owner.
TEST_F(RapportTest, ProgramEndFinishesARunningJobWithoutFooter) {
  QWidget owner;
  ASSERT_TRUE(Start({}, &owner));
  PrWriteLn("rad");
  RunExitProcs();
  EXPECT_FALSE(PrRunning());
  EXPECT_TRUE(owner.isEnabled());
  EXPECT_FALSE(doubles.Dlg().open);
  EXPECT_FALSE(canvas.Log().Has(CanvasOp::Line));
  EXPECT_EQ(Ops().back().kind, CanvasOp::End);

  // A job that ended normally leaves no exit procedure behind.
  ASSERT_TRUE(Start({}, &owner));
  PrinterExit(0, 0);
  canvas.Log().Clear();
  RunExitProcs();
  EXPECT_TRUE(Ops().empty());
}

TEST_F(RapportTest, CancelStopsDrawingAndDiscardsTheJob) {
  QWidget owner;
  ASSERT_TRUE(Start({}, &owner));
  doubles.cancelAt = 5;
  int written = 0;
  for (int i = 1; i <= 200 && !PrAborted(); ++i) {
    PrNeedLines("Medlemslista", 1);
    PrWriteLn("rad " + std::to_string(i));
    ++written;
  }
  EXPECT_EQ(written, 5);
  PrWriteLn("efter");
  PrRule();
  PrNewPage();
  PrinterExit(0, 0);
  EXPECT_EQ(canvas.Log().Texts().back(), "rad 5");
  EXPECT_FALSE(canvas.Log().Has(CanvasOp::Line));
  EXPECT_FALSE(canvas.Log().Has(CanvasOp::Page));
  EXPECT_FALSE(canvas.Log().Has(CanvasOp::End));
  EXPECT_EQ(Ops().back().kind, CanvasOp::Discard);
  EXPECT_TRUE(owner.isEnabled());
  EXPECT_TRUE(PrAborted());
  EXPECT_NE(MyMsg.str().find(W("avbröts")), std::string::npos);
}

TEST_F(RapportTest, FailedStartsLeaveNothingRunning) {
  struct Case {
    const char* what;
    bool beginFails;
    TestEnvParams params;
    const char* boxText;
  } cases[] = {
      {"the printer cannot begin", true, {}, "Kan ej skapa vald skrivare enligt inst"},
      {"margins wider than the page", false, {1000, 6000, 0, 3000, 0, 600, 1}, "marginaler"},
      {"margins higher than the page", false, {1000, 0, 6000, 0, 6000, 600, 1}, "marginaler"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    canvas.Setup().beginFails = c.beginFails;
    QWidget owner;
    ui.boxWithText(c.boxText, platform::kIdOk);
    EXPECT_FALSE(Start(c.params, &owner));
    EXPECT_FALSE(PrRunning());
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(doubles.Dlg().created, 0);
    PrinterExit(0, 0);  // changes nothing
    PrWriteLn("x");
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(canvas.Log().FindText("x"), nullptr);
    ui.finish();
  }
}

// With fonts so large that no break can make room, every block still goes
// onto its own page and the report ends.
TEST_F(RapportTest, OversizedBlocksNeverBreakAnEmptyColumnAgain) {
  TestEnvParams params;
  params.sizeN = 700;
  params.sizeS = 300;
  ASSERT_TRUE(Start(params));
  for (int i = 0; i < 3; ++i) {
    PrNeedLines("Medlemslista", 1);
    PrWriteLn("x");
  }
  PrinterExit(0, 0);
  // The first page stays empty: the first block did not fit below its top.
  EXPECT_EQ(Pages(), 4);
  int blocks = 0;
  for (const CanvasOp& op : canvas.Log().Of(CanvasOp::Text)) {
    if (op.text != "x") continue;
    ++blocks;
    EXPECT_EQ(op.page, blocks + 1);
  }
  EXPECT_EQ(blocks, 3);
}

}  // namespace
