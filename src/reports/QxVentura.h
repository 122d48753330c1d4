// The results exchange and the badge list as Ventura tagged text, for a
// desktop-publishing program.
//
// Each paragraph is one line of the file: an empty line, a tag and the
// paragraph's text, through the Ventura byte rules (StrToVentura): "<" and
// ">" doubled, the OEM letter codes written as their code in angle
// brackets. Texts from the records are Windows-1252 and keep their letters
// as single bytes; the program's own texts carry their letters in the OEM
// code page (850), so that the desktop-publishing program sees them as
// letter codes. Both files go through the line layer, byte for byte.
#pragma once

#include <string>
#include <string_view>

class QWidget;

// "tävlingar" > "resultatbörs" > "venturaformat": the placed results of the
// picked competitions.
void ExportResultatborsVentura(QWidget* owner);
// "medlemmar" > "märkestagning" > "venturaformat": the picked members under
// the highest badge level each won in the season.
void ExportMarkestagningVentura(QWidget* owner);

// The result paragraphs of the competition in Buf::AnmRec and Buf::LagRec
// (SelectTvlResults with the passed codes): their number; written into the
// open file too when write is true.
int VenturaResultLines(bool write);

// A paragraph as it is written: the text after the tag through the byte
// rules, its halves joined and cut to 255; a bold paragraph has its
// converted text between "<B>" and "<D>".
std::string VenturaParagraph(std::string_view tag, std::string_view text, bool bold = false);

// The text of a result paragraph (fields separated by TAB) for the result
// in the buffers; the member of an entry is looked up.
struct TvlResult;
std::string VenturaResultText(const TvlResult& result);
