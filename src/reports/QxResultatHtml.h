// The results exchange as one HTML page: for each picked competition with
// results a heading with its date, organiser (a link to the organiser's web
// page when it has an http or https address) and name, and one
// preformatted line per placed relay team or individual result.
//
// Every text from the data is escaped on its own (& < > " and the letter
// entities) before the markup is put around it, and the page's lines are
// written whole, so no text can open a tag or cut one short. The page
// declares windows-1252, the encoding of its bytes.
#pragma once

#include <string>
#include <string_view>

class QWidget;
struct TvlResult;

// "tävlingar" > "resultatbörs" > "htmlformat".
void ExportResultatborsHtml(QWidget* owner);

// The result lines of the competition in Buf::AnmRec and Buf::LagRec
// (SelectTvlResults with the passed codes): their number; written into the
// open file too when write is true.
int HtmlResultLines(bool write);

// The plain text of a result line, before escaping: the member of an entry
// is looked up.
std::string HtmlResultText(const TvlResult& result);
// The page line of a result: "<PRE>" + the escaped text + "</PRE>", the
// winner's text in bold.
std::string HtmlResultLine(const TvlResult& result);
// The competition heading in Buf::AnmRec: "<B>" date " .. " organiser ", "
// name "</B>".
std::string HtmlTvlHeading();

// The background pictures, one of which a page shows, drawn at random.
std::string HtmlBackgroundPicture();
