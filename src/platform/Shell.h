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

#include <QByteArray>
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
  // Runs program to its end, waiting at most timeoutMs; its standard output
  // when it ended normally with exit code 0. The default runs nothing.
  virtual std::optional<QByteArray> RunForOutput(const QString& program, const QStringList& arguments,
                                                 int timeoutMs);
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
// Runs the program (found as FindProgram finds it) with the arguments and
// waits at most timeoutMs; its standard output (Windows-1252), nullopt when
// it was not found, failed or did not end in time.
std::optional<std::string> RunProgramOutput(std::string_view program, const std::vector<std::string>& arguments,
                                            int timeoutMs);

// The program a desktop entry starts ("org.gnome.TextEditor.desktop", as
// xdg-mime names it), looked up in the applications folders of
// XDG_DATA_HOME and XDG_DATA_DIRS: the first word of its Exec line, as an
// absolute path. nullopt when there is no such entry or program.
std::optional<std::string> DesktopEntryProgram(std::string_view desktopId);
// The program of the desktop's default application for a MIME type, as
// `xdg-mime query default` names it; nullopt when there is none.
std::optional<std::string> DefaultApplicationProgram(std::string_view mimeType);

}  // namespace platform
