// The printed log list: a job per page, the fixed-pitch font and the line
// positions, long lines, and a printer that cannot begin.
#include <gtest/gtest.h>

#include <string>

#include "reports/ELST.h"
#include "support/FakePrinters.h"
#include "support/RecordingCanvas.h"

namespace {

using testsupport::CanvasOp;

TEST(LogList, EveryPageIsAJobOfItsOwn) {
  testsupport::ScopedFakePrinters printers;
  // 10 points: line height 100 * 6 / 5 = 120; lines from 240 while y <= 960.
  testsupport::RecordingCanvasScope canvas({.width = 4800, .height = 1200});
  LstWriteLn("closed");
  EXPECT_EQ(canvas.Log().canvases, 0);
  LstOpen("importlogg");
  for (int i = 1; i <= 15; ++i) LstWriteLn("rad " + std::to_string(i));
  LstClose();
  EXPECT_FALSE(LstIsOpen());
  const std::vector<CanvasOp> begins = canvas.Log().Of(CanvasOp::Begin);
  ASSERT_EQ(begins.size(), 3u);
  EXPECT_EQ(begins[0].text, "importlogg");
  EXPECT_EQ(begins[1].text, ". forts...");
  EXPECT_EQ(begins[2].text, ". forts...");
  EXPECT_EQ(canvas.Log().Of(CanvasOp::End).size(), 3u);
  const CanvasOp* first = canvas.Log().FindText("rad 1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->x, 300);  // "WWWWWW"
  EXPECT_EQ(first->y, 240);
  EXPECT_EQ(canvas.Log().FindText("rad 8")->y, 240);  // first line of page 2
  const std::vector<CanvasOp> fonts = canvas.Log().Of(CanvasOp::Font);
  ASSERT_FALSE(fonts.empty());
  EXPECT_EQ(fonts[0].font.face, "Courier New");
  EXPECT_EQ(fonts[0].font.points, 10);
  EXPECT_EQ(fonts[0].font.pitch, 2);
}

TEST(LogList, ALongLineGoesOnOverFurtherLines) {
  testsupport::ScopedFakePrinters printers;
  testsupport::RecordingCanvasScope canvas;  // 4800 wide: 90 characters after the margin
  EXPECT_EQ(LstLog("x"), "x");
  ASSERT_TRUE(LstIsOpen());
  LstWriteLn(std::string(200, 'a'));
  LstClose();
  EXPECT_EQ(canvas.Log().Of(CanvasOp::Begin).at(0).text, "logglista");
  const std::vector<std::string> texts = canvas.Log().Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], std::string(90, 'a'));
  EXPECT_EQ(texts[2], std::string(20, 'a'));
}

TEST(LogList, APrinterThatCannotBeginLeavesTheListClosed) {
  testsupport::ScopedFakePrinters printers;
  testsupport::RecordingCanvasScope canvas({.beginFails = true});
  LstOpen("importlogg");
  EXPECT_FALSE(LstIsOpen());
  LstWriteLn("rad");
  LstClose();
  EXPECT_TRUE(canvas.Log().Texts().empty());
}

}  // namespace
