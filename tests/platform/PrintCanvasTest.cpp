// The Qt print canvas writing PDF files, and the PDF printer's file names.
#include "platform/CodePage.h"
#include "platform/PdfJob.h"
#include "platform/QtPrintCanvas.h"
#include "support/FakeClock.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
  // The request for a PDF job. The printer is set up through the callback, and the file's name
  // comes from the title here, not from the one given to Begin.
  platform::PrintJobRequest Request() {
    platform::PrintJobRequest r;
    r.title = W("Provutskrift å");
    r.pdfFolder = dir.path().toStdString();
    r.configure = [](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setResolution(600);
      p.setPageSize(QPageSize(QPageSize::A4));
      // With full page off, drawing coordinates start at the corner of the printable area, 4 mm in
      // from each edge. The position check on TOPPTEXT depends on this.
      p.setFullPage(false);
      p.setPageMargins(QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter);
    };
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

TEST_F(QtCanvasTest, AQueueJobIsSubmittedOnlyWhenItEnds) {
  struct Sent {
    QString queue, title, file;
    int copies;
    bool existed;
  };
  std::vector<Sent> sent;
  // The submitter notes whether the file exists while the call is running. That cannot be asked
  // later, since the temporary file is removed once the job is over.
  platform::InstallPrintSubmitter([&](const QString& q, const QString& t, const QString& f, int c) {
    sent.push_back({q, t, f, c, QFile::exists(f)});
    return true;
  });
  auto request = Request();
  request.queue = "kontor";
  // This replaces the PDF setup, so no output format is set here; the copy count has to travel
  // from the printer settings to the submitter.
  request.configure = [](QPrinter& p) {
    p.setResolution(600);
    p.setCopyCount(2);
  };
  // The same request is first ended and then discarded, and only the first round may reach the
  // submitter.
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
  // The installed function refers to the local list sent, so it is taken out before the list goes
  // out of scope.
  platform::InstallPrintSubmitter({});
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].queue, "kontor");
  // The queue gets the title as given to Begin, with its colon; the cleaning of names applies to
  // file names.
  EXPECT_EQ(sent[0].title, "MedlVW64:Lista");
  EXPECT_EQ(sent[0].copies, 2);
  EXPECT_TRUE(sent[0].existed);
  EXPECT_FALSE(QFile::exists(sent[0].file));  // the temporary file is gone
  EXPECT_TRUE(Files().isEmpty());             // nothing in the PDF folder
}

}  // namespace
