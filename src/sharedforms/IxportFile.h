// The import/export text file: the line layer under every text file that
// the program writes or reads line by line (the export file and its import,
// the SQL dump, the results-exchange files, the grid exports).
//
// One file is open at a time (TIxportFileState). A caller opens it (with the
// file dialogs or by name), loops over lines and closes it; the close is
// also called when the open failed. Lines end in CR LF and hold at most 255
// Windows-1252 characters; fields are separated by a caller-given character
// and not quoted.
//
// A created exchange file begins with one comment line: the caller's
// prefix ("; " for the export file, "-- " for the SQL dump) and the main
// window's caption; files named .xml .css .xsl .htm .html .pdf (in any case)
// get none, unless the caller asks for the line whatever the name (the SQL
// dump, which is a script under any name). Writing stops at the first failed write: every later write
// returns false, and the close reports the failure with the file name in a
// notice box in place of the line count. The same goes for a failed flush
// or close. Reading accepts any line end and the encodings that
// TextLineReader tells apart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

// The default first-line prefix of an exchange file.
inline constexpr std::string_view kIxportComment = "; ";

// Whether a created file gets the comment line: unless its name is that of
// a format of its own (.xml, .htm, ...), or always.
enum class IxportCommentLine { ByName, Always };

// Chooses a file with the save ('C') or open ('O') dialog, starting in
// folder, and opens it; any other mode opens fileName without a dialog.
// folder gets the chosen file's folder (the caller keeps it); fileName the
// chosen path. progressLines > 0 opens a progress window with a Cancel
// button. The filter is either added to the standard list (empty or
// beginning with ";", e.g. ";*.mdl") or replaces it ("*.htm;*.html").
// ext is the default extension (at most 3 characters).
bool OpenIxportFile(QWidget* owner, char mode, int progressLines, std::string_view filter,
                    std::string_view ext, std::string& folder, std::string& fileName,
                    std::string_view comment = kIxportComment,
                    IxportCommentLine commentLine = IxportCommentLine::ByName);
// Opens a named file without a dialog ('C' create, 'O' read).
bool OpenIxportFileNamed(QWidget* owner, char mode, std::string_view name, int progressLines,
                         std::string_view comment = kIxportComment);
bool ResetIxportFile(QWidget* owner, std::string_view name, int progressLines);
bool RewriteIxportFile(QWidget* owner, std::string_view name, int progressLines,
                       std::string_view comment = kIxportComment);

// Closes the file (flushed and made durable when written), closes the
// progress window and reports on the message line: "Import/export av N
// rader" and the time taken; a failed write, flush, read or close in a
// notice box instead; a failed open keeps its text. Gives back the counters.
void CloseIxportFile(int& adds, int& mods, int& lines);
void CloseIxportFile();

// One line (cut to 255, the rest of it skipped); false at the end.
bool ReadIxportLine(std::string& s);
// s and CR LF; false when the write failed or an earlier one did.
bool WriteIxportLine(std::string_view s);
// count += the bytes the line takes in the file, then WriteIxportLine.
bool WriteIxportLineCount(std::string_view s, int& count);
// s without a line end, handed to the system at once (raw bytes).
bool WriteIxportStr(std::string_view s);
bool IxportEof();
int IxportLines();
bool IxportIsOpen();
// The file name of the open (or last) file.
const std::string& IxportFileName();
// 0, or the file layer's error number of the first failed operation.
int IxportIoResult();

// Field n (from 1) of the line split at sep, cleaned; empty when the line
// has fewer than n - 1 separators.
std::string GetIxportField(std::string_view line, char sep, int n);
// Control characters (and 0xFF) to blanks, trailing blanks removed (a text
// of blanks keeps one).
std::string CleanIxportField(std::string_view s);

// Counts an imported line (adds, mods) and shows it, followed by
// "..felaktig!!" when it counted nothing.
void IxportAddMod(std::string_view line, int adds, int mods);
// Counts n exported records and shows the line.
void IxportExported(std::string_view line, int n, int total);

// The text of a file-layer error number.
std::string IxportIoText(int code);
