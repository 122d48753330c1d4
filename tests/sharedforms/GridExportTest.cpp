// The grid exports read back by their real consumers: the HTML page by an
// HTML parser, the XML by xmllint and xsltproc with its stylesheet, the PDF
// by qpdf, pdftotext, pdfinfo and pdfimages; and the print on the
// recording canvas. Cells hold hostile texts (& < > " ( ) \ and "--").
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "runtime/GloDefs.h"
#include "runtime/OvkTypes.h"
#include "sharedforms/ERapport.h"
#include "sharedforms/GridExport.h"
#include "sharedforms/GridForm.h"
#include "sharedforms/GridPdf.h"
#include "sharedforms/GridPrint.h"
#include "support/FakeClock.h"
#include "support/FakePrinters.h"
#include "support/FaultFiles.h"
#include "support/FakeRapportDlg.h"
#include "support/RecordingCanvas.h"
#include "support/UiScript.h"

namespace {

struct ToolRun {
  int code = -1;
  QString out;
};

ToolRun Tool(const QString& tool, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(tool, args);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

QByteArray Bytes(const std::string& path) {
  QFile f(QString::fromStdString(path));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Cells as the builder writes them.
std::string Cell(const std::string& s) { return "  " + s + "    "; }

const std::string kHostile = W("A&B <i>x</i> \"q\" (p) \\ -- ) å");

TGridData MakeData(const std::vector<std::vector<std::string>>& texts, std::vector<int> widths) {
  TGridData d;
  d.caption = W("Lista: (klubben) & co \\ --");
  d.widths = std::move(widths);
  for (const auto& row : texts) {
    std::vector<std::string> cells;
    for (const std::string& t : row) cells.push_back(t.empty() ? std::string() : Cell(t));
    cells.resize(d.widths.size());
    d.cells.push_back(cells);
  }
  return d;
}

class GridExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ProgramId = std::string_view("MedlVW64");
    UtskriftSetting = TUtskriftSetting{};
    MyMsg.clear();
  }
  void TearDown() override {
    platform::CloseModelessWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::string Path(const char* name) const { return dir.path().toStdString() + "/" + name; }

  QTemporaryDir dir;
  FakeClock clock{2024, 3, 5, 14, 7, 9};
  QWidget owner;
};

// ---- HTML

const char* kHtmlParser = R"(
import json, sys
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(s):
        super().__init__(convert_charrefs=True)
        s.rows, s.cell, s.title, s.intitle = [], None, '', False
    def handle_starttag(s, tag, attrs):
        if tag == 'tr': s.rows.append([])
        elif tag == 'td': s.cell = ''
        elif tag == 'title': s.intitle = True
    def handle_endtag(s, tag):
        if tag == 'td': s.rows[-1].append(s.cell.strip('\r\n')); s.cell = None
        elif tag == 'title': s.intitle = False
    def handle_data(s, d):
        if s.cell is not None: s.cell += d
        if s.intitle: s.title += d
p = P()
p.feed(open(sys.argv[1], encoding='cp1252', errors='replace').read())
print(json.dumps({'title': p.title, 'rows': p.rows}))
)";

TEST_F(GridExportTest, HtmlParsesToTheCellsWithHostileTexts) {
  const TGridData d = MakeData({{"Namn", "Klass"}, {kHostile, "H21"}, {W("Åsa Öberg"), "<!--"}}, {80, 80, 64});
  const std::string file = Path("lista.htm");
  ASSERT_TRUE(WriteGridHtml(&owner, d, file));
  const ToolRun r = Tool("python3", {"-c", kHtmlParser, QString::fromStdString(file)});
  ASSERT_EQ(r.code, 0) << r.out.toStdString();
  const QString expected =
      QString::fromUtf8(R"({"title": " Lista: (klubben) & co \\ --", "rows": [["  Namn    ", "  Klass    ", ""], )"
                        R"(["  A&B <i>x</i> \"q\" (p) \\ -- ) \u00e5    ", "  H21    ", ""], )"
                        R"(["  \u00c5sa \u00d6berg    ", "  <!--    ", ""]]})");
  EXPECT_EQ(r.out.trimmed(), expected);
  const QByteArray bytes = Bytes(file);
  EXPECT_TRUE(bytes.startsWith("<HTML>\r\n<HEAD>\r\n"));
  EXPECT_TRUE(bytes.contains("&aring;"));
  EXPECT_TRUE(bytes.endsWith("</body>\r\n</html>\r\n"));
  EXPECT_EQ(MyMsg.str().rfind("Import/export av ", 0), 0u) << MyMsg.str();
}

