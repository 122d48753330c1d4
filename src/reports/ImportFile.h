// The import of export files: the menu command runs the several-files
// chooser and imports the chosen files one after another, printing a log.
//
// A file is read record by record: a header line ("*Bas", "*Personer",
// "*Tävling", "*Laganm", "*Medlanm", "*AnmVal", in any case, anywhere in
// the line) starts a section whose records have a fixed number of lines;
// comments (";") are logged; empty lines and lines of blanks and control
// characters are skipped. A record cut short by a header, and lines before
// the first accepted header, are dropped. An unknown header ends the file
// with a notice. Cancel in the progress window ends the whole import.
#pragma once

#include <string>
#include <string_view>

class QWidget;

// The chooser's type list and the code allowed once (one club per import).
inline constexpr std::string_view kImportTypeList =
    "01*Bas02*Personer05*T\xE4vling06*Laganm07*Medlanm04*AnmVal";
inline constexpr std::string_view kImportAllowedOnce = "01*";

// The menu command "importera".
void ImportFile(QWidget* owner);

// Imports one file, the n-th of count chosen in the folder. n = 1 starts
// the log; n = count (or Cancel) ends it. After a Cancel the later files of
// the run are not read.
void ImportWorker(QWidget* owner, const std::string& fileName, const std::string& folder,
                  const std::string& typeCode, int n, int count);

// The section a header line names (0..5), -1 for none.
int ImportSectionOf(std::string_view line);
