// The grid window's PDF export: a PDF 1.4 file of its own making, page by
// page the title line with the page number, the caption, the column
// headings and as many rows as the page holds, in the standard Courier
// fonts; a footer line; and the print setting's closing pictures as JPEG
// images wherever the bottom of a page has room for them.
//
// The grid's column widths in pixels are used as points; the page is 40
// points wider than the columns and 1.375 times as high (or, for a page
// wider than 792 points, 1.375 times as low). Objects have fixed numbers:
// 10 information, 11 catalog, 12 outlines, 13 page tree, 2 resources, 15 to
// 17 the fonts, from 18 one image per closing picture, then six numbers per
// page (page, text stream and its length, picture stream and its length),
// 9998 the page count and 9999 the page list; a cross-reference table of
// all 10000 numbers ends the file. Texts in strings escape \ ( and ).
#pragma once

#include <string>
#include <string_view>

class QWidget;
class Tgridform;
struct TGridData;

// The sizes an export derives from the grid.
struct TPdfLayout {
  int large, normal, small;                    // font sizes of F1, F2, F3
  int largeLead, normalLead, smallLead;        // their leadings
  int W, H;                                    // page size in points
};
TPdfLayout PdfLayoutOf(const TGridData& data);
// The pages the rows fill.
int PdfPageCount(const TGridData& data, const TPdfLayout& layout);

// A text as the bytes of a PDF literal string, without the parentheses.
std::string PdfString(std::string_view s);
// "2024-03-05 14:07:09" as the PDF date "D:20240305140709".
std::string PdfDate(std::string_view dateTime);

// The "pdf" button: the save dialog, then the file.
void GridExportPdf(Tgridform& form);
// The file for a name already chosen; creator is the main window's caption.
// False (with the reason on the message line) when nothing was written.
bool WriteGridPdf(QWidget* owner, const TGridData& data, std::string_view creator, const std::string& w1252Name);
// False, with the reason on the message line, when the table needs more
// pages than a file can number.
bool PdfFits(const TGridData& data);
