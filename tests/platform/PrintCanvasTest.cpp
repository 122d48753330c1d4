// The Qt print canvas writing PDF files, and the PDF printer's file names.
#include "platform/CodePage.h"
#include "platform/PdfJob.h"
#include "platform/QtPrintCanvas.h"
#include "support/FakeClock.h"
#include "support/FakePrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPageLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A run of unwanted characters becomes one underscore, and none is left at either end: in "a;rm
// -rf ~ $(x) `y`" the stretch " ~ $(" gives a single "_" and the last backquote vanishes. A title
// with nothing usable left falls back to "utskrift".
TEST(PdfJobTest, CleanNamesFromTitles) {
  struct Case {
    const char* title;  // UTF-8 source, converted to Windows-1252
    const char* name;   // UTF-8
  } cases[] = {
      {"Medlemslista", "Medlemslista"},
      {"MedlVW64:anmälningar", "MedlVW64_anmälningar"},
      {"../../etc/passwd", "etc_passwd"},
      {"Tävling: \"Natt-OL\" 2024/25", "Tävling_Natt-OL_2024_25"},
      {"a;rm -rf ~ $(x) `y`", "a_rm_-rf_x_y"},
      {"...", "utskrift"},
      {"", "utskrift"},
      {"\t\n", "utskrift"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The title goes in as Windows-1252 and the name comes out as UTF-8, so "ä" has to survive the
    // change of encoding.
    EXPECT_EQ(platform::CleanJobName(W(c.title)), c.name);
  }
  EXPECT_EQ(platform::CleanJobName(std::string(200, 'x')).size(), 60u);
}

TEST(PdfJobTest, ExistingNamesGetARunningNumber) {
  QTemporaryDir dir;
  const std::string folder = dir.path().toStdString();
  // The one-digit parts show the padding: 9, 7 and 3 become 090703.
  const platform::JobTime t{2024, 3, 5, 9, 7, 3};
  for (const char* expected : {"Lista_2024-03-05_090703.pdf", "Lista_2024-03-05_090703_2.pdf",
                               "Lista_2024-03-05_090703_3.pdf"}) {
    const std::string path = platform::NewPdfPath(folder, "Lista", t);
    EXPECT_EQ(path, folder + "/" + expected);
    // NewPdfPath goes by the files that exist. Without this step every round would give the first
    // name again. The temporary QFile closes the empty file at once.
    QFile(QString::fromStdString(path)).open(QIODevice::WriteOnly);  // the job writes it
  }
}

class QtCanvasTest : public ::testing::Test {
 protected:
  platform::PrintJobRequest Request() {
    platform::PrintJobRequest r;
    r.title = W("Provutskrift å");
    r.pdfFolder = dir.path().toStdString();
    r.layout.resolution = 600;
    r.layout.pageSize = QPageSize(QPageSize::A4);
    r.layout.marginsMm = QMarginsF(4, 4, 4, 4);
    return r;
  }
  QStringList Files() { return QDir(dir.path()).entryList(QDir::Files); }

  QTemporaryDir dir;
  // The fixed clock makes the time in the file name predictable: 2024-03-05_090703.
  FakeClock clock{2024, 3, 5, 9, 7, 3};
};

TEST_F(QtCanvasTest, EndKeepsANamedFileDiscardDeletesIt) {
  {
    platform::QtPrintCanvas canvas(Request());
    ASSERT_TRUE(canvas.Begin("MedlVW64:Provutskrift"));
    canvas.Text(100, 100, "rad");
    canvas.NewPage();
    canvas.Text(100, 100, "rad 2");
    EXPECT_TRUE(canvas.End());
    // The name is built from the request's title, "Provutskrift å", although Begin was given
    // "MedlVW64:Provutskrift".
    EXPECT_EQ(canvas.OutputFile(), dir.filePath(QString::fromUtf8("Provutskrift_å_2024-03-05_090703.pdf")).toStdString());
  }
  EXPECT_EQ(Files().size(), 1);
  {
    platform::QtPrintCanvas canvas(Request());
    ASSERT_TRUE(canvas.Begin("x"));
    canvas.Text(100, 100, "rad");
    // The second file is already in the folder while the job runs, so the count of one after
    // Discard shows a real deletion.
    EXPECT_EQ(Files().size(), 2);  // being written
    canvas.Discard();
    EXPECT_TRUE(canvas.OutputFile().empty());
  }
  EXPECT_EQ(Files().size(), 1);
  {
    // A canvas dropped mid-job leaves no half file behind.
    platform::QtPrintCanvas canvas(Request());
    // Neither End nor Discard is called; the destructor alone has to remove the file.
    ASSERT_TRUE(canvas.Begin("x"));
  }
  EXPECT_EQ(Files().size(), 1);
}

TEST_F(QtCanvasTest, FontsInPointsAndTextDrawnFromItsTop) {
  platform::QtPrintCanvas canvas(Request());
  ASSERT_TRUE(canvas.Begin("x"));
  EXPECT_EQ(canvas.DpiX(), 600);
  // A4 less the 4 mm borders, at 600 dpi.
  EXPECT_NEAR(canvas.PageWidth(), (210.0 - 8) / 25.4 * 600, 10);
  // 297 less 8 is 289 mm, which at 600 dpi is about 6827 pixels. The tolerance of 10 leaves room
  // for rounding of the page size and borders.
  EXPECT_NEAR(canvas.PageHeight(), (297.0 - 8) / 25.4 * 600, 10);
  platform::CanvasMetrics small, large;
  ASSERT_TRUE(canvas.SetFont({"Arial", 10, 0, 0}, small));
  ASSERT_TRUE(canvas.SetFont({"Arial", 20, platform::kCanvasBold, 0}, large));
  EXPECT_EQ(large.height, large.ascent + large.descent);
  // 20 points at 600 dpi are about 167 pixels; the line is a little more.
  EXPECT_NEAR(large.height + large.externalLeading, 20.0 / 72 * 600 * 1.15, 30);
  // Twice the point size should give twice the height; a few pixels are allowed because each
  // font's metrics are rounded on their own.
  EXPECT_NEAR(large.height, 2.0 * small.height, 6);
  EXPECT_GE(large.avgCharWidth, 1);
  EXPECT_GT(canvas.TextWidth("WWWW"), canvas.TextWidth("iiii"));
  // The 20 point font is still selected, since it was set last. 600 pixels are one inch in from
  // the corner of the printable area.
  canvas.Text(600, 600, "TOPPTEXT");
  ASSERT_TRUE(canvas.End());

  // The metric checks above have run by now, so a machine without the tool skips only the check of
  // the position in the finished file.
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  QProcess p;
  // With -bbox the tool gives each word its box in points, measured from the top left of the page,
  // and "-" sends the result to standard output.
  p.start(pdftotext, {"-bbox", QString::fromStdString(canvas.OutputFile()), "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  const QRegularExpression word(
      "xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">TOPPTEXT<");
  const auto m = word.match(out);
  ASSERT_TRUE(m.hasMatch()) << out.toStdString();
  // One inch (72 points) into the printable area, which starts 4 mm in.
  const double origin = 4 / 25.4 * 72;
  // 4 mm are about 11.3 points, so the word should begin near 83.3 points from the left edge.
  EXPECT_NEAR(m.captured(1).toDouble(), origin + 72, 2);
  // The top of the word must lie near the given y. Had y been taken as the baseline, the box would
  // start most of a 20 point line higher, far beyond the tolerance of 3.
  EXPECT_NEAR(m.captured(2).toDouble(), origin + 72, 3);
}

// The width the canvas reports is the width it draws: a kerned text ends
// where its measure says, and so does one that Qt's own drawing takes (a
// soft hyphen inside it).
TEST_F(QtCanvasTest, TextsAreDrawnAsWideAsTheirMeasure) {
  platform::QtPrintCanvas canvas(Request());
  ASSERT_TRUE(canvas.Begin("x"));
  platform::CanvasMetrics m;
  ASSERT_TRUE(canvas.SetFont({"Arial", 10, 0, 0}, m));
  struct Case {
    const char* w1252;
    const char* word;  // as pdftotext reads it
    int y;
  } cases[] = {{"AVATAR", "AVATAR", 600}, {"WAVE\xADTAV", "WAVETAV", 1200}};
  std::vector<int> widths;
  for (const Case& c : cases) {
    widths.push_back(canvas.TextWidth(c.w1252));
    canvas.Text(600, c.y, c.w1252);
  }
  ASSERT_TRUE(canvas.End());

  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  QProcess p;
  p.start(pdftotext, {"-bbox", QString::fromStdString(canvas.OutputFile()), "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].word);
    const QRegularExpression word(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" "
                                                 "yMax=\"[0-9.]+\">%1<").arg(cases[i].word));
    const auto match = word.match(out);
    ASSERT_TRUE(match.hasMatch()) << out.toStdString();
    const double drawn = match.captured(2).toDouble() - match.captured(1).toDouble();
    EXPECT_NEAR(drawn, widths[i] * 72.0 / 600, 0.5);
  }
}

TEST_F(QtCanvasTest, AQueueJobIsSubmittedOnlyWhenItEnds) {
  testsupport::ScopedFakePrinters printers({testsupport::FakeLaser("kontor")});
  auto request = Request();
  request.queue = "kontor";
  request.layout.copies = 2;
  for (bool finish : {true, false}) {
    platform::QtPrintCanvas canvas(request);
    ASSERT_TRUE(canvas.Begin("MedlVW64:Lista"));
    canvas.Text(10, 10, "rad");
    if (finish) {
      EXPECT_TRUE(canvas.End());
    } else {
      canvas.Discard();
    }
    EXPECT_TRUE(canvas.OutputFile().empty());
  }
  const auto sent = printers.System().sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].job.queue, "kontor");
  EXPECT_EQ(sent[0].job.title, "MedlVW64:Lista");
  EXPECT_EQ(sent[0].job.copies, 2);
  EXPECT_TRUE(sent[0].fileExisted);
  EXPECT_FALSE(QFile::exists(sent[0].job.pdfFile));  // the temporary file is gone
  EXPECT_TRUE(Files().isEmpty());                     // nothing in the PDF folder
}

// A print server that never answers: the hand-off gives up at its limit,
// the waiting side keeps pumping, and a cancel ends the wait at once.
TEST_F(QtCanvasTest, AHandOffThatNeverAnswersEndsAtItsLimitOrOnCancel) {
  testsupport::ScopedFakePrinters printers({testsupport::FakeLaser("kontor")});
  printers.System().hangSubmit = true;
  platform::SetPrintSystemLimits({std::chrono::milliseconds(100), std::chrono::milliseconds(300)});
  auto request = Request();
  request.queue = "kontor";
  struct Case {
    int cancelAt;  // pump call that cancels, 0 never
    const char* failure;
    long maxMs;
  } cases[] = {{0, "utskriftssystemet svarar inte", 2000}, {3, "utskriften avbröts", 250}};
  for (const Case& c : cases) {
    platform::QtPrintCanvas canvas(request);
    ASSERT_TRUE(canvas.Begin("MedlVW64:Lista"));
    int pumps = 0;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(canvas.End([&] { return ++pumps != c.cancelAt; }));
    EXPECT_LT(timer.elapsed(), c.maxMs);
    EXPECT_GE(pumps, c.cancelAt ? c.cancelAt : 5);
    EXPECT_EQ(canvas.FailureText(), W(c.failure));
  }
}

TEST(PrintFailureText, KnownReasonsInSwedishOthersAsTheyCame) {
  using K = platform::SubmitOutcome;
  struct Case {
    K::Kind kind;
    const char* reason;
    const char* text;
  } cases[] = {
      {K::Refused, "lp: Destination \"kontor\" is not accepting jobs.", "skrivaren tar inte emot utskrifter"},
      {K::Refused, "lp: The printer or class does not exist.", "skrivaren finns inte"},
      {K::Refused, "lp: Error - Scheduler Not Responding.", "utskriftssystemet svarar inte"},
      {K::Refused, "lp: No such file or directory", "utskriftssystemet svarar inte"},
      {K::NoAnswer, "", "utskriftssystemet svarar inte"},
      {K::Refused, "lp: Error - Unsupported document-format.", "Unsupported document-format."},
      {K::Refused, "", "okänt fel i utskriftssystemet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(platform::SubmitFailureText({c.kind, c.reason}), QString::fromUtf8(c.text));
  }
}

}  // namespace
