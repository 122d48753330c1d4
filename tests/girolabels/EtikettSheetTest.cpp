// The label-sheet engine on the recording canvas: cell edges, the walk over
// cells and sheets, copies, columns off the page, a first label off the
// page, the font fitting, pictures and Cancel.
#include <QImage>

#include "SheetFixture.h"
#include "girolabels/EtikettFile.h"
#include "girolabels/EtikettPrint.h"
#include "platform/CodePage.h"
#include "runtime/GloDefs.h"
#include "sharedforms/ERapport.h"

namespace {

using testsupport::CanvasOp;

void PrintTexts(int n) {
  for (int i = 1; i <= n; ++i) {
    const std::string text = std::to_string(i);
    PrintEtikettSheet(PrintEtikettText, &text, "", 0);
  }
}

TEST(EtikettCells, EdgesAreRoundedHalfToEven) {
  struct Case {
    int xmarg, xdeln, xw;
    int lefts[3], rights[3];
  } cases[] = {
      {0, 700, 641, {30, 730, 1430}, {670, 1370, 2070}},  // 29.5 -> 30, 670.5 -> 670
      {1, 700, 641, {30, 730, 1430}, {672, 1372, 2072}},  // 30.5 -> 30, 671.5 -> 672
      {0, 700, 700, {0, 700, 1400}, {700, 1400, 2100}},
  };
  for (const Case& c : cases) {
    TEtikettSetting s{};
    s.Xmarg = c.xmarg;
    s.Xdeln = static_cast<std::uint16_t>(c.xdeln);
    s.Xw = static_cast<std::uint16_t>(c.xw);
    for (int col = 1; col <= 3; ++col) {
      int left = 0, right = 0;
      EtikettCellX(s, col, left, right);
      EXPECT_EQ(left, c.lefts[col - 1]) << c.xmarg << " col " << col;
      EXPECT_EQ(right, c.rights[col - 1]) << c.xmarg << " col " << col;
    }
  }
  TEtikettSetting s{};
  s.Ymarg = 100;
  s.Ydeln = 371;
  s.Yh = 360;  // gap 5.5
  int top = 0, bottom = 0;
  EtikettCellY(s, 1, top, bottom);
  EXPECT_EQ(top, -106);     // 105.5 -> 106
  EXPECT_EQ(bottom, -466);  // 465.5 -> 466
  EtikettCellY(s, 2, top, bottom);
  EXPECT_EQ(top, -476);     // 476.5 -> 476
  EXPECT_EQ(bottom, -836);  // 836.5 -> 836
}

class EtikettSheet : public SheetTest {};

TEST_F(EtikettSheet, ItemsFillRowsThenSheets) {
  // 3 columns, 8 rows: the 25th label is the first of sheet 2.
  ASSERT_TRUE(StartEtikettPrint("etiketter", nullptr));
  PrintTexts(25);
  EXPECT_EQ(doubles.Dlg().status[1], "Ark nr:  2");
  EXPECT_EQ(doubles.Dlg().status[2], "Antal : 25");
  StopEtikettPrint();
  const auto measured = Ops(CanvasOp::Measure);  // one try each: font B fits
  ASSERT_EQ(measured.size(), 25u);
  struct Expect {
    int item, page, x, y;
  } expect[] = {{1, 1, 30, 5}, {2, 1, 730, 5}, {3, 1, 1430, 5}, {4, 1, 30, 375}, {24, 1, 1430, 2595},
                {25, 2, 30, 5}};
  for (const Expect& e : expect) {
    const CanvasOp& op = measured[static_cast<std::size_t>(e.item - 1)];
    EXPECT_EQ(op.text, std::to_string(e.item));
    EXPECT_EQ(op.page, e.page) << e.item;
    EXPECT_EQ(op.x, e.x) << e.item;
    EXPECT_EQ(op.y, e.y) << e.item;
    EXPECT_EQ(op.x2 - op.x, 640) << e.item;
    EXPECT_EQ(op.y2 - op.y, 360) << e.item;
  }
  EXPECT_EQ(Ops(CanvasOp::Page).size(), 1u);
  EXPECT_TRUE(canvas.Log().Has(CanvasOp::End));
}

TEST_F(EtikettSheet, NineColumnsPrintAsEightAndTheSettingComesBack) {
  Layout(0, 0, 200, 370, 200, 360, 9, 8);
  ASSERT_TRUE(StartEtikettPrint("etiketter", nullptr));
  PrintTexts(9);
  EXPECT_EQ(EtikettSetting.Xn, 8);
  StopEtikettPrint();
  const auto measured = Ops(CanvasOp::Measure);
  ASSERT_EQ(measured.size(), 9u);
  EXPECT_EQ(measured[7].x, 1400);
  EXPECT_EQ(measured[8].x, 0);  // the ninth starts row 2
  EXPECT_EQ(measured[8].y, 375);
  EXPECT_EQ(EtikettSetting.Xn, 9);
}

TEST_F(EtikettSheet, CopiesFillSuccessiveCells) {
  EtikettSetting.Kopior = 3;
  ASSERT_TRUE(StartEtikettPrint("etiketter", nullptr));
  const std::string text = "Kalle";
  PrintEtikettSheet(PrintEtikettText, &text, "", 0);
  StopEtikettPrint();
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 3u);
  for (const CanvasOp& op : drawn) EXPECT_EQ(op.text, "Kalle");
  EXPECT_EQ(Ops(CanvasOp::Measure)[2].x, 1430);
  EXPECT_EQ(doubles.Dlg().status[2], "Antal :  3");
  EXPECT_EQ(EtikettSetting.Kopior, 3);