// ---- XML and XSL

TEST_F(GridExportTest, XmlIsWellFormedAndTheStylesheetShowsItsTables) {
  TGridData d = MakeData({{"Namn", "Klass"}, {"H21", kHostile}, {" -- ny tabell", ""}, {W("Åsa"), "D\x01\x81"}},
                         {80, 80, 64});
  d.cells[2][0] = " -- ny tabell";  // a raw cell holding " -- " splits the table
  const std::string file = Path("Lista.XML");
  ASSERT_TRUE(WriteGridXml(&owner, d, file));
  ASSERT_TRUE(WriteGridXsl(&owner, d, XslNameFor(file)));
  EXPECT_EQ(XslNameFor(file), Path("Lista.xsl"));

  const QByteArray xml = Bytes(file);
  EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
                             "<?xml-stylesheet href=\"Lista.xsl\" type=\"text/xsl\" ?>\r\n"
                             "<!-- Lista: (klubben) & co \\ - - -->\r\n"));
  EXPECT_TRUE(xml.contains("<kolumn0>\r\n  H21     \r\n</kolumn0>"));
  EXPECT_TRUE(xml.contains(QByteArray::fromStdString("  " + W("Åsa") + "     ")));
  const ToolRun lint = Tool("xmllint", {"--noout", QString::fromStdString(file)});
  EXPECT_EQ(lint.code, 0) << lint.out.toStdString();
  EXPECT_TRUE(lint.out.isEmpty()) << lint.out.toStdString();
  const ToolRun xsl = Tool("xmllint", {"--noout", QString::fromStdString(Path("Lista.xsl"))});
  EXPECT_EQ(xsl.code, 0) << xsl.out.toStdString();

  const ToolRun second = Tool("xmllint", {"--xpath", "string(/visa/tabell[1]/rad[2]/kolumn1)", QString::fromStdString(file)});
  // The cell stands on a line of its own inside its element.
  EXPECT_EQ(second.out, QString::fromUtf8("\n  A&B <i>x</i> \"q\" (p) \\ -- ) å     \n\n"));
  const ToolRun tables = Tool("xmllint", {"--xpath", "count(/visa/tabell)", QString::fromStdString(file)});
  EXPECT_EQ(tables.out.trimmed(), "2");
  const ToolRun dropped = Tool("xmllint", {"--xpath", "string(/visa/tabell[2]/rad[1]/kolumn1)", QString::fromStdString(file)});
  EXPECT_EQ(dropped.out, "\n  D     \n\n") << "bytes XML cannot carry are left out";

  const ToolRun page = Tool("xsltproc", {QString::fromStdString(Path("Lista.xsl")), QString::fromStdString(file)});
  ASSERT_EQ(page.code, 0) << page.out.toStdString();
  EXPECT_EQ(page.out.count("<table border=\"2\">"), 2);
  EXPECT_TRUE(page.out.contains("A&amp;B &lt;i&gt;x&lt;/i&gt;")) << page.out.toStdString();
  EXPECT_TRUE(page.out.contains(QString::fromUtf8("databehandlingen utförd av MedlVW64")));
}

TEST_F(GridExportTest, XmlButtonAsksForTheNameAndWritesTheStylesheetBeside) {
  ASSERT_TRUE(GridCreate(&owner, "lista & co"));
  GridAddCell("Namn");
  GridNewLine("");
  GridAddCell("Anna");
  GridNewLine("");
  GridShow();
  Tgridform* form = NewestGrid();
  UiScript ui;
  ui.saveFile(Path("ut.xml"));
  form->bnXml->click();
  ui.finish();
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("ut.xml"))));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("ut.xsl"))));
  EXPECT_EQ(ZText(Konfig.ExportDir), dir.path().toStdString()) << "the folder is kept for the next export";
  EXPECT_EQ(form->StatusText().rfind("Import/export av ", 0), 0u) << form->StatusText();

  // A cancelled dialog writes nothing.
  ui.saveFile(std::nullopt);
  form->bnHtm->click();
  ui.finish();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("ut.htm"))));
}

TEST_F(GridExportTest, FileThatCannotBeCreatedIsReported) {
  const TGridData d = MakeData({{"a"}}, {64});
  EXPECT_FALSE(WriteGridHtml(&owner, d, Path("saknas/lista.htm")));
  EXPECT_NE(MyMsg.str().find("Kan ej"), std::string::npos) << MyMsg.str();
}

