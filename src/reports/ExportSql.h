// The SQL dump: the current club as a script for a MySQL-compatible server
// (MariaDB, MySQL), followed by the club's member section and the current
// season's competition sections of the export file as comments.
//
// The script recreates the table MedlVemo_klubb and inserts the club's
// record. It talks latin1 to the server (SET NAMES), which MariaDB and
// MySQL take for Windows-1252, so the record's bytes arrive as stored.
// Every value is one SQL string literal written by SqlLiteral, and every
// line that is not SQL is a comment whose control characters are blanks,
// so no text of the club, its members or its competitions can end a
// literal or a comment early or be read as a statement or client command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "clubdata/QXDefs.h"

class QWidget;

// The menu command "data.sql": asks for the file with the save dialog
// (starting in, and storing back, the configured export folder), writes
// the script and reports the lines written on the message line.
void ExportDataSql(QWidget* owner);

// The script's lines from the club comment to the insert statement into
// the open file; false when a write failed.
bool WriteSqlKlubb();

// ---- the script's parts (exposed for the tests)

// text as a quoted SQL string literal: ' doubled, \ NUL LF CR as \\ \0 \n
// \r; every other byte as it stands.
std::string SqlLiteral(std::string_view text);
// The column definitions of the table, in order, without separators.
std::vector<std::string> SqlColumnDefinitions();
// The values of the insert, in the order of its column list: literals, or
// NULL for a giro kind that is none of the five.
std::vector<std::string> SqlKlubbValues(const InfoRec& r);
// The insert statement of the club record, on one line.
std::string SqlInsertStatement(const InfoRec& r);
// The fee categories 0..5 and the entry counters of the seasons 1..10 as
// the Category and CategoryAnm values hold them (without quotes).
std::string SqlCategoryText(const InfoRec& r);
std::string SqlCategoryAnmText(const InfoRec& r);
