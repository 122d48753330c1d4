#include "sharedforms/FormSeams.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>

#include "platform/CodePage.h"
#include "platform/Shell.h"
#include "platform/Ui.h"

namespace formseams {

bool RunModal(QDialog& dialog) { return platform::ShowModal(dialog) == QDialog::Accepted; }

void PlainBox(const std::string& text, const std::string& caption) {
  platform::MessageBox(platform::W1252ToQString(text), platform::W1252ToQString(caption),
                       platform::BoxButtons::Ok, platform::BoxIcon::None, nullptr);
}

namespace {

// Results of the old start convention.
constexpr int kStarted = 33;
constexpr int kNotFound = 2;

// Plain text editors of the common desktops, the most usual first.
const char* const kDesktopEditors[] = {"gnome-text-editor", "gedit", "kate",  "kwrite",
                                       "mousepad",          "pluma", "xed",   "featherpad"};

}  // namespace

bool OpenWithDesktop(const std::string& target) { return platform::ShellOpen(target); }

int StartProgram(const std::string& name) {
  // The program's own folder first, then the absolute PATH entries; never
  // the current folder, which is the (possibly shared) data folder.
  std::optional<std::string> path;
  const QString own = QCoreApplication::applicationDirPath() + "/" + QString::fromStdString(name);
  const QFileInfo ownInfo(own);
  if (ownInfo.isFile() && ownInfo.isExecutable())
    path = platform::FindProgram(platform::QStringToW1252(ownInfo.absoluteFilePath()));
  if (!path) path = platform::FindProgram(name);
  if (!path) return kNotFound;
  return platform::StartProgram(*path, {}) ? kStarted : kNotFound;
}

int StartDesktopTextEditor() {
  // The desktop's own choice for plain text first.
  if (const std::optional<std::string> chosen = platform::DefaultApplicationProgram("text/plain"))
    if (platform::StartProgram(*chosen, {})) return kStarted;
  for (const char* editor : kDesktopEditors)
    if (platform::FindProgram(editor)) return StartProgram(editor);
  return kNotFound;
}

}  // namespace formseams
