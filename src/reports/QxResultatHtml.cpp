#include "reports/QxResultatHtml.h"

#include <QUrl>
#include <algorithm>
#include <iterator>
#include <vector>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXMedlLookup.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "reports/ExportFile.h"
#include "reports/QxReportFrame.h"
#include "reports/QxResultatbors.h"
#include "reports/QxTvlFrame.h"
#include "runtime/ECountForm.h"
#include "runtime/ESmall.h"
#include "runtime/ETider.h"
#include "runtime/OvkTypes.h"
#include "sharedforms/GridExport.h"
#include "sharedforms/IxportFile.h"

namespace {

constexpr int kProgressLines = 5;
constexpr std::string_view kFilter = "*.htm;*.html";
constexpr std::string_view kExt = "htm";

constexpr std::string_view kPictures[] = {
    "skog5.jpg",           "skog21.jpg",          "bg_rista1.jpg",       "bg_beach3.jpg",
    "bg_factory5.jpg",     "bg_river28.jpg",      "bg_rivertvar.jpg",    "bg_osterlen3.jpg",
    "bg_aareskutan1.jpg",  "bg_aussie1.jpg",      "bg_bridge11b.jpg",    "bg_brosarp1.jpg",
    "bg_factory2.jpg",     "bg_factry11b.jpg",    "bg_pool.jpg",         "bg_bakgrund (1).jpg",
    "bg_bakgrund (2).jpg", "bg_bakgrund (3).jpg", "bg_bakgrund (4).jpg", "bg_bakgrund (5).jpg",
    "bg_bakgrund (6).jpg", "bg_bakgrund (7).jpg", "bg_bakgrund (8).jpg",
};

std::string Shown(std::string_view s) { return std::string(s.substr(0, 72)); }
std::string Publisher(std::string_view page) { return std::string(kGridPublisherUrl) + std::string(page); }

// The organiser's address when it is an http or https address with a host;
// empty otherwise (then no link is written).
std::string WebAddress(std::string_view arrurl) {
  const std::string trimmed = TrimRightStr(arrurl);
  const QUrl url(platform::W1252ToQString(trimmed), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) return {};
  return trimmed;
}

// " (" + n right-aligned in 3 + ")", or six blanks when n is 0.
std::string Starters(std::int64_t n) { return n != 0 ? " (" + IntToStrW(n, 3) + ")" : std::string(6, ' '); }

std::string EntryText(const persanmRec& e) {
  // The lookup leaves the member, or the unknown member, in the buffer.
  FindEntryMedl(e);
  std::string text = PadRightCh(e.klass.view(), '.', 8) + PadRightCh(MedlName(), '.', 30);
  const std::string word = PassedResultWord(e.plats);
  text += word.empty() ? IntToStrW(e.plats, 3) + Starters(e.startande) : word;
  const bool pre = IsPreClass(e.klass.view());
  if (e.ltid > 0) text += " " + (pre ? IntToStrW(e.ltid / 60, 3) : SecsToTimeStr(4, e.ltid));
  if (pre && e.segrtid > 0) text += " [" + IntToStrW(e.segrtid / 60, 3) + "]";
  else if (e.segrtid > 0 && e.ltid - e.segrtid > 0) text += " [+" + SecsToTimeStr(4, e.ltid - e.segrtid) + "]";
  return text;
}

bool Line(std::string_view s) { return WriteIxportLine(s); }

// The page line of a result's plain text. A length limit cuts the plain
// text; the escaped text is written whole.
std::string Framed(const std::string& text, bool winner) {
  const std::string escaped = HtmlText(text.substr(0, std::min<std::size_t>(text.size(), 255)));
  return winner ? "<PRE><B>" + escaped + "</B></PRE>" : "<PRE>" + escaped + "</PRE>";
}

bool WritePageHead(const std::string& title, const std::string& picture) {
  const std::string t = HtmlText(title);
  return Line("<HTML>") &&
         Line(R"(<HEAD><META http-equiv="Content-Type" content="text/html; charset=windows-1252"><title> )" + t +
              "</title></HEAD>") &&
         Line(R"(<BODY background=")" + HtmlText(Publisher("bilder/") + picture) + R"(">)") &&
         Line("<H1> " + t + "</H1>") &&
         Line(R"(<A href=")" + HtmlText(Publisher("")) + R"(" target="_blank">)") &&
         Line(R"(<IMG src=")" + HtmlText(Publisher("bilder/logo.gif")) + R"(" alt=")" +
              HtmlText(kGridPublisherName) + R"(">)") &&
         Line("</A>");
}

