// How many lines an empty report column holds below its continuation
// heading: a block of that many lines booked right after a break still
// ends above the footer's reserve, one line more would not.
//
// Recording canvas: 4800 x 6800 pixels; a font of p points has lines of 11p
// and a descent of 2p.
#include "runtime/GloDefs.h"
#include "runtime/OvkTypes.h"
#include "sharedforms/ERapport.h"
#include "support/FakeClock.h"
#include "support/FakePrinters.h"
#include "support/FakeRapportDlg.h"
#include "support/RecordingCanvas.h"
#include "support/UiScript.h"

#include <gtest/gtest.h>

namespace {

class EmptyColumnLines : public ::testing::Test {
 protected:
  void SetUp() override { ProgramId = std::string_view("MedlVW64"); }
  void TearDown() override { PrinterExit(1, 0); }

  // Books `lines` right after a break out of a full column; true when the
  // block ends above the footer's reserve.
  static bool FitsAfterBreak(double lines) {
    RapportState.used = RapportState.PrHeight;
    PrNeedLines("", lines);
    const double reserve = 3.0 * RapportState.lhS;
    return RapportState.used + reserve < RapportState.PrHeight - 1;
  }

  testsupport::ScopedFakePrinters printers;
  FakeClock clock{2024, 3, 5, 14, 7, 9};
  testsupport::RecordingCanvasScope canvas;
  testsupport::ScopedRapportDoubles doubles;
  UiScript ui;
};

TEST_F(EmptyColumnLines, ABlockOfThatManyLinesFitsAfterEveryBreak) {
  struct Case {
    int columns;
    int lines;  // worked out by hand
  } cases[] = {
      // One column, N 10 points: the page heading books 2 x 88 + 16; room
      // 6799 - 264 - 192 = 6343 holds 57 lines of 110.
      {1, 57},
      // Two columns, N 5 points: the next column's two empty lines (110)
      // leave less than the page heading (2 x 44 + 8); room 6799 - 132 -
      // 110 = 6557 holds 119 lines of 55.
      {2, 119},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    const TPrinterEnv env = testsupport::MakeTestEnv({.columns = c.columns});
    ASSERT_TRUE(PrinterInit(0, "Lista", env, nullptr));
    EXPECT_EQ(PrEmptyColumnLines(), c.lines);
    // After breaks to the next column and to the next page alike.
    for (int k = 0; k < 2 * c.columns; ++k) {
      const int page = RapportState.page, column = RapportState.column;
      EXPECT_TRUE(FitsAfterBreak(c.lines));
      EXPECT_TRUE(RapportState.page != page || RapportState.column != column);
    }
    EXPECT_FALSE(FitsAfterBreak(c.lines + 1));
    PrinterExit(1, 0);
  }
}

TEST_F(EmptyColumnLines, AtLeastOneAndOneWithoutAJob) {
  EXPECT_EQ(PrEmptyColumnLines(), 1);
  // A big font on a small page still books one line at a time.
  canvas.Setup().height = 400;
  ASSERT_TRUE(PrinterInit(0, "Lista", testsupport::MakeTestEnv({.sizeN = 30}), nullptr));
  EXPECT_EQ(PrEmptyColumnLines(), 1);
}

}  // namespace