  // A setting without copies asks for them; the end of the job gives it 1.
  canvas.Log().Clear();
  EtikettSetting.Kopior = 0;
  ui.dialog("DLG_GETLONG", [](QDialog& d) { uiscript::Type(d, "102", "2"); });
  ASSERT_TRUE(StartEtikettPrint("etiketter", nullptr));
  ui.finish();
  PrintEtikettSheet(PrintEtikettText, &text, "", 0);
  StopEtikettPrint();
  EXPECT_EQ(Drawn().size(), 2u);
  EXPECT_EQ(EtikettSetting.Kopior, 1);
}

TEST_F(EtikettSheet, AColumnOffThePageStartsANewSheetAtAnyResolution) {
  // The third column starts at 2250 on a sheet 2100 wide. At 600 dpi the
  // printable width is 4961 pixels, which must still read as 2100.
  for (int dpi : {254, 600}) {
    canvas.Log().Clear();
    canvas.Setup().dpi = dpi;
    canvas.Setup().width = static_cast<int>(2100.0 * dpi / 254);
    canvas.Setup().height = static_cast<int>(2970.0 * dpi / 254);
    Layout(0, 0, 1100, 370, 1000, 360, 3, 8);
    ASSERT_TRUE(StartEtikettPrint("etiketter", nullptr));
    PrintTexts(3);
    StopEtikettPrint();
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 3u) << dpi;
    EXPECT_EQ(drawn[0].page, 1) << dpi;
    EXPECT_EQ(drawn[1].page, 1) << dpi;
    EXPECT_EQ(drawn[2].page, 2) << dpi;
    EXPECT_EQ(Ops(CanvasOp::Measure)[2].y, Ops(CanvasOp::Measure)[0].y) << "row 1 of the new sheet";
  }
}

TEST_F(EtikettSheet, AFirstLabelOffThePageEndsTheJobAtOnce) {
  for (const auto& [xmarg, ymarg] : {std::pair{9999, 0}, std::pair{0, 9999}}) {
    canvas.Log().Clear();
    Layout(xmarg, ymarg, 700, 370, 640, 360, 3, 8);
    ASSERT_TRUE(StartEtikettPrint("etiketter", nullptr));
    PrintTexts(5);
    EXPECT_TRUE(PrAborted());
    StopEtikettPrint();
    EXPECT_FALSE(PrRunning());
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(Ops(CanvasOp::Page).empty()) << "no blank sheets";
    EXPECT_TRUE(canvas.Log().Has(CanvasOp::Discard));
    EXPECT_EQ(MyMsg.str(), EtikettOutsideText());
    EXPECT_EQ(EtikettSetting.Xmarg, xmarg);
  }
}