TEST_F(GridExportTest, FailedWriteStopsTheExportAndRemovesTheFile) {
  // A table large enough to be written in more than one piece.
  std::vector<std::vector<std::string>> rows{{"Namn"}};
  for (int i = 0; i < 3000; ++i) rows.push_back({"Rad " + std::to_string(i)});
  const TGridData d = MakeData(rows, {64});
  FaultFiles faults;
  faults.Install();
  faults.FailNth(FaultFiles::Op::Write, 1, platform::kDiskFull);
  const std::string file = Path("full.htm");
  EXPECT_FALSE(WriteGridHtml(&owner, d, file));
  EXPECT_EQ(faults.Calls(FaultFiles::Op::Write), 1) << "nothing more is written after the failure";
  faults.Uninstall();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
  EXPECT_NE(MyMsg.str().find(W("Kan ej skriva filen")), std::string::npos) << MyMsg.str();
}

// ---- PDF

struct PdfCheck {
  ToolRun qpdf, text, info;
};

PdfCheck CheckPdf(const std::string& file) {
  const QString f = QString::fromStdString(file);
  return {Tool("qpdf", {"--check", f}), Tool("pdftotext", {"-layout", f, "-"}), Tool("pdfinfo", {f})};
}

// Every "n" entry of the cross-reference table points at its object, and
// startxref at the table.
void ExpectCrossReference(const QByteArray& pdf) {
  const int startxref = pdf.lastIndexOf("startxref\r\n");
  ASSERT_GT(startxref, 0);
  const int xref = pdf.mid(startxref + 11).split('\r').front().toInt();
  ASSERT_EQ(pdf.mid(xref, 15), QByteArray("xref\r\n0 10000\r\n"));
  const int table = xref + 15;
  for (int k = 0; k < 10000; ++k) {
    const QByteArray entry = pdf.mid(table + 20 * k, 20);
    ASSERT_EQ(entry.size(), 20);
    ASSERT_TRUE(entry.endsWith("\r\n")) << k;
    if (entry[17] == 'n') {
      const int at = entry.left(10).toInt();
      ASSERT_EQ(pdf.mid(at, QByteArray::number(k).size() + 6), QByteArray::number(k) + " 0 obj") << k;
    }
  }
  EXPECT_EQ(pdf.mid(table, 20), QByteArray("0000000001 65535 f\r\n"));
}

TEST_F(GridExportTest, PdfOfOnePageIsCleanWithEscapedTexts) {
  // Columns summing to 536 points give a page of 576 x 792.
  const TGridData d = MakeData({{"Namn", "Klass"}, {kHostile, "H21"}}, {300, 200, 36});
  const std::string file = Path("lista.PDF");
  ASSERT_TRUE(WriteGridPdf(&owner, d, W("medlemsvemo64 (Åre)"), file));
  const QByteArray pdf = Bytes(file);
  ASSERT_TRUE(pdf.startsWith("%PDF-1.4\r\n10 0 obj\r\n  << /Title (Lista: \\(klubben\\) & co \\\\ --)\r\n"));
  EXPECT_TRUE(pdf.contains("     /CreationDate (D:20240305140709)\r\n"));
  EXPECT_TRUE(pdf.contains("     /Creator (medlemsvemo64 \\(\xC5re\\))\r\n"));
  EXPECT_TRUE(pdf.contains("    /XObject <<\r\n             >>\r\n")) << "no picture: an empty dictionary";
  EXPECT_TRUE(pdf.contains("     /BaseFont /Courier\r\n"));
  EXPECT_TRUE(pdf.contains("9998 0 obj\r\n1\r\nendobj\r\n"));
  // The first page takes the six numbers from 18; its picture stream is empty.
  EXPECT_TRUE(pdf.contains("9999 0 obj\r\n[\r\n18 0 R\r\n]\r\nendobj\r\n"));
  EXPECT_TRUE(pdf.contains("21 0 obj\r\n  << /Length 22 0 R >>\r\nstream\r\nendstream\r\n"));
  EXPECT_TRUE(pdf.contains("22 0 obj\r\n0\r\nendobj\r\n"));
  EXPECT_TRUE(pdf.contains("    (  A&B <i>x</i> \"q\" \\(p\\) \\\\ -- \\) \xE5    ) Tj\r\n"));
  // The return move goes back over all columns but the last.
  EXPECT_TRUE(pdf.contains("    -540 -10 Td\r\n"));
  EXPECT_TRUE(pdf.endsWith("startxref\r\n" + QByteArray::number(pdf.indexOf("xref\r\n0 10000")) + "\r\n%%EOF\r\n\r\n"));
  ExpectCrossReference(pdf);

  const PdfCheck c = CheckPdf(file);
  EXPECT_EQ(c.qpdf.code, 0) << c.qpdf.out.toStdString();
  EXPECT_FALSE(c.qpdf.out.contains("WARNING")) << c.qpdf.out.toStdString();
  EXPECT_TRUE(c.qpdf.out.contains("No syntax or stream encoding errors found")) << c.qpdf.out.toStdString();
  EXPECT_TRUE(c.info.out.contains(QRegularExpression("Page size: +576 x 792 pts"))) << c.info.out.toStdString();
  EXPECT_TRUE(c.info.out.contains(QRegularExpression("Title: +Lista: \\(klubben\\) & co \\\\ --\n")))
      << c.info.out.toStdString();
  EXPECT_TRUE(c.info.out.contains(QRegularExpression("CreationDate: +Tue Mar  5 14:07:09 2024")))
      << c.info.out.toStdString();
  EXPECT_TRUE(c.text.out.contains("Sida 1"));
  EXPECT_TRUE(c.text.out.contains(QString::fromUtf8("A&B <i>x</i> \"q\" (p) \\ -- ) å"))) << c.text.out.toStdString();
}

