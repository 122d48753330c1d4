#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <cctype>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CodePage.h"
#include "platform/Folders.h"

namespace platform {
namespace {

class RealShell final : public ShellBackend {
 public:
  bool OpenUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
  bool StartDetached(const QString& program, const QStringList& arguments) override {
    return QProcess::startDetached(program, arguments);
  }
  std::optional<QByteArray> RunForOutput(const QString& program, const QStringList& arguments,
                                         int timeoutMs) override {
    QProcess proc;
    proc.start(program, arguments);
    if (!proc.waitForFinished(timeoutMs)) {
      proc.kill();
      proc.waitForFinished(1000);
      return std::nullopt;
    }
    if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) return std::nullopt;
    return proc.readAllStandardOutput();
  }
};

// Not owned: whoever installs a backend keeps it alive until another one or nullptr is installed.
// With nullptr the real shell is used.
ShellBackend* g_shell = nullptr;

ShellBackend& CurrentShell() {
  static RealShell real;
  return g_shell != nullptr ? *g_shell : real;
}

bool IsExecutableFile(const std::string& utf8Path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a program counts. The S_ISREG test is needed because
  // folders usually have execute permission too.
  return stat(utf8Path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(utf8Path.c_str(), X_OK) == 0;
}

// "scheme:" at the start of an address: letters, then letters, digits,
// '+', '-' or '.', then ':'.
bool HasScheme(std::string_view text) {
  // The cast matters: isalpha is undefined for negative values, which Windows-1252 letters such as
  // å would give where char is signed.
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ':') return true;
    // A character outside the set before any colon means a path: "my file: x" stops at the blank
    // and has no scheme.
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

// The applications folders of the XDG data folders, the user's first.
QStringList ApplicationFolders() {
  QStringList folders;
  const QString home = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
  if (home.startsWith(QLatin1Char('/'))) folders << home;
  else folders << QString::fromLocal8Bit(qgetenv("HOME")) + QStringLiteral("/.local/share");
  QString dirs = QString::fromLocal8Bit(qgetenv("XDG_DATA_DIRS"));
  if (dirs.isEmpty()) dirs = QStringLiteral("/usr/local/share:/usr/share");
  for (const QString& d : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
    if (d.startsWith(QLatin1Char('/'))) folders << d;
  for (QString& f : folders) f += QStringLiteral("/applications/");
  return folders;
}

// The first word of a desktop entry's Exec value: quoted or up to a blank,
// with an "env" prefix and its variable settings left out.
QString ExecProgram(const QString& exec) {
  QStringList words;
  QString word;
  bool quoted = false;
  for (const QChar c : exec) {
    if (c == u'"') {
      quoted = !quoted;
    } else if (c == u' ' && !quoted) {
      if (!word.isEmpty()) words << word;
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.isEmpty()) words << word;
  int i = 0;
  if (i < words.size() && words[i] == QLatin1String("env")) {
    ++i;
    while (i < words.size() && words[i].contains(QLatin1Char('='))) ++i;
  }
  return i < words.size() ? words[i] : QString();
}

}  // namespace

std::optional<QByteArray> ShellBackend::RunForOutput(const QString&, const QStringList&, int) {
  return std::nullopt;
}

void InstallShell(ShellBackend* backend) { g_shell = backend; }

QUrl ShellTargetUrl(std::string_view target) {
  if (target.empty()) return {};
  const QString text = W1252ToQString(target);
  if (!HasScheme(target)) {
    // A plain path: a document, relative to the current folder.
    QString path = text;
    if (!path.startsWith(QLatin1Char('/')))
      path = W1252ToQString(CurrentFolder()) + QLatin1Char('/') + path;
    return QUrl::fromLocalFile(path);
  }
  // Strict mode rejects a malformed address instead of repairing it.
  const QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid()) return {};
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
    // A web address needs a host, so "http:page" is refused although it parses.
    return url.host().isEmpty() ? QUrl() : url;
  }
  if (scheme == QLatin1String("mailto") || scheme == QLatin1String("file")) return url;
  return {};
}

bool ShellOpen(std::string_view target) {
  const QUrl url = ShellTargetUrl(target);
  if (!url.isValid() || url.isEmpty()) return false;
  return CurrentShell().OpenUrl(url);
}

std::optional<std::string> FindProgram(std::string_view program) {
  if (program.empty()) return std::nullopt;
  const std::string utf8 = W1252ToUtf8(program);
  if (utf8[0] == '/') {
    if (IsExecutableFile(utf8)) return std::string(program);
    return std::nullopt;
  }
  // A relative path such as "bin/tool" is refused; only a bare name is looked up in PATH.
  if (utf8.find('/') != std::string::npos) return std::nullopt;
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  std::string_view rest(path);
  while (true) {
    const std::size_t colon = rest.find(':');
    // For the last entry colon is npos, and substr then takes all that is left.
    const std::string_view dir = rest.substr(0, colon);
    // Only absolute folders are trusted: an empty entry or "." would find a
    // program planted in the current folder.
    if (!dir.empty() && dir[0] == '/') {
      const std::string candidate = std::string(dir) + "/" + utf8;
      // The first match in PATH order wins. The file is tested under its UTF-8 name, but the
      // result goes back as Windows-1252, like the input.
      if (IsExecutableFile(candidate)) return Utf8ToW1252(candidate);
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

bool StartProgram(std::string_view program, const std::vector<std::string>& arguments) {
  const std::optional<std::string> found = FindProgram(program);
  if (!found) return false;
  QStringList args;
  for (const std::string& a : arguments) args << W1252ToQString(a);
  // Starts the path that was found, not the name given, so PATH is not searched a second time with
  // other rules. The arguments stay a list, so blanks inside one do not split it.
  return CurrentShell().StartDetached(W1252ToQString(*found), args);
}


std::optional<std::string> RunProgramOutput(std::string_view program, const std::vector<std::string>& arguments,
                                            int timeoutMs) {
  const std::optional<std::string> found = FindProgram(program);
  if (!found) return std::nullopt;
  QStringList args;
  for (const std::string& a : arguments) args << W1252ToQString(a);
  const std::optional<QByteArray> out = CurrentShell().RunForOutput(W1252ToQString(*found), args, timeoutMs);
  if (!out) return std::nullopt;
  return QStringToW1252(QString::fromUtf8(*out));
}

std::optional<std::string> DesktopEntryProgram(std::string_view desktopId) {
  const QString id = W1252ToQString(desktopId).trimmed();
  // A bare file name only: an id is never a path.
  if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/'))) return std::nullopt;
  for (const QString& folder : ApplicationFolders()) {
    QFile file(folder + id);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
    bool inEntry = false;
    while (!file.atEnd()) {
      const QString line = QString::fromUtf8(file.readLine()).trimmed();
      if (line.startsWith(QLatin1Char('['))) {
        inEntry = line == QLatin1String("[Desktop Entry]");
        continue;
      }
      if (!inEntry || !line.startsWith(QLatin1String("Exec="))) continue;
      const QString program = ExecProgram(line.mid(5));
      if (program.isEmpty()) return std::nullopt;
      return FindProgram(QStringToW1252(program));
    }
    return std::nullopt;  // the first entry of that id decides
  }
  return std::nullopt;
}

std::optional<std::string> DefaultApplicationProgram(std::string_view mimeType) {
  const std::optional<std::string> out =
      RunProgramOutput("xdg-mime", {"query", "default", std::string(mimeType)}, 3000);
  if (!out) return std::nullopt;
  const std::string id = out->substr(0, out->find('\n'));
  return DesktopEntryProgram(id);
}

}  // namespace platform
