// A label sheet and a giro form printed through the PDF printer with the
// real Qt canvas, read back with pdftotext's word boxes: every text lies in
// its label cell or form box, measured from the printable corner of the
// page (the PDF printer's border), on the page it belongs to.
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

#include "girolabels/EtikettPrint.h"
#include "girolabels/GiroFile.h"
#include "girolabels/GiroPrint.h"
#include "platform/CodePage.h"
#include "platform/Printers.h"
#include "runtime/GloDefs.h"
#include "runtime/OvkTypes.h"
#include "sharedforms/ERapport.h"
#include "support/FakeClock.h"
#include "support/FakePrinters.h"
#include "support/FakeRapportDlg.h"
#include "support/ToolOutput.h"

namespace {

struct Word {
  int page;
  double xMin, yMin, xMax, yMax;  // tenths of a millimetre from the printable corner
  QString text;
};

class GiroLabelPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ProgramId = std::string_view("MedlVW64");
    SetZText(TextRoot, platform::Utf8ToW1252(dir.path().toStdString()));
    EtikettSetting = TEtikettSetting{};
    EtikettSetting.Env = testsupport::MakeTestEnv({});
    EtikettSetting.Kopior = 1;
  }
  void TearDown() override { PrinterExit(1, 0); }

  // The words of the one PDF the job wrote.
  std::vector<Word> Words() {
    const QStringList pdfs = QDir(dir.path()).entryList({"*.pdf"}, QDir::Files);
    EXPECT_EQ(pdfs.size(), 1);
    if (pdfs.isEmpty()) return {};
    const QString html = testsupport::RunTool("pdftotext", {"-bbox", dir.filePath(pdfs[0]), "-"});
    std::vector<Word> words;
    const double toUnits = 254.0 / 72.0;
    const double border = platform::kPdfBorderMm * 10;
    int page = 0;
    static const QRegularExpression token(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    for (auto it = token.globalMatch(html); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      if (m.captured(0).startsWith("<page")) {
        ++page;
        continue;
      }
      words.push_back({page, m.captured(1).toDouble() * toUnits - border, m.captured(2).toDouble() * toUnits - border,
                       m.captured(3).toDouble() * toUnits - border, m.captured(4).toDouble() * toUnits - border,
                       m.captured(5)});
    }
    return words;
  }
  static const Word* Find(const std::vector<Word>& words, const QString& text, int nth = 0) {
    for (const Word& w : words)
      if (w.text == text && nth-- == 0) return &w;
    return nullptr;
  }
  // The word lies inside the box x, y, w, h (y downwards), with a little
  // room for the font's side bearings.
  static void ExpectInside(const Word* w, double x, double y, double width, double height, const char* what) {
    ASSERT_NE(w, nullptr) << what;
    const double slack = 5;
    EXPECT_GE(w->xMin, x - slack) << what;
    EXPECT_LE(w->xMax, x + width + slack) << what;
    EXPECT_GE(w->yMin, y - slack) << what;
    EXPECT_LE(w->yMax, y + height + slack) << what;
  }

  QTemporaryDir dir;
  testsupport::ScopedFakePrinters printers;
  testsupport::ScopedRapportDoubles doubles;
  FakeClock clock{2024, 3, 5, 14, 7, 9};
};

