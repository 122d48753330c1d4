// The grid window's web exports: an HTML page, and an XML file with the XSL
// stylesheet that shows it as a web page.
//
// Both read the grid's cells as they stand (with the builder's blanks) and
// take the window's caption as their title. Texts from the data are
// escaped where they land: in HTML & < > " become entities (and the
// Swedish letters their letter entities), in XML & < > do, a comment never
// holds "--", and bytes that XML cannot carry are left out. The XML and the
// XSL declare windows-1252, the encoding of their bytes.
#pragma once

#include <string>
#include <string_view>

class QWidget;
class Tgridform;
struct TGridData;

// Who made the program: named in the PDF's Author entry and in the credit
// and footer lines of the pages.
inline constexpr std::string_view kGridPublisherName = "Vemo-programmen";
inline constexpr std::string_view kGridPublisherUrl = "https://www.example.org/vemo/";

// The "htm" and "xml/xslt" buttons: the save dialog, then the files.
void GridExportHtml(Tgridform& form);
void GridExportXml(Tgridform& form);

// The files themselves, for a name already chosen; true when written.
bool WriteGridHtml(QWidget* owner, const TGridData& data, const std::string& w1252Name);
bool WriteGridXml(QWidget* owner, const TGridData& data, const std::string& w1252Name);
bool WriteGridXsl(QWidget* owner, const TGridData& data, const std::string& w1252Name);
// The stylesheet's name beside an XML file: its extension replaced by .xsl.
std::string XslNameFor(std::string_view xmlName);

// A data text in HTML and in XML character data.
std::string HtmlText(std::string_view s);
std::string XmlText(std::string_view s);

// Puts the message line of a finished export into the grid's status bar
// and the main window's message line.
void ShowExportMessage(Tgridform& form);
