// The entry letter, the results list, the results exchange and the badge
// list printed through the PDF printer and read back with pdftotext
// (skipped where it is missing).
#include "SeasonFixture.h"

#include "platform/CodePage.h"
#include "platform/PrintCanvas.h"
#include "reports/QxAnmBrev.h"
#include "reports/QxResultatbors.h"
#include "reports/QxTvlLista.h"
#include "runtime/GloDefs.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>

#include "support/ToolOutput.h"

namespace {

using testsupport::RunTool;

class ListsPdf : public SeasonTest {
 protected:
  void SetUp() override {
    SeasonTest::SetUp();
    PrintPdfsInto(out_);
  }
  // The one PDF file printed, as text with its layout.
  QString PrintedText(const QString& prefix) {
    const QStringList files = PdfFilesIn(out_);
    EXPECT_EQ(files.size(), 1) << files.join(" ").toStdString();
    if (files.size() != 1) return {};
    EXPECT_TRUE(files[0].startsWith(prefix + "_2024-03-05_140709")) << files[0].toStdString();
    return RunTool("pdftotext", {"-layout", out_.path() + "/" + files[0], "-"});
  }
  QTemporaryDir out_;
};

// A line of the text holding these parts in this order, with nothing but
// blanks between them (the tool may merge narrow gaps).
QRegularExpression Line(const QStringList& parts) {
  QStringList escaped;
  for (const QString& p : parts) escaped << QRegularExpression::escape(p);
  return QRegularExpression("(^|\\n)\\s*" + escaped.join("\\s*") + "\\s*(\\n|$)");
}

TEST_F(ListsPdf, EachListReadsBackAsPrinted) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext missing";
  const struct {
    const char* name;
    QString prefix;
    std::function<void()> run;
    std::vector<QStringList> lines;
  } cases[] = {
      {"letter", QString::fromUtf8("anmälan"),
       [this] {
         PickTvl({"Delta OK"});
         PrintAnmBrev(&owner);
       },
       {{QString::fromUtf8("Anmälan: \"Testklubben OK\"")},
        {"0001", "Berg Anna", "900101-1234", "123456,654321,(", "12)", "D21E *", "120.00", "12"},
        {"ev. raderad medlem O", "D50", "100.00"},
        {QString::fromUtf8("* klassbeteckningen annan än enl. soft-listan")},
        {"Totalt", "3", "340.00", "Totalt", "4", "360.00"},
        {"Avgiften faktureras klubbadressen"},
        {"Att betala", "755.00"}}},
      {"results", QString::fromUtf8("tävlingar"),
       [this] {
         PickTvl();
         PrintTvlLista(&owner, 2);
       },
       {{QString::fromUtf8("tävlingsresultat")},
        {QString::fromUtf8("Anmälda:"), "D21 Anna Berg", "1 050 [050] P100.00"},
        {"H21 Bo Ek", "5 060 [050] [!010] P83.33"},
        {QString::fromUtf8("D45 Okänd ev. raderad medlem"), "3 055 [050] [!005] P90.91"},
        {"D14 Cia Falk", "1 016:40 [016:40] P100.00"}}},
      {"results exchange", QString::fromUtf8("resultatbörs"),
       [this] {
         PickTvl();
         PrintResultatbors(&owner);
       },
       {{QString::fromUtf8("resultatbörs 2024-03-05")},
        {"OK Alfa", "24-02-10"},
        {"D21", "Anna Berg", "1", "G"},
        {"Stafettlag 1", "2"}}},
      {"badge list", QString::fromUtf8("erövrade_märken"),
       [this] {
         pick->recs = AllMembers();
         PrintMarkestagning(&owner);
       },
       {{QString::fromUtf8("erövrade märken 2024-03-05")},
        {"Guld"},
        {"Anna Berg", "Bo Ek"},
        {QString::fromUtf8("ungdomens Mästar")},
        {"Cia Falk"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const QString& f : QDir(out_.path()).entryList({"*.pdf"}, QDir::Files)) QFile::remove(out_.path() + "/" + f);
    c.run();
    ui.finish();
    const QString text = PrintedText(c.prefix);
    if (getenv("SHOWPDF")) printf("%s\n", text.toUtf8().constData());
    for (const QStringList& parts : c.lines)
      EXPECT_TRUE(text.contains(Line(parts))) << parts.join(" | ").toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains("FOT 2024-03-05 14:07:09"));
  }
}

// The letters start within the same second, each its own job titled
// "anmälan": each keeps its own file.
TEST_F(ListsPdf, EveryLetterKeepsItsOwnFile) {
  PickTvl();
  PrintAnmBrev(&owner);
  ui.finish();
  const QStringList files = QDir(out_.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), 3) << files.join(" ").toStdString();
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) return;
  QStringList organisers;
  for (const QString& f : files) {
    const QString text = RunTool("pdftotext", {"-layout", out_.path() + "/" + f, "-"});
    for (const char* arr : {"\"IK Beta\"", "\"Gamma SK\"", "\"Delta OK\""})
      if (text.contains(arr)) organisers << arr;
  }
  organisers.sort();
  EXPECT_EQ(organisers.join("|").toStdString(), "\"Delta OK\"|\"Gamma SK\"|\"IK Beta\"");
}

}  // namespace