TEST_F(GiroLabelPdf, ALabelSheetPutsEachLabelInItsCell) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  TEtikettSetting& s = EtikettSetting;
  s.Xmarg = 0;
  s.Ymarg = 50;
  s.Xdeln = 700;
  s.Xw = 640;
  s.Ydeln = 370;
  s.Yh = 340;
  s.Xn = 3;
  s.Yn = 7;
  ASSERT_TRUE(StartEtikettPrint("etiketter", nullptr));
  for (int i = 1; i <= 22; ++i) {
    const std::string text = "Nr" + std::to_string(i) + "\rStorgatan\r123 45 Byn";
    PrintEtikettSheet(PrintEtikettText, &text, "", 0);
  }
  StopEtikettPrint();
  const std::vector<Word> words = Words();
  for (int i = 1; i <= 22; ++i) {
    const int k = (i - 1) % 21;
    const int col = k % 3 + 1, row = k / 3 + 1;
    int left = 0, right = 0, top = 0, bottom = 0;
    EtikettCellX(col, left, right);
    EtikettCellY(row, top, bottom);
    const QString label = QString("Nr%1").arg(i);
    const Word* w = Find(words, label);
    ExpectInside(w, left, -top, right - left, top - bottom, qPrintable(label));
    if (!w) continue;
    EXPECT_EQ(w->page, i <= 21 ? 1 : 2) << i;
    // Three lines centred in the cell: the town is the lowest, in the same cell.
    const Word* town = Find(words, "Byn", i - 1);
    ExpectInside(town, left, -top, right - left, top - bottom, "town");
    if (town) {
      EXPECT_GT(town->yMin, w->yMax - 1) << i;
    }
  }
}

TEST_F(GiroLabelPdf, AGiroFormPutsItsFieldsInTheirBoxes) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  TEtikettSetting& s = EtikettSetting;
  s.Xmarg = 0;
  s.Ymarg = 0;
  s.Xdeln = s.Xw = 2000;
  s.Ydeln = s.Yh = 1000;
  s.Xn = 1;
  s.Yn = 2;
  ClearGiroRec();
  SetGiroText(GiroRec, "Meddelande\r\nandra raden");
  SetGiroAdrText(GiroRec, "Anna Berg\r\nStorgatan 1\r\n123 45 Byn");
  GiroRec.TillG = "1234-4";
  GiroRec.Mottagare = "Klubben";
  GiroRec.EgetKonto = "555-5552";
  GiroRec.AttBetala = "125";
  ASSERT_TRUE(StartGiroPrint("giroblanketter", nullptr));
  PrintGiro(Tgirotyp::bankgiro);
  PrintGiro(Tgirotyp::postgiro);  // the next cell, 100 mm further down
  StopGiroPrint();
  const std::vector<Word> words = Words();
  // Bankgiro: plain boxes, the amount right-aligned.
  ExpectInside(Find(words, "Meddelande"), 110, 90, 1930, 280, "gtxt");
  ExpectInside(Find(words, "Anna"), 110, 420, 1000, 180, "gadrtxt");
  ExpectInside(Find(words, "1234-4"), 1180, 670, 440, 55, "TillG");
  ExpectInside(Find(words, "Klubben"), 1150, 420, 850, 180, "Mottagare");
  ExpectInside(Find(words, "555-5552"), 110, 670, 440, 55, "EgetKonto");
  const Word* amount = Find(words, "125");
  ExpectInside(amount, 620, 670, 480, 55, "AttBetala");
  if (amount) {
    EXPECT_GT(amount->xMax, 620 + 480 - 30) << "right-aligned";
  }
  // Postgiro in the second cell: the amount in character boxes, right to
  // left, the point a gap of its own.
  const int top = 1000;
  const struct {
    const char* ch;
    int nth, left;
  } boxes[] = {{"0", 0, 1855}, {"0", 1, 1792}, {"5", 0, 1694}, {"2", 0, 1630}, {"1", 0, 1566}};
  std::vector<Word> lower;
  for (const Word& w : words)
    if (w.yMin > top + 600) lower.push_back(w);
  for (const auto& b : boxes) {
    // The digits are found from the right, as they are drawn.
    std::vector<const Word*> same;
    for (const Word& w : lower)
      if (w.text == b.ch) same.push_back(&w);
    std::sort(same.begin(), same.end(), [](const Word* a, const Word* c) { return a->xMin > c->xMin; });
    ASSERT_GT(same.size(), static_cast<std::size_t>(b.nth)) << b.ch;
    ExpectInside(same[static_cast<std::size_t>(b.nth)], b.left, top + 670, 55, 80, b.ch);
  }
  ExpectInside(Find(words, "Klubben", 1), 1170, top + 255, 880, 80, "postgiro Mottagare");
}

}  // namespace
