// Closing pictures on the recording canvas. The page is one report column of
// 2000 pixels without margins; the free area ends at the footer line,
// 6800 - 3 x 88 = 6536. The built-in pictures are square.
#include "platform/CodePage.h"
#include "runtime/GloDefs.h"
#include "runtime/OvkTypes.h"
#include "sharedforms/EPrBilder.h"
#include "sharedforms/ERapport.h"
#include "support/FakeClock.h"
#include "support/FakePrinters.h"
#include "support/FakeRapportDlg.h"
#include "support/RecordingCanvas.h"
#include "support/UiScript.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::CanvasOp;

namespace {

constexpr int kFooter = 6800 - 3 * 88;

class PrBilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgramId = std::string_view("MedlVW64");
    for (TBildRec& b : UtskriftSetting.Bild) {
      b.Fil[0] = 0;
      b.Aktiv = 0;
      b.Storlek = 4;
    }
    env = testsupport::MakeTestEnv({});
    ASSERT_TRUE(PrinterInit(0, "Lista", env, nullptr));
    canvas.Log().Clear();
  }
  void TearDown() override { PrinterExit(1, 0); }

  void Activate(int i, int size, const std::string& file = {}) {
    UtskriftSetting.Bild[i].Aktiv = 1;
    UtskriftSetting.Bild[i].Storlek = size;
    SetZText(UtskriftSetting.Bild[i].Fil, file);
  }
  std::vector<platform::CanvasRect> Frames() {
    std::vector<platform::CanvasRect> out;
    for (const CanvasOp& op : canvas.Log().Of(CanvasOp::Frame)) out.push_back({op.x, op.y, op.x2, op.y2});
    return out;
  }

  testsupport::ScopedFakePrinters printers;
  FakeClock clock{2024, 3, 5};
  testsupport::RecordingCanvasScope canvas{{2000, 6800, 600, false}};
  testsupport::ScopedRapportDoubles doubles;
  UiScript ui;
  TPrinterEnv env{};
};

TEST_F(PrBilderTest, FourPicturesFillARowFromTheRightAndTheFifthStartsAbove) {
  for (int i = 0; i < 5; ++i) Activate(i, 4);
  PrPrintPictures();
  // (2000 - 8) div 4 = 498 wide, 2-pixel gaps.
  const std::vector<platform::CanvasRect> expected = {
      {1500, kFooter - 500, 1998, kFooter - 2}, {1000, kFooter - 500, 1498, kFooter - 2},
      {500, kFooter - 500, 998, kFooter - 2},   {0, kFooter - 500, 498, kFooter - 2},
      {1500, kFooter - 1000, 1998, kFooter - 502}};
  EXPECT_EQ(Frames(), expected);
  const auto images = canvas.Log().Of(CanvasOp::Image);
  ASSERT_EQ(images.size(), 5u);
  EXPECT_EQ(images[0].x, 1501);
  EXPECT_EQ(images[0].x2, 1997);
  EXPECT_EQ(doubles.Dlg().status[4], "PrBildres4");
}

// The closing pictures draw nothing but each picture and then its frame
// one pixel around it: no line of their own, nothing at the margin.
TEST_F(PrBilderTest, PicturesDrawOnlyThemselvesAndTheirFramesOverThem) {
  for (int i = 0; i < 5; ++i) Activate(i, 4);
  PrPrintPictures();
  const auto& ops = canvas.Log().ops;
  ASSERT_EQ(ops.size(), 10u);
  for (std::size_t k = 0; k < ops.size(); k += 2) {
    SCOPED_TRACE(k);
    const CanvasOp& image = ops[k];
    const CanvasOp& frame = ops[k + 1];
    ASSERT_EQ(image.kind, CanvasOp::Image);
    ASSERT_EQ(frame.kind, CanvasOp::Frame);
    EXPECT_EQ(std::vector<int>({image.x, image.y, image.x2, image.y2}),
              std::vector<int>({frame.x + 1, frame.y + 1, frame.x2 - 1, frame.y2 - 1}));
  }
}

TEST_F(PrBilderTest, APictureAboveTheLastLineIsSkippedAndTheNextStillTried) {
  RapportState.Y = 6000;
  Activate(0, 1);  // 1998 high: its top would be far above line 6000
  Activate(1, 4);
  PrPrintPictures();
  const std::vector<platform::CanvasRect> expected = {{1500, kFooter - 500, 1998, kFooter - 2}};
  EXPECT_EQ(Frames(), expected);
}

