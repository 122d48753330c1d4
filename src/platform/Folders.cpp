/*
 * Finds the user's folders from the environment, with a settings file, the password database and
 * fixed defaults as fallbacks, and reads or changes the process's current folder. The helpers work
 * in UTF-8; text is converted as it leaves through FromSystem or enters through SetCurrentFolder.
 * Nothing is cached, so a changed environment shows at the next call, and no folder is created or
 * checked for existence.
 */
#include "platform/Folders.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/CodePage.h"

namespace platform {
namespace {

// An environment value that is an absolute path, else "".
std::string AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

// Stops at one character, so the root stays "/".
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The system path (UTF-8) as text in memory.
std::string FromSystem(const std::string& utf8) { return Utf8ToW1252(WithoutTrailingSlash(utf8)); }

std::string HomeUtf8() {
  std::string home = AbsoluteEnv("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
  return "/";
}

// The XDG_DOCUMENTS_DIR line of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Dok".
std::string DocumentsFromUserDirs(const std::string& configHome, const std::string& home) {
  std::ifstream in(configHome + "/user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  while (std::getline(in, line)) {
    // The key must start the line, so a line commented out with "#" is skipped.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // Drops the five characters of "$HOME": with the home /home/u, "$HOME/Dok" becomes
    // /home/u/Dok.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // A value that is still not absolute is passed over, and the search goes on with later lines.
    if (!value.empty() && value[0] == '/') return value;
  }
  return {};
}

std::string ConfigHomeUtf8() {
  std::string config = AbsoluteEnv("XDG_CONFIG_HOME");
  return config.empty() ? HomeUtf8() + "/.config" : config;
}

}  // namespace

std::string HomeFolder() { return FromSystem(HomeUtf8()); }

std::string AppDataFolder() { return FromSystem(ConfigHomeUtf8()); }

std::string DocumentsFolder() {
  std::string docs = AbsoluteEnv("XDG_DOCUMENTS_DIR");
  if (docs.empty()) docs = DocumentsFromUserDirs(ConfigHomeUtf8(), HomeUtf8());
  if (docs.empty()) docs = HomeUtf8() + "/Documents";
  return FromSystem(docs);
}

std::string TempFolder() {
  std::string tmp = AbsoluteEnv("TMPDIR");
  return FromSystem(tmp.empty() ? std::string("/tmp") : tmp);
}

std::string CurrentFolder() {
  std::vector<char> buffer(PATH_MAX + 1);
  // An empty result means that the current folder could not be read.
  if (getcwd(buffer.data(), buffer.size()) == nullptr) return {};
  return FromSystem(buffer.data());
}

bool SetCurrentFolder(std::string_view folder) {
  if (folder.empty()) return false;
  const std::string utf8 = W1252ToUtf8(folder);
  return chdir(utf8.c_str()) == 0;
}

}  // namespace platform
