// The results exchange as Ventura tagged text and as an HTML page, and the
// badge list as Ventura tagged text, over the fixture season: the Ventura
// files byte for byte, the page read back through python3's HTML parser.
#include "SeasonFixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXMisc.h"
#include "platform/CodePage.h"
#include "reports/QxResultatHtml.h"
#include "reports/QxVentura.h"
#include "runtime/ECountForm.h"
#include "runtime/OvkTypes.h"
#include "sharedforms/GridExport.h"
#include "support/FakeClock.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A paragraph line as the Ventura files hold it.
std::string P(const std::string& taggedText) { return "\r\n\r\n" + taggedText + "\r\n"; }

// Reads an HTML page (windows-1252) as a browser's parser does and prints,
// one per line: the title, the body's background, every link, every
// heading in bold outside the preformatted lines ("H"), and every
// non-empty preformatted line ("PRE" or, in bold, "PRE B") ended by "|";
// tags left open or closed without an opening are reported.
constexpr const char* kHtmlReader = R"PY(
import sys, html.parser
VOID = {'meta', 'img', 'br', 'hr', 'link'}
class Reader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.out, self.text = [], [], ''
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'a': self.out.append('A ' + a.get('href', '') + ' ' + a.get('target', ''))
        if tag == 'body': self.out.append('BODY ' + a.get('background', ''))
        if tag in VOID: return
        if tag in ('pre', 'b', 'title'): self.text = ''
        self.stack.append(tag)
    def handle_endtag(self, tag):
        if tag in VOID: return
        if tag not in self.stack:
            self.out.append('STRAY ' + tag); return
        if tag == 'pre' and self.text: self.out.append(('PRE B ' if self.bold else 'PRE ') + self.text + '|')
        if tag == 'b' and 'pre' not in self.stack: self.out.append('H ' + self.text)
        if tag == 'b' and 'pre' in self.stack: self.bold = True
        if tag == 'title': self.out.append('TITLE ' + self.text)
        while self.stack.pop() != tag: pass
        if tag == 'pre': self.bold = False
    def handle_data(self, data):
        self.text += data
    bold = False
r = Reader()
r.feed(open(sys.argv[1], encoding='cp1252').read())
r.close()
if r.stack: r.out.append('OPEN ' + ' '.join(r.stack))
sys.stdout.buffer.write('\n'.join(r.out).encode('utf-8'))
)PY";

std::vector<std::string> ReadPage(const std::string& path) {
  QProcess p;
  p.start("python3", {"-c", kHtmlReader, QString::fromStdString(path)});
  EXPECT_TRUE(p.waitForFinished(30000)) << "python3 did not run";
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  std::vector<std::string> lines;
  for (const QByteArray& l : p.readAllStandardOutput().split('\n')) lines.push_back(l.toStdString());
  return lines;
}

std::string Dots(int n) { return std::string(static_cast<std::size_t>(n), '.'); }

class ResultsFiles : public SeasonTest {
 protected:
  void SetUp() override {
    SeasonTest::SetUp();
    ASSERT_TRUE(out.isValid());
    owner.setWindowTitle(QStringLiteral("medlemsvemo64"));
    ola = AddMember({.first = "Ola<", .last = "Berg>", .aktiv = "H21"});
    asa = AddMember({.first = T("Åsa"), .last = T("Öberg"), .aktiv = "D21"});
    // Passed codes, a PRE class, brackets in names, a winner with starters,
    // an organiser with a long web address and texts that HTML would read.
    AddTvl("24-02-20", kKappaArr, [&](AnmRec& a, LagRec&) {
      a.Tvl = kKappaTvl;
      a.arrurl = kKappaUrl;
      a.persAnm[1] = Result(Entry(ola, "H21", 100), -5, 0);
      persanmRec cia11 = Result(Entry(cia, "D10PRE", 60), -11, 5, 1234, 1100);
      cia11.startande = 12;
      a.persAnm[2] = cia11;
      a.persAnm[3] = Result(Entry(bo, "H21", 100), -3, 0);
      persanmRec anna1 = Result(Entry(anna, "H21", 100), 1, 0, 3725, 3725);
      anna1.startande = 12;
      a.persAnm[4] = anna1;
      persanmRec asa7 = Result(Entry(asa, "D21", 100), 7, 4, 4000, 3725);
      asa7.startande = 12;
      a.persAnm[5] = asa7;
    });
    // No result at all, but Åsa's adult gold: her youth iron ranks above it.
    AddTvl("24-02-21", "Lambda", [&](AnmRec& a, LagRec&) {
      a.persAnm[1] = Result(Entry(asa, "D21", 100), 0, 3);
      a.arrurl = "javascript:alert(1)";
    });
  }

