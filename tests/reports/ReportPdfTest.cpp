// Reports printed through the PDF printer and read back with poppler's
// tools (skipped where they are missing): the member list's heading, lines
// and closing line, and one file per job of the full entry report even
// when the jobs start within the same second.
#include "ReportFixture.h"

#include "platform/CodePage.h"
#include "platform/PrintCanvas.h"
#include "reports/QxAnmRapport.h"
#include "reports/QxMedlLista.h"
#include "runtime/GloDefs.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include "support/ToolOutput.h"

namespace {

using testsupport::RunTool;

class ReportPdf : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    PrintPdfsInto(out_);
  }
  QStringList Pdfs() const { return PdfFilesIn(out_); }
  QString Path(const QString& name) const { return out_.path() + "/" + name; }
  QTemporaryDir out_;
};

TEST_F(ReportPdf, MemberListReadsBackAsPrinted) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext missing";
  const std::int32_t oberg = AddMember({.first = T("Åsa"), .last = T("Öberg")});
  const std::int32_t ek = AddMember({.first = "Bo", .last = "Ek"});
  pick->recs = {oberg, ek};
  PrintMedlLista(&owner, 2);
  const QStringList files = Pdfs();
  ASSERT_EQ(files.size(), 1);
  EXPECT_TRUE(files[0].startsWith("medlemsrapport_2024-03-05_140709")) << files[0].toStdString();
  const QString text = RunTool("pdftotext", {"-layout", Path(files[0]), "-"});
  for (const char* part : {"medlemsrapport", "Testklubben OK", "Efternamn....", "Öberg", "Åsa", "Ek",
                           "FOT 2024-03-05 14:07:09"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("Antal utskrivna medlemmar:\\s+2\\n"))) << text.toStdString();
  // The members in the list's order.
  EXPECT_LT(text.indexOf(QString::fromUtf8("Öberg")), text.indexOf("Ek "));
  if (!QStandardPaths::findExecutable("pdfinfo").isEmpty()) {
    EXPECT_TRUE(RunTool("pdfinfo", {Path(files[0])}).contains(QRegularExpression("Pages:\\s+1\\n")));
  }
}

// The full entry report starts one job per member within the same second:
// each keeps its own file.
TEST_F(ReportPdf, EveryMembersReportKeepsItsOwnFile) {
  std::vector<persanmRec> entries;
  for (const char* name : {"Anna", "Bo", "Cia"}) {
    const std::int32_t rec = AddMember({.first = name, .last = "Test"});
    pick->recs.push_back(rec);
    entries.push_back(Entry(rec, "H21", 50));
  }
  AddCompetition("24-04-13", "OK Alfa", entries);
  PrintAnmRapport(&owner, 1);
  const QStringList files = Pdfs();
  ASSERT_EQ(files.size(), 4) << files.join(" ").toStdString();
  EXPECT_EQ(files.filter(QString::fromUtf8("anmälningar_2024-03-05_140709")).size(), 3);
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) return;
  QStringList names;
  for (const QString& f : files.filter("anm")) {
    const QString text = RunTool("pdftotext", {"-layout", Path(f), "-"});
    for (const char* name : {"Anna Test", "Bo Test", "Cia Test"})
      if (text.contains(name)) names << name;
  }
  names.sort();
  EXPECT_EQ(names.join("|").toStdString(), "Anna Test|Bo Test|Cia Test");
}

}  // namespace