TEST_F(EtikettSheet, TextIsFittedInTheLargestFontAndCentred) {
  struct Case {
    const char* name;
    int width, height;
    std::string text;
    int points, x, y;  // the drawing: font size and top-left corner
  } cases[] = {
      // B: 140 x 154, centred in 1000 x 400.
      {"fits B", 1000, 400, "AB", 14, 430, 123},
      // B wraps to 3 lines 280 wide, too high; N then wraps within those 280
      // (not the cell's 500) to 3 lines of 200 x 330.
      {"carried", 500, 400, "AAAA BBBB CCCC", 10, 150, 35},
      // 60 characters are 1200 wide even in s: drawn unshifted in s.
      {"none", 1000, 400, std::string(60, 'X'), 4, 0, 0},
  };
  for (const Case& c : cases) {
    canvas.Log().Clear();
    Layout(0, 0, c.width, c.height, c.width, c.height, 1, 1);
    ASSERT_TRUE(StartEtikettPrint("etiketter", nullptr));
    PrintEtikettSheet(PrintEtikettText, &c.text, "", 0);
    StopEtikettPrint();
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u) << c.name;
    EXPECT_EQ(drawn[0].points, c.points) << c.name;
    EXPECT_EQ(drawn[0].x, c.x) << c.name;
    EXPECT_EQ(drawn[0].y, c.y) << c.name;
    EXPECT_EQ(drawn[0].x2, c.width) << c.name;
    EXPECT_EQ(drawn[0].y2, c.height) << c.name;
    EXPECT_EQ(drawn[0].flags, platform::kCanvasWordWrap | platform::kCanvasExternalLeading) << c.name;
  }
}

TEST_F(EtikettSheet, LineBreaksOfEveryKindCountOnce) {
  // CR alone (generated labels), CR LF (the dialog) and a final break.
  Layout(0, 0, 1000, 400, 1000, 400, 1, 1);
  for (const std::string& text : {std::string("AB\rCD\r"), std::string("AB\r\nCD")}) {
    canvas.Log().Clear();
    ASSERT_TRUE(StartEtikettPrint("etiketter", nullptr));
    PrintEtikettSheet(PrintEtikettText, &text, "", 0);
    StopEtikettPrint();
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, text) << "stored bytes stay";
    EXPECT_EQ(drawn[0].y, 46) << "two lines of 154 centred in 400";
    EXPECT_EQ(doubles.Dlg().status[0], "AB");
  }
}

TEST_F(EtikettSheet, PictureLabelsDrawTheirFileAndGeneratedLabelsNever) {
  const QString bmp = dir_.filePath("bild.bmp");
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(bmp, "BMP"));
  TEtikett picture("BITMAP" + platform::Utf8ToW1252(bmp.toStdString()));
  TEtikett missing("BITMAP" + platform::Utf8ToW1252(dir_.filePath("saknas.bmp").toStdString()));
  const std::string generated = "Bitmapgatan " + platform::Utf8ToW1252(bmp.toStdString());
  ASSERT_TRUE(StartEtikettPrint("etiketter", nullptr));
  PrintEtikettSheet(PrintEtikett, &picture, "", 0);
  PrintEtikettSheet(PrintEtikett, &missing, "", 0);
  PrintEtikettSheet(PrintEtikettText, &generated, "", 0);
  EXPECT_EQ(doubles.Dlg().status[2], "Antal :  3");
  StopEtikettPrint();
  const auto images = Ops(CanvasOp::Image);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].x, 30);
  EXPECT_EQ(images[0].y, 5);
  EXPECT_EQ(images[0].x2, 670);
  EXPECT_EQ(images[0].y2, 365);
  ASSERT_EQ(Drawn().size(), 1u);
  EXPECT_EQ(Drawn()[0].text, generated);
}

TEST_F(EtikettSheet, CancelStopsBeforeTheNextCell) {
  doubles.cancelAt = 3;  // pressed while the third cell is prepared
  ASSERT_TRUE(StartEtikettPrint("etiketter", nullptr));
  PrintTexts(10);
  StopEtikettPrint();
  EXPECT_EQ(Drawn().size(), 2u);
  EXPECT_TRUE(canvas.Log().Has(CanvasOp::Discard));
  EXPECT_EQ(doubles.pumps, 3);
}

TEST_F(EtikettSheet, AFailedStartStillRestoresTheSetting) {
  canvas.Setup().beginFails = true;
  Layout(0, 0, 700, 370, 640, 360, 9, 8);
  ui.anyBox(platform::kIdOk);  // the writer's notice that the printer failed
  EXPECT_FALSE(StartEtikettPrint("etiketter", nullptr));
  StopEtikettPrint();
  ui.finish();
  EXPECT_EQ(EtikettSetting.Xn, 9);
  EXPECT_FALSE(PrRunning());

  // Refused because another job runs: that job is left running.
  canvas.Setup().beginFails = false;
  ASSERT_TRUE(PrinterInit(0, "lista", EtikettSetting.Env, nullptr));
  EXPECT_FALSE(StartEtikettPrint("etiketter", nullptr));
  StopEtikettPrint();
  EXPECT_TRUE(PrRunning());
  PrinterExit(1, 0);
}

}  // namespace
