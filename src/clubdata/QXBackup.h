// The backup copy of the current club's data files into a folder the user
// chooses.
//
// The copies are byte for byte, under the names the files have in the data
// folder. An earlier backup in the folder is replaced only as a whole and
// only once every new copy is complete and on disk: each copy is first
// written under a fresh name (never through a link placed in the folder),
// and only then are the old copies renamed aside, the new ones renamed in
// and the old ones deleted. Any failure leaves the earlier backup as it was.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

// Asks for the target folder, starting at the given one (Windows-1252);
// "" when the user cancelled.
using BackupFolderChooser = std::function<std::string(const std::string& start)>;

// The command "säkerhetskopiera": closes the club's files, copies the club
// file, the member file and (when a season is open) the season's files and
// the journals, reopens the club, and says on the message line or in a
// notice how it went. The chosen folder is kept in the club record.
void BackupDataFiles(QWidget* owner, const BackupFolderChooser& choose);

// The file names (without folder) a backup of club cc copies, in order;
// season ss is 0 when no season is open.
std::vector<std::string> BackupFileNames(int cc, int ss);
