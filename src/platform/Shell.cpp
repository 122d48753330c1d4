/*
 * Opens documents and addresses and starts programs through one replaceable backend. Targets are
 * first turned into a URL of an accepted scheme, and program names into an absolute path; whatever
 * fails that step is refused before the backend is called. Callers pass Windows-1252 text, which
 * is converted to UTF-8 or QString for the system calls.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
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

}  // namespace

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

}  // namespace platform
