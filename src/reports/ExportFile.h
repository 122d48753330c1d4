// The export file: the club, its members and the current season's
// competitions written as Windows-1252 text lines through the line layer.
//
// Fields are separated by "," without quoting, so the writers keep every
// text field free of the separator: a comma inside a text is written ";",
// a control character as a blank. A data line whose first text begins with
// "*" or ";" (which a reader takes for a header or a comment) gets a blank
// in front. Numbers use a point as the decimal mark whatever the locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "clubdata/QXDefs.h"
#include "sharedforms/IxportFile.h"

class QWidget;

// The menu commands: each asks for the file with the save dialog (starting
// in, and storing back, the configured export folder) and reports the
// lines written on the message line.
void ExportBas(QWidget* owner);
void ExportPersoner(QWidget* owner);
void ExportTavlingar(QWidget* owner);

// True when a club is open; otherwise the message line says "Ingen förening
// är vald, inget att exportera", the program beeps and nothing is written.
bool ExportClubChosen();

// Opens a new file through the save dialog, starting in the configured
// export folder and storing the chosen folder back there; the line layer's
// OpenIxportFile in mode 'C' otherwise.
bool OpenExportFile(QWidget* owner, int progressLines, std::string_view filter, std::string_view ext,
                    std::string_view comment = kIxportComment,
                    IxportCommentLine commentLine = IxportCommentLine::ByName);

// The section writers write into the open file. With a comment prefix
// (the SQL dump's "-- ") every line is written as a comment of that kind
// instead (see CommentText), so that the sections ride along in a file of
// another format without being read as part of it.

// The member section from the club comment line on: ";" club line, credit
// line, "*Personer" and one line per member.
void WritePersonerSection(std::string_view commentPrefix = {});
// The competition sections from the club comment line on: ";" club line,
// credit line, "*AnmVal", the season and the competitions with their
// entries.
void WriteTavlingSections(std::string_view commentPrefix = {});
// The entry lines of the competition in Buf::AnmRec (its team rows when row
// 0 of Buf::LagRec counts a team, else its individual entries); the number
// of rows or entries written.
int ExportAnmLines(std::string_view commentPrefix = {});

// prefix + line with the bytes 0..31 as blanks: a comment line that no
// control character can end early or cut short.
std::string CommentText(std::string_view prefix, std::string_view line);

// ---- line formats (exposed for the readers' tests and the SQL dump)

// A text as a field: "," -> ";", control characters -> blanks.
std::string ExportText(std::string_view text);
// Two decimals with a point ("120.00"); never "-0.00".
std::string ExportMoney(double value);
// Hundredths as a decimal with two decimals (1250 -> "12.50").
std::string ExportHundredths(std::int32_t value);
// The two-letter code of a giro kind ("PL", "PN", "PG", "BN", "BG").
std::string GiroCode(Tgirotyp kind);
Tgirotyp GiroKindOf(std::string_view code);
// The current date and time, "YYYY-MM-DD hh:mm:ss" (from the clock).
std::string ExportNow();

std::string MemberLine(const MedlRec& m);
std::string EntryLine(const persanmRec& e, std::string_view firstname, std::string_view lastname);
std::string TeamLine(const laganmRec& row);
