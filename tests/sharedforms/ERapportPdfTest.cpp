// Jobs on the PDF printer through the real Qt canvas and the real report
// dialog: the file's name and place, its text read back with pdftotext, and
// Cancel discarding the unfinished file while the owner is disabled.
#include "platform/CodePage.h"
#include "runtime/GloDefs.h"
#include "runtime/OvkTypes.h"
#include "sharedforms/ERapport.h"
#include "sharedforms/ERapportDlg.h"
#include "sharedforms/EPrBilder.h"
#include "support/FakeClock.h"
#include "support/FakePrinters.h"
#include "support/UiScript.h"
#include "support/FakeRapportDlg.h"
#include "support/ToolOutput.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using testsupport::RunTool;

// Runs whole jobs into a private folder. The message hook counts its calls and handles waiting
// events, which lets a test press Cancel at a chosen point while the report is being written.
class RapportPdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgramId = std::string_view("MedlVW64");
    UtskriftSetting.Fottext = std::string_view("Klubben");
    SetZText(TextRoot, platform::Utf8ToW1252(dir.path().toStdString()));
    // Margins are in hundredths of a millimetre at 600 dpi: 500 becomes 500 x 600 / 2540 = 118
    // pixels.
    env = testsupport::MakeTestEnv({2540, 500, 500, 100, 0, 600, 1});
    InstallPrMessageHook([this] {
      ++pumps;
      QApplication::processEvents();
      // The count is raised before this comparison, so the default cancelAt of 0 never matches.
      if (pumps == cancelAt) Dialog()->CancelBtn->click();
    });
  }
  // Ends a job that a failed assertion left running. The hook captures the fixture and must be
  // gone before the fixture is destroyed.
  void TearDown() override {
    PrinterExit(1, 0);
    InstallPrMessageHook({});
  }

  // Finds the dialog among the top-level widgets, which works because it has no parent. The result
  // is null when no job has one open.
  static TrapportDlg* Dialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<TrapportDlg*>(w)) return d;
    return nullptr;
  }
  void PrintList(int members, QWidget* owner = nullptr) {
    ASSERT_TRUE(PrinterInit(0, "Medlemslista", env, owner));
    PrHeading("Medlemslista");
    for (int i = 1; i <= members && !PrAborted(); ++i) {
      // Asks for room before each line, so that the break, its footer and the continuation heading
      // come before the line and not through it.
      PrNeedLines("Medlemslista", 1);
      PrGotoCol(2);
      PrWriteLn(W("Medlem ") + std::to_string(i) + W(" Åsa Öberg"));
    }
    // Mode 0 ends the job with a footer on the last page, unlike the mode 1 used in TearDown.
    PrinterExit(0, 0);
  }
  // Sorted by name, and a dot sorts before an underscore, so the file without a number comes ahead
  // of _2 and _3.
  QStringList Pdfs() { return QDir(dir.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name); }

  QTemporaryDir dir;
  testsupport::ScopedFakePrinters printers;
  FakeClock clock{2024, 3, 5, 14, 7, 9};
  UiScript ui;
  TPrinterEnv env{};
  int pumps = 0;
  int cancelAt = 0;
};