  std::string Run(void (*exporter)(QWidget*), const char* name) {
    const std::string path = out.path().toStdString() + "/" + name;
    ui.saveFile(path);
    exporter(&owner);
    ui.finish();
    return ReadAll(path);
  }

  static constexpr const char* kKappaArr = "<i>Kappa</i> & \"\xE5\xE4\xF6\xC5\xC4\xD6\"";
  static constexpr const char* kKappaTvl = "\xC5rets t\xE4vling p\xE5 \xD6n & <br>";
  const std::string kKappaUrl = "https://kappa.example.se/?a=1&b=2&c=" + std::string(84, 'x');
  QTemporaryDir out;
  FakeRandom random;
  std::int32_t ola = 0, asa = 0;
};

// The file byte for byte: the comment line, the heading with today's date,
// and for each picked competition with results its organiser and date and
// one paragraph per result; the winner bold inside the paragraph; the
// brackets of the texts doubled, the program's letters as OEM codes, the
// records' letters as they are; a relay's placed rows only; a competition
// without results not at all.
TEST_F(ResultsFiles, VenturaResultsByteForByte) {
  PickTvl();
  const std::string file = Run(ExportResultatborsVentura, "bors.mdl");
  const std::string expected =
      "; medlemsvemo64\r\n" + P("@Resultat_huvu = Resultatb<148>rs 2024-03-05") +
      P("@Resultat_t<132>vl = OK Alfa\t24-02-10") + P("@Resultat_entr = <B>D21\tAnna Berg\t1\t G<D>") +
      P("@Resultat_entr = H21\tBo Ek\t5\t B") + P("@Resultat_entr = D14\tCia Falk\t2\tuJ") +
      P("@Resultat_entr = D45\tOk<132>nd ev. raderad medlem\t3\t S") +
      P("@Resultat_t<132>vl = <<i>>Kappa<</i>> & \"\xE5\xE4\xF6\xC5\xC4\xD6\"\t24-02-20") +
      P("@Resultat_entr = H21\tOla<< Berg>>\tgodk\xE4nd\t  ") +
      P("@Resultat_entr = D10PRE\tCia Falk\tfullf\xF6ljt\tuB") +
      P("@Resultat_entr = <B>H21\tAnna Berg\t1\t  <D>") + P("@Resultat_entr = D21\t\xC5sa \xD6" "berg\t7\tuJ") +
      P("@Resultat_t<132>vl = IK Beta\t24-03-05a") + P("@Resultat_entr = H21\tBo Ek\t2\t G") +
      P("@Resultat_entr = <B>D14\tCia Falk\t1\tuM<D>") + P("@Resultat_t<132>vl = Gamma SK\t24-04-20") +
      P("@Resultat_entr = Stafettlag 1\t\t2");
  EXPECT_EQ(file, expected);
  // Reported: the four competitions written.
  EXPECT_TRUE(MyMsg.str().starts_with("Import/export av   17 rader")) << MyMsg.str();
  EXPECT_EQ(CounterDepth(), 0);
}

// Each picked member once under the highest level found, in the list's
// order of levels (gold first, the youth levels last, highest first); a
// level without members keeps its heading; Eva, who got the deleted Dora's
// record number, does not inherit her silver.
TEST_F(ResultsFiles, VenturaBadgeListByteForByte) {
  ASSERT_TRUE(reused);
  pick->recs = {bo, anna, cia, nils, eva, ola, asa};
  const std::string file = Run(ExportMarkestagningVentura, "mark.mdl");
  const std::string expected =
      "; medlemsvemo64\r\n" + P("@Mark_huvud = Er<148>vrade m<132>rken 2024-03-05") + P("@Mark_value = Guld") +
      P("@Mark_entry = Bo Ek") + P("@Mark_entry = Anna Berg") + P("@Mark_value = Silver") +
      P("@Mark_value = Brons") + P("@Mark_value = ungdomens M<132>starm<132>rke") + P("@Mark_entry = Cia Falk") +
      P("@Mark_value = ungdomens Elitm<132>rke") + P("@Mark_value = ungdomens Guld") +
      P("@Mark_value = ungdomens Silver") + P("@Mark_value = ungdomens Brons") +
      P("@Mark_value = ungdomens J<132>rn") + P("@Mark_entry = \xC5sa \xD6" "berg");
  EXPECT_EQ(file, expected);
  EXPECT_TRUE(pick->options.filter);
  EXPECT_EQ(+pick->info.xfilter[1], 1);
}

