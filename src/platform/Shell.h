// Handing work to other programs: opening a document or a web address with
// the desktop's handler, and starting a program.
//
// Only http, https, mailto and file addresses are opened (a plain path
// counts as a file address); anything else is refused. A program is started
// directly with an argument list, never through a shell, and only from an
// absolute path or from the absolute folders of PATH.
//
// Both go through an installable backend so that tests record the calls.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ShellBackend {
 public:
  virtual ~ShellBackend() = default;
  virtual bool OpenUrl(const QUrl& url) = 0;
  virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;
};

// Installs a backend (nullptr: the real one). Not owned.
void InstallShell(ShellBackend* backend);

// The address that ShellOpen would open for target (Windows-1252 text), or
// an invalid QUrl when it is refused.
QUrl ShellTargetUrl(std::string_view target);
// Opens a document or web address; false when refused or when it failed.
bool ShellOpen(std::string_view target);

// The absolute path of a program: an absolute path to an executable file
// as it is, a bare name looked up in the absolute folders of PATH. Relative
// paths with a folder part are refused.
std::optional<std::string> FindProgram(std::string_view program);
// Starts the program with the arguments (all Windows-1252 text) and does
// not wait for it; false when it was not found or could not start.
bool StartProgram(std::string_view program, const std::vector<std::string>& arguments);

}  // namespace platform