bool WritePageFoot() {
  return Line("<br/><hr/>") &&
         Line("<address>" + HtmlText(W("databehandlingen utförd av ") + ProgramId.str() + " ") +
              HtmlText(kGridPublisherName) + "</address>") &&
         Line("<address>") &&
         Line(R"(<A href=")" + HtmlText(Publisher("")) + R"(">)" + HtmlText(kGridPublisherName) + "</A>") &&
         Line("</address>") && Line("</BODY>") && Line("</HTML>");
}

// One picked competition with results: its heading and its lines.
bool WriteCompetition() {
  const std::string heading = HtmlTvlHeading();
  const AnmRec& a = Buf::AnmRec;
  CounterText(3, Shown(a.tDatum.str() + " .. " + a.Arr.str() + ", " + a.Tvl.str()));
  const bool ok = Line("<HR><P>") && Line(heading) && Line("</P></HR>");
  HtmlResultLines(ok);
  return Line("<PRE></PRE>");
}

}  // namespace

std::string HtmlBackgroundPicture() {
  return std::string(kPictures[platform::Random().Next(std::size(kPictures)) % std::size(kPictures)]);
}

std::string HtmlResultText(const TvlResult& r) {
  if (!r.team) return EntryText(r.entry);
  return PadRightCh(r.row.text.view(), '.', 38) + IntToStrW(r.row.plac, 3) + Starters(r.row.nstart);
}

std::string HtmlResultLine(const TvlResult& r) { return Framed(HtmlResultText(r), r.Winner()); }

std::string HtmlTvlHeading() {
  const AnmRec& a = Buf::AnmRec;
  const std::string url = WebAddress(a.arrurl.view());
  const std::string organiser = url.empty() ? HtmlText(a.Arr.view())
                                            : R"(<A href=")" + HtmlText(url) + R"(" target="_blank">)" +
                                                  HtmlText(a.Arr.view()) + "</A>";
  return "<B>" + HtmlText(a.tDatum.view()) + " .. " + organiser + ", " + HtmlText(a.Tvl.view()) + "</B>";
}

int HtmlResultLines(bool write) {
  const std::vector<TvlResult> results = SelectTvlResults(true);
  if (!write) return static_cast<int>(results.size());
  for (const TvlResult& r : results) {
    const std::string text = HtmlResultText(r);
    CounterText(4, Shown(text));
    if (!Line(Framed(text, r.Winner()))) break;
  }
  return static_cast<int>(results.size());
}

void ExportResultatborsHtml(QWidget* owner) {
  if (!SeasonHasCompetitions()) return;
  std::unique_ptr<TAnmPick> pick = PickCompetitions(owner, false, true, 5);
  if (!pick) return;
  const int total = pick->Antal();
  if (OpenExportFile(owner, kProgressLines, kFilter, kExt)) {
    const std::string picture = HtmlBackgroundPicture();
    const std::string title = W("Resultatbörs: ") + Buf::InfoRec.Klubb.str() + "  " + TodayDateText();
    bool ok = WritePageHead(title, picture);
    std::int32_t rec = 0;
    for (int i = 0; rec >= 0; ++i) {
      rec = pick->GetPickData(i);
      if (rec > 0 && HtmlResultLines(false) > 0) {
        IxportExported(Buf::AnmRec.Tvl.str() + " " + Buf::AnmRec.Arr.str(), ok ? 1 : 0, total);
        ok = WriteCompetition();
      }
      if (CounterAborted() || IxportIoResult() != 0) break;
    }
    WritePageFoot();
  }
  CloseIxportFile();
}