TEST_F(PrBilderTest, NoActiveEntryDrawsNothing) {
  doubles.Dlg().status[4] = "orört";
  PrPrintPictures();
  EXPECT_TRUE(canvas.Log().ops.empty());
  EXPECT_EQ(doubles.Dlg().status[4], "orört");
}

TEST_F(PrBilderTest, PictureFilesAndTheirFallbacks) {
  QTemporaryDir dir;
  const QString png = dir.filePath("bild.PNG");
  QImage(100, 50, QImage::Format_RGB32).save(png, "PNG");
  const QString bad = dir.filePath("trasig.bmp");
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("inte en bild");
  f.close();
  const std::string pngName = platform::Utf8ToW1252(png.toStdString());
  struct Case {
    const char* what;
    std::string file;
    int size;
    int height;          // of the placed picture
    std::string status;  // status line 5
  } cases[] = {
      {"a picture file, scaled in proportion", pngName, 4, 249, pngName},
      {"an empty name prints the built-in picture", "", 4, 498, "PrBildres0"},
      {"a missing file prints the built-in picture", "/finns/inte.bmp", 4, 498, "PrBildres0"},
      {"an undecodable file prints the built-in picture",
       platform::Utf8ToW1252(bad.toStdString()), 4, 498, "PrBildres0"},
      {"a size of 0 counts as 1", "", 0, 1998, "PrBildres0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RapportState.picY = kFooter;
    RapportState.Y = 0;
    canvas.Log().Clear();
    Activate(0, c.size, c.file);
    PrPrintPictures();
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Height(), c.height);
    EXPECT_EQ(frames[0].bottom, kFooter - 2);
    EXPECT_EQ(doubles.Dlg().status[4], c.status);
  }
}

// Placement is exact in integers: the width is (cw - 2n) div n for every
// picture width, and a picture that does not fit leaves the state as it was.
TEST_F(PrBilderTest, PlaceIsExactAndRestoresWhenItDoesNotFit) {
  for (int w : {23, 97, 498, 1001, 4000}) {
    SCOPED_TRACE(w);
    RapportState.picX = 2000;
    RapportState.picY = kFooter;
    RapportState.picRowHeight = 0;
    int pw = w, ph = w, x = 0, y = 0;
    ASSERT_TRUE(PrPlacePicture(4, pw, ph, x, y));
    EXPECT_EQ(pw, 498);
    EXPECT_EQ(ph, 498);
  }
  RapportState.Y = kFooter;
  const int px = RapportState.picX, py = RapportState.picY, rh = RapportState.picRowHeight;
  int pw = 100, ph = 100, x = 0, y = 0;
  EXPECT_FALSE(PrPlacePicture(4, pw, ph, x, y));
  EXPECT_EQ(RapportState.picX, px);
  EXPECT_EQ(RapportState.picY, py);
  EXPECT_EQ(RapportState.picRowHeight, rh);
}

// In report column 2 of 2 the pictures start one column and one gap to the
// right, so the row ends 2 pixels before the right margin. Two columns on
// 2000 pixels: right margin 100, gap 50, column width 925, pictures
// (925 - 8) div 4 = 229 wide; font S at half size puts the footer line at
// 6800 - 3 x 44.
TEST_F(PrBilderTest, PicturesOfTheSecondColumnEndAtTheRightMargin) {
  PrinterExit(1, 0);
  env = testsupport::MakeTestEnv({0, 0, 0, 0, 0, 600, 2});
  ASSERT_TRUE(PrinterInit(0, "Lista", env, nullptr));
  ASSERT_EQ(PrColumnWidth(), 925);
  RapportState.column = 2;
  canvas.Log().Clear();
  Activate(0, 4);
  Activate(1, 4);
  PrPrintPictures();
  const int footer = 6800 - 3 * 44;
  const std::vector<platform::CanvasRect> expected = {
      {2000 - 100 - 2 - 229, footer - 231, 2000 - 100 - 2, footer - 2},
      {2000 - 100 - 2 * 231, footer - 231, 2000 - 100 - 233, footer - 2}};
  EXPECT_EQ(Frames(), expected);
}

TEST_F(PrBilderTest, NothingIsDrawnAfterCancel) {
  Activate(0, 4);
  PrCancel();
  PrPrintPictures();
  EXPECT_TRUE(canvas.Log().ops.empty());
}

}  // namespace