TEST_F(RapportPdfTest, AJobBecomesANamedPdfWithItsTextAndFooters) {
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  // 120 lines need more than one page, which brings out the continuation texts checked below.
  PrintList(120);
  ASSERT_EQ(Pdfs(), QStringList{"Medlemslista_2024-03-05_140709.pdf"});
  const QString file = dir.filePath(Pdfs()[0]);
  // The message bar holds Windows-1252, so the path is converted before the search.
  EXPECT_NE(MyMsg.str().find(platform::Utf8ToW1252(file.toStdString())), std::string::npos);

  const QString text = RunTool(pdftotext, {"-layout", file, "-"});
  for (const char* part : {"Medlemslista", "Medlem 1 Åsa Öberg", "Medlem 120 Åsa Öberg",
                           "\"Medlemslista\" forts...", "Klubben 2024-03-05 14:07:09"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
  // pdftotext may close up the blanks of the right-aligned page number.
  EXPECT_TRUE(text.contains(QRegularExpression("forts\\.\\. \"Medlemslista\" sida:\\s+2")));
  const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
  if (!pdfinfo.isEmpty()) {
    EXPECT_TRUE(RunTool(pdfinfo, {file}).contains(QRegularExpression("Pages:\\s+[2-9]")));
  }
}

// The clock stands still, so all three jobs get the stamp 140709 and only the added number keeps
// them apart.
TEST_F(RapportPdfTest, JobsWithinOneSecondNeverOverwriteEachOther) {
  PrintList(2);
  PrintList(3);
  PrintList(4);
  EXPECT_EQ(Pdfs(), (QStringList{"Medlemslista_2024-03-05_140709.pdf",
                                 "Medlemslista_2024-03-05_140709_2.pdf",
                                 "Medlemslista_2024-03-05_140709_3.pdf"}));
}

TEST_F(RapportPdfTest, CancelInTheDialogDiscardsTheFile) {
  QWidget owner;
  owner.show();
  // Set before the job starts, because the hook may already be called while it is being set up.
  cancelAt = 3;
  ASSERT_TRUE(PrinterInit(0, "Medlemslista", env, &owner));
  TrapportDlg* dlg = Dialog();
  ASSERT_NE(dlg, nullptr);
  // Not a child of the disabled owner, so its Cancel stays usable.
  EXPECT_FALSE(owner.isEnabled());
  EXPECT_EQ(dlg->parentWidget(), nullptr);
  EXPECT_TRUE(dlg->isEnabled());
  EXPECT_TRUE(dlg->CancelBtn->isEnabled());
  ASSERT_EQ(Pdfs().size(), 1);  // the unfinished file
  // The limit of 100 ends the loop even if the cancel does not arrive.
  for (int i = 1; i <= 100 && !PrAborted(); ++i) PrWriteLn("rad");
  EXPECT_TRUE(PrAborted());
  // The hook is not called again once the job is cancelled.
  EXPECT_EQ(pumps, 3);
  // Mode 0 would normally keep the file, but a cancelled job is discarded in this mode too.
  PrinterExit(0, 0);
  EXPECT_TRUE(Pdfs().isEmpty());
  EXPECT_TRUE(owner.isEnabled());
  EXPECT_EQ(Dialog(), nullptr);
}

// A configured printer that is gone: the job goes to the PDF printer and
// the message line names the printer and the file.
TEST_F(RapportPdfTest, AMissingPrinterPrintsToPdfAndSaysSo) {
  SetZText(env.Device, "Borta");
  PrintList(2);
  ASSERT_EQ(Pdfs().size(), 1);
  // The whole path when the line holds it, else the file's name.
  const std::string said = MyMsg.str();
  EXPECT_EQ(said.rfind(W("Skrivaren \"Borta\" är inte tillgänglig, utskriften gick till \"Skriv till PDF\": "), 0), 0u)
      << said;
  const std::string name = platform::Utf8ToW1252(Pdfs()[0].toStdString());
  EXPECT_EQ(said.substr(said.size() - name.size()), name) << said;
}

// Jobs for a queue whose print server refuses, never answers, or whose wait
// the user cancels: box 201 names the printer and the reason, the dialog
// stays answerable while the program waits, and the owner comes back.
TEST_F(RapportPdfTest, AQueueThatRefusesOrNeverAnswersIsReportedByName) {
  testsupport::ScopedFakePrinters queues({testsupport::FakeLaser("Kontor")});
  platform::SetPrintSystemLimits({std::chrono::milliseconds(100), std::chrono::milliseconds(300)});
  SetZText(env.Device, "Kontor");
  struct Case {
    bool hang;
    bool cancelWhileWaiting;
    const char* box;  // "" for none
  } cases[] = {
      {false, false, "skrivaren \"Kontor\": skrivaren tar inte emot utskrifter"},
      {true, false, "skrivaren \"Kontor\": utskriftssystemet svarar inte"},
      {true, true, ""},
  };
  for (const Case& c : cases) {
    queues.System().hangSubmit = c.hang;
    queues.System().answer = {platform::SubmitOutcome::Refused, "lp: Destination \"Kontor\" is not accepting jobs."};
    int waitingPumps = 0;
    const std::size_t before = queues.System().sent().size();
    InstallPrMessageHook([&] {
      QApplication::processEvents();
      if (queues.System().sent().size() == before) return;
      ++waitingPumps;  // the hand-off has begun
      if (c.cancelWhileWaiting && waitingPumps == 2) Dialog()->CancelBtn->click();
    });
    if (*c.box) ui.boxWithText(c.box, platform::kIdOk, "info");
    QWidget owner;
    owner.show();
    QElapsedTimer timer;
    timer.start();
    PrintList(3, &owner);
    ui.finish();
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_EQ(queues.System().sent().size(), before + 1);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(Pdfs().isEmpty());
    if (c.hang) {
      EXPECT_GE(waitingPumps, 2);
    }
    if (c.cancelWhileWaiting) {
      EXPECT_EQ(MyMsg.str(), W("Utskriften avbröts, inget skrevs ut"));
    }
  }
}

// The closing picture as a viewer shows it (rendered at 100 dpi): its
// frame is whole, so no lone line stands at the right margin beside it.
TEST_F(RapportPdfTest, TheClosingPicturesFrameIsWholeWhenRendered) {
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
  for (TBildRec& b : UtskriftSetting.Bild) b.Aktiv = 0;
  UtskriftSetting.Bild[0].Aktiv = 1;
  UtskriftSetting.Bild[0].Storlek = 6;
  UtskriftSetting.Bild[0].Fil[0] = 0;
  ASSERT_TRUE(PrinterInit(0, "Medlemslista", env, nullptr));
  PrWriteLn("rad");
  PrPrintPictures();
  PrinterExit(0, 0);
  UtskriftSetting.Bild[0].Aktiv = 0;
  ASSERT_EQ(Pdfs().size(), 1);
  RunTool(pdftoppm, {"-r", "100", "-gray", dir.filePath(Pdfs()[0]), dir.filePath("sida")});
  const QImage page = QImage(dir.filePath("sida-1.pgm")).convertToFormat(QImage::Format_Grayscale8);
  ASSERT_FALSE(page.isNull());
  // Hairlines render light grey: anything clearly not white counts.
  auto dark = [&](int x, int y) { return page.constScanLine(y)[x] < 235; };
  // The footer line: the lowest row that is dark across most of the page.
  int footer = -1;
  for (int y = page.height() - 1; y > page.height() / 2 && footer < 0; --y) {
    int n = 0;
    for (int x = 0; x < page.width(); ++x) n += dark(x, y);
    if (n > page.width() / 2) footer = y;
  }
  ASSERT_GT(footer, 0);
  // What is drawn above the footer on the right: the framed picture.
  int left = page.width(), right = -1, top = footer;
  for (int y = footer - 300; y < footer - 2; ++y)
    for (int x = page.width() / 2; x < page.width(); ++x)
      if (dark(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
      }
  ASSERT_GT(right, left);
  auto darkRows = [&](int x) {
    int n = 0;
    for (int y = top; y < footer - 2; ++y) n += dark(x, y);
    return n;
  };
  const int height = footer - 2 - top;
  EXPECT_GE(darkRows(left), height - 3) << "left " << left;
  EXPECT_GE(darkRows(right), height - 3) << "right " << right;
  int topRow = 0;
  for (int x = left; x <= right; ++x) topRow += dark(x, top);
  EXPECT_GE(topRow, right - left - 3);
}

}  // namespace