TEST_F(GridExportTest, PdfSizesFollowTheFontAndTheColumns) {
  TGridData d = MakeData({{"a"}}, {1000, 20});
  const TPdfLayout wide = PdfLayoutOf(d);
  EXPECT_EQ(wide.W, 1060);
  EXPECT_EQ(wide.H, 771);  // 1060 / 1.375 = 770.9
  d.widths = {1020, 40};
  EXPECT_EQ(PdfLayoutOf(d).W, 1100);
  EXPECT_EQ(PdfLayoutOf(d).H, 800);
  d.widths = {164};  // W = 204: 280.5 rounds to the even 280
  EXPECT_EQ(PdfLayoutOf(d).H, 280);
  d.fontPoints = 8;
  const TPdfLayout L = PdfLayoutOf(d);
  EXPECT_EQ(std::vector<int>({L.large, L.normal, L.small, L.largeLead, L.normalLead, L.smallLead}),
            std::vector<int>({10, 8, 6, 13, 10, 8}));
  EXPECT_EQ(PdfDate("2024-03-05 14:07:09"), "D:20240305140709");
  EXPECT_EQ(PdfString("a(b)c\\d"), "a\\(b\\)c\\\\d");
}

TEST_F(GridExportTest, PdfLongerThanAPageRepeatsTheHeadingsWithPicturesWhereTheyFit) {
  // Pictures 0 and 3 are enabled (0 built in, 3 a grey file); 2 is a file
  // that does not decode and so counts as not enabled.
  QImage grey(40, 20, QImage::Format_Grayscale8);
  grey.fill(128);
  ASSERT_TRUE(grey.save(QString::fromStdString(Path("grey.png"))));
  QFile junk(QString::fromStdString(Path("trasig.jpg")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a picture");
  junk.close();
  UtskriftSetting.Bild[0].Aktiv = 1;
  UtskriftSetting.Bild[0].Storlek = 4;
  UtskriftSetting.Bild[2].Aktiv = 1;
  UtskriftSetting.Bild[2].Storlek = 4;
  SetZText(UtskriftSetting.Bild[2].Fil, Path("trasig.jpg"));
  UtskriftSetting.Bild[3].Aktiv = 1;
  UtskriftSetting.Bild[3].Storlek = 3;
  SetZText(UtskriftSetting.Bild[3].Fil, Path("grey.png"));
  UtskriftSetting.Env.FontB.Style = kFontBold | kFontItalic;

  std::vector<std::vector<std::string>> rows{{"Namn", "Klass"}};
  for (int i = 1; i <= 150; ++i) rows.push_back({"Rad " + std::to_string(i) + " (x)", "H21"});
  const TGridData d = MakeData(rows, {300, 200, 36});
  const std::string file = Path("lang.pdf");
  ASSERT_TRUE(WriteGridPdf(&owner, d, "medlemsvemo64", file));
  const QByteArray pdf = Bytes(file);
  EXPECT_TRUE(pdf.contains("               /Im1 18 0 R\r\n               /Im4 19 0 R\r\n             >>"));
  EXPECT_FALSE(pdf.contains("/Im3"));
  EXPECT_TRUE(pdf.contains("     /BaseFont /Courier-BoldOblique\r\n"));
  EXPECT_TRUE(pdf.contains("9999 0 obj\r\n[\r\n20 0 R\r\n26 0 R\r\n32 0 R\r\n]"));
  EXPECT_TRUE(pdf.contains("   /Im4 Do\r\n"));
  ExpectCrossReference(pdf);

  const PdfCheck c = CheckPdf(file);
  EXPECT_EQ(c.qpdf.code, 0) << c.qpdf.out.toStdString();
  EXPECT_FALSE(c.qpdf.out.contains("WARNING")) << c.qpdf.out.toStdString();
  const QStringList pages = c.text.out.split('\f');
  ASSERT_GE(pages.size(), 3);
  for (int p = 0; p < 3; ++p) {
    EXPECT_TRUE(pages[p].contains(QStringLiteral("Sida %1").arg(p + 1))) << p;
    EXPECT_TRUE(pages[p].contains("Namn")) << "the headings on page " << p + 1;
  }
  EXPECT_TRUE(pages[1].contains("Rad 70 (x)") || pages[1].contains("Rad 69 (x)"));
  EXPECT_TRUE(c.text.out.contains("Rad 150 (x)"));
  // The images are three-component JPEGs, the grey one too.
  const ToolRun images = Tool("pdfimages", {"-list", QString::fromStdString(file)});
  EXPECT_EQ(images.out.count(QRegularExpression(" image +\\d+ +\\d+ +rgb +3 +8 +jpeg")), images.out.count(" image "))
      << images.out.toStdString();
  EXPECT_GE(images.out.count(" image "), 2);
}

TEST_F(GridExportTest, PdfOfTooManyPagesIsRefused) {
  TGridData d = MakeData({{"Namn"}}, {100});
  // Rows on a full page: the first row count that needs a second page.
  int perPage = 1;
  auto pagesFor = [&](int rows) {
    d.cells.resize(static_cast<std::size_t>(rows) + 1, std::vector<std::string>(1));
    return PdfPageCount(d, PdfLayoutOf(d));
  };
  while (pagesFor(perPage + 1) == 1) ++perPage;
  ASSERT_EQ(pagesFor(perPage * 1663), 1663);
  EXPECT_TRUE(PdfFits(d)) << "1663 pages: the last page is 9976 .. 9980";
  ASSERT_EQ(pagesFor(perPage * 1663 + 1), 1664);
  EXPECT_FALSE(PdfFits(d));
  const std::string file = Path("stor.pdf");
  EXPECT_FALSE(WriteGridPdf(&owner, d, "x", file));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
  EXPECT_NE(MyMsg.str().find("1664"), std::string::npos) << MyMsg.str();
}

// ---- print

TEST_F(GridExportTest, PrintWrapsRowsAtTheReportColumn) {
  testsupport::ScopedFakePrinters printers;
  testsupport::RecordingCanvasScope canvas;
  testsupport::ScopedRapportDoubles doubles;
  // Two report columns of 2220 pixels, font S at 4 points (20 pixels a
  // byte): cells of 58 bytes need 2320, more than a column but less than
  // the page. One report column and 26-byte cells fit on one line.
  const struct {
    int columns, letters;
    bool wraps;
  } cases[] = {{1, 20, false}, {2, 52, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns);
    canvas.Log().Clear();
    UtskriftSetting.Env = testsupport::MakeTestEnv({.columns = c.columns});
    const std::string a(static_cast<std::size_t>(c.letters), 'a'), b(static_cast<std::size_t>(c.letters), 'b');
    const TGridData d = MakeData({{"Namn", "Klass"}, {a, b}}, {64, 64, 64});
    PrintGridData(d, &owner);
    EXPECT_FALSE(PrRunning());
    ASSERT_NE(canvas.Log().FindText(d.caption), nullptr);
    const testsupport::CanvasOp* ta = canvas.Log().FindText(Cell(a));
    const testsupport::CanvasOp* tb = canvas.Log().FindText(Cell(b));
    ASSERT_NE(ta, nullptr);
    ASSERT_NE(tb, nullptr);
    if (c.wraps) {
      EXPECT_EQ(tb->x, ta->x) << "the second cell continues at the left of the column";
      EXPECT_GT(tb->y, ta->y);
    } else {
      EXPECT_EQ(tb->y, ta->y);
      EXPECT_GT(tb->x, ta->x);
    }
  }
}

}  // namespace