// The member pick sees the active members only, and the club's filters are
// back afterwards, also when the pick is cancelled (then nothing is asked).
TEST_F(ResultsFiles, BadgeListPutsTheFiltersBack) {
  pick->cancel = true;
  Buf::InfoRec.xfilter[1] = 0;
  Buf::InfoRec.xfilter[2] = 1;
  ExportMarkestagningVentura(&owner);
  EXPECT_EQ(pick->made, 1);
  EXPECT_EQ(+pick->info.xfilter[1], 1);
  EXPECT_EQ(+Buf::InfoRec.xfilter[1], 0);
  EXPECT_EQ(+Buf::InfoRec.xfilter[2], 1);
}

// The page through a browser's parser: every tag closed, the texts of the
// data as text (not markup), bold only for the headings and the winners,
// the organiser's https address as a link, other addresses not; the
// background picture drawn by the random source.
TEST_F(ResultsFiles, HtmlPageReadBackByAParser) {
  random.Queue(15);  // "bg_bakgrund (1).jpg"
  PickTvl();
  const std::string path = out.path().toStdString() + "/bors.htm";
  ui.saveFile(path);
  ExportResultatborsHtml(&owner);
  ui.finish();
  const std::string bytes = ReadAll(path);
  EXPECT_TRUE(bytes.starts_with("<HTML>\r\n")) << bytes.substr(0, 40);
  EXPECT_NE(bytes.find("charset=windows-1252"), std::string::npos);
  const std::string six = "      ";
  const std::string site(kGridPublisherUrl);
  const std::vector<std::string> expected = {
      "TITLE  Resultatbörs: Testklubben OK  2024-03-05",
      "BODY " + site + "bilder/bg_bakgrund (1).jpg",
      "A " + site + " _blank",
      "H 24-02-10 .. OK Alfa, Tvl OK Alfa",
      "PRE B D21.....Anna Berg" + Dots(21) + "  1" + six + " 050|",
      "PRE H21.....Bo Ek" + Dots(25) + "  5" + six + " 060 [+010]|",
      "PRE D14.....Cia Falk" + Dots(22) + "  2" + six + " 025 [+001:40]|",
      "PRE D45.....Okänd ev. raderad medlem" + Dots(6) + "  3" + six + " 055 [+005]|",
      "A " + kKappaUrl + " _blank",
      "H 24-02-20 .. <i>Kappa</i> & \"åäöÅÄÖ\", Årets tävling på Ön & <br>",
      "PRE H21.....Ola< Berg>" + Dots(20) + "godkänd|",
      "PRE D10PRE..Cia Falk" + Dots(22) + "fullföljt  20 [ 18]|",
      "PRE B H21.....Anna Berg" + Dots(21) + "  1 ( 12) 062:05|",
      "PRE D21.....Åsa Öberg" + Dots(21) + "  7 ( 12) 066:40 [+004:35]|",
      "H 24-03-05a .. IK Beta, Tvl IK Beta",
      "PRE H21.....Bo Ek" + Dots(25) + "  2" + six + " 033:20 [+001:40]|",
      "PRE B D14.....Cia Falk" + Dots(22) + "  1" + six + " 016:40|",
      "H 24-04-20 .. Gamma SK, Tvl Gamma SK",
      "PRE Stafettlag 1" + Dots(26) + "  2" + six + "|",
      "A " + site + " ",
  };
  EXPECT_EQ(ReadPage(path), expected);
}

// The heading's data are escaped one by one and the markup put around
// them, so a long address and many letters never cut the bold or the link
// short; an address that is not http or https is no link.
TEST_F(ResultsFiles, HtmlHeadingEscapesEachField) {
  auto repeat = [](const char* s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  InitAnmRec();
  AnmRec& a = Buf::AnmRec;
  a.tDatum = "24-02-20";
  a.Arr = std::string(30, '\xE5');
  a.Tvl = std::string(30, '\xF6');
  const std::string url = "https://x.se/?q=" + std::string(104, 'a');
  a.arrurl = url;
  EXPECT_EQ(HtmlTvlHeading(), "<B>24-02-20 .. <A href=\"" + url + "\" target=\"_blank\">" + repeat("&aring;", 30) +
                                  "</A>, " + repeat("&ouml;", 30) + "</B>");
  a.arrurl = "https://x.se/\"><script>x</script>";
  EXPECT_EQ(HtmlTvlHeading().find("<script>"), std::string::npos) << HtmlTvlHeading();
  for (const char* other : {"javascript:alert(1)", "www.kappa.se", "file:///etc/passwd", "http://", "ftp://x.se/"}) {
    a.arrurl = other;
    EXPECT_EQ(HtmlTvlHeading().find("<A "), std::string::npos) << other;
  }
}

}  // namespace
