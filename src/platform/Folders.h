// The user's folders and the process's current folder.
//
// Paths are Windows-1252 text, like every file name in memory, and carry no
// trailing "/". The user's folders follow the XDG rules: application data in
// XDG_CONFIG_HOME (else ~/.config), documents in XDG_DOCUMENTS_DIR (else the
// XDG_DOCUMENTS_DIR line of ~/.config/user-dirs.dirs, else ~/Documents).
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string HomeFolder();
std::string AppDataFolder();
std::string DocumentsFolder();
// TMPDIR when it names an absolute path, else /tmp.
std::string TempFolder();

std::string CurrentFolder();
// Changes the current folder; false (and unchanged) when it cannot.
bool SetCurrentFolder(std::string_view folder);

}  // namespace platform
