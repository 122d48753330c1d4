// The user's folders and the shell seam.
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/SystemErrors.h"
#include "platform/Shell.h"
#include "support/FakeShell.h"

namespace {

// Sets (or, with nullptr, removes) an environment variable for a scope.
class ScopedEnv {
 public:
  // The old value is copied into a string at once, because the pointer from getenv may no longer
  // hold it after setenv. The name is kept as a bare pointer and read again in the destructor, so
  // it must outlive the object; the tests pass string literals.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) setenv(name, value, 1);
    else unsetenv(name);
  }
  // A variable that was unset before is removed again, not left as an empty string, which is why
  // old_ is optional.
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Folders, FollowTheXdgVariablesWithTheirFallbacks) {
  QTemporaryDir home;
  const std::string h = home.path().toStdString();
  // HOME points at the temporary folder for the whole test, so the fallbacks built on it can be
  // compared with h and the user's real settings play no part.
  ScopedEnv homeEnv("HOME", h.c_str());
  {
    ScopedEnv config("XDG_CONFIG_HOME", "/x/config/");
    ScopedEnv docs("XDG_DOCUMENTS_DIR", "/x/Dokument");
    // The trailing slash of the variable is dropped: "/x/config/" comes back as "/x/config".
    EXPECT_EQ(platform::AppDataFolder(), "/x/config");
    EXPECT_EQ(platform::DocumentsFolder(), "/x/Dokument");
  }
  // From here to the end of the test both variables are removed, so the inner scope had to close
  // first. These two objects outlive the checks of the fallbacks and of user-dirs.dirs below.
  ScopedEnv config("XDG_CONFIG_HOME", nullptr);
  ScopedEnv docs("XDG_DOCUMENTS_DIR", nullptr);
  EXPECT_EQ(platform::AppDataFolder(), h + "/.config");
  EXPECT_EQ(platform::DocumentsFolder(), h + "/Documents");
  // The desktop's own setting of the documents folder.
  QDir(home.path()).mkpath(QStringLiteral(".config"));
  // The unnamed stream is destroyed at the end of the statement, which writes and closes the file
  // before DocumentsFolder reads it. The file has a comment and another folder's line ahead of the
  // wanted one, so the reader must pass over both.
  std::ofstream(h + "/.config/user-dirs.dirs") << "# comment\nXDG_DESKTOP_DIR=\"$HOME/Skrivbord\"\n"
                                                   "XDG_DOCUMENTS_DIR=\"$HOME/Dokument\"\n";
  // The same call gave h + "/Documents" a moment ago, so the file is looked at again on a later
  // call, and $HOME in it is replaced by the folder set above.
  EXPECT_EQ(platform::DocumentsFolder(), h + "/Dokument");
  {
    ScopedEnv relative("XDG_CONFIG_HOME", "relative/config");  // not absolute: ignored
    EXPECT_EQ(platform::AppDataFolder(), h + "/.config");
  }
  ScopedEnv tmp("TMPDIR", nullptr);
  EXPECT_EQ(platform::TempFolder(), "/tmp");
}

TEST(Folders, CurrentFolderChangesOnlyToAnExistingFolder) {
  QTemporaryDir dir;
  // The current folder belongs to the whole process. It is saved here and put back at the end, so
  // that later tests do not run in a temporary folder that has been deleted.
  const std::string before = platform::CurrentFolder();
  const std::string target = dir.path().toStdString();
  ASSERT_TRUE(platform::SetCurrentFolder(target));
  // The comparison uses the canonical path, since the system may report the current folder with
  // symbolic links resolved while the temporary path still contains one.
  EXPECT_EQ(platform::CurrentFolder(), QDir(dir.path()).canonicalPath().toStdString());
  EXPECT_FALSE(platform::SetCurrentFolder(target + "/missing"));
  EXPECT_FALSE(platform::SetCurrentFolder(""));
  // The two refused calls must leave the folder from the first call in place.
  EXPECT_EQ(platform::CurrentFolder(), QDir(dir.path()).canonicalPath().toStdString());
  ASSERT_TRUE(platform::SetCurrentFolder(before));
}

TEST(Shell, OpensOnlyWebMailAndFileAddresses) {
  struct Case {
    const char* target;
    const char* url;  // nullptr: refused
  };
  const Case cases[] = {
      {"http://www.example.se/inbjudan", "http://www.example.se/inbjudan"},
      {"HTTPS://example.se", "https://example.se"},
      {"mailto:kansli@example.se", "mailto:kansli@example.se"},
      {"file:///tmp/lista.htm", "file:///tmp/lista.htm"},
      {"/tmp/lista med blank.pdf", "file:///tmp/lista med blank.pdf"},
      {"javascript:alert(1)", nullptr},
      {"ftp://example.se/x", nullptr},
      {"smb://server/share", nullptr},
      {"C:\\lista.txt", nullptr},
      {"http:///nohost", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // Each case gets its own recorder, so the count of opened addresses starts at zero.
    FakeShell shell;
    const bool opened = platform::ShellOpen(c.target);
    // The return value and what reached the shell are checked separately: a refused address must
    // give false and also leave no trace in the recorder.
    EXPECT_EQ(opened, c.url != nullptr);
    if (c.url != nullptr) {
      ASSERT_EQ(shell.opened.size(), 1u);
      EXPECT_EQ(shell.opened[0].toString(), QString::fromUtf8(c.url));
    } else {
      EXPECT_TRUE(shell.opened.empty());
    }
  }
}

TEST(Shell, RelativeDocumentIsOpenedFromTheCurrentFolder) {
  FakeShell shell;
  ASSERT_TRUE(platform::ShellOpen("lista.txt"));
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0].toLocalFile().toStdString(), platform::CurrentFolder() + "/lista.txt");
}

TEST(Shell, ProgramsComeOnlyFromAbsolutePathsAndAbsolutePathFolders) {
  QTemporaryDir dir;
  const std::string d = dir.path().toStdString();
  const std::string tool = d + "/verktyg";
  std::ofstream(tool) << "#!/bin/sh\n";
  // The file stream creates the script without execute permission. This bit is what sets it apart
  // from data.txt, which lies in the same folder and is refused.
  chmod(tool.c_str(), 0700);
  const std::string plain = d + "/data.txt";
  std::ofstream(plain) << "x";
  const std::string before = platform::CurrentFolder();
  // With the tool's own folder as the current one, a search that fell back on the current folder
  // would find "verktyg". The refusals below mean something only because of this step.
  ASSERT_TRUE(platform::SetCurrentFolder(d));
  {
    // An empty entry and "." would mean the current folder: not trusted.
    const std::string path = std::string(":.:") + d + "/missing:/usr/bin:/bin";
    ScopedEnv env("PATH", path.c_str());
    EXPECT_EQ(platform::FindProgram("verktyg"), std::nullopt);
    EXPECT_EQ(platform::FindProgram("./verktyg"), std::nullopt);
    EXPECT_EQ(platform::FindProgram(tool), std::optional<std::string>(tool));
    EXPECT_EQ(platform::FindProgram(plain), std::nullopt);  // not executable
    // The search has to get past the empty entry, "." and a folder that does not exist before it
    // reaches the system folders.
    const auto sh = platform::FindProgram("sh");
    ASSERT_TRUE(sh.has_value());
    EXPECT_EQ(sh->front(), '/');
  }
  {
    const std::string path = "/usr/bin:" + d;
    ScopedEnv env("PATH", path.c_str());
    // The same bare name is found once its folder stands in PATH by its absolute path.
    EXPECT_EQ(platform::FindProgram("verktyg"), std::optional<std::string>(tool));
  }
  ASSERT_TRUE(platform::SetCurrentFolder(before));
}

TEST(Shell, StartsTheFoundProgramWithItsArgumentsUntouched) {
  QTemporaryDir dir;
  const std::string tool = dir.path().toStdString() + "/redigera";
  std::ofstream(tool) << "#!/bin/sh\n";
  chmod(tool.c_str(), 0700);
  FakeShell shell;
  // The arguments hold blanks and characters that a command shell would act on. They must arrive
  // as three separate strings, unchanged.
  EXPECT_TRUE(platform::StartProgram(tool, {"fil med blank.txt", "; rm -rf ~", "$(id)"}));
  EXPECT_FALSE(platform::StartProgram("no-such-program-xyz", {}));
  // One entry after two calls: the program that was not found never reached the shell.
  ASSERT_EQ(shell.started.size(), 1u);
  EXPECT_EQ(shell.started[0].first.toStdString(), tool);
  EXPECT_EQ(shell.started[0].second,
            (QStringList{QStringLiteral("fil med blank.txt"), QStringLiteral("; rm -rf ~"), QStringLiteral("$(id)")}));
}

// The desktop's default editor: the entry xdg-mime names, found in the
// applications folders, gives its program by absolute path.
TEST(Shell, TheDefaultApplicationIsTheProgramOfItsDesktopEntry) {
  QTemporaryDir dir;
  const std::string d = dir.path().toStdString();
  QDir().mkpath(dir.filePath("data/applications"));
  QDir().mkpath(dir.filePath("bin"));
  for (const char* name : {"xdg-mime", "skrivare", "med blank"}) {
    const std::string tool = d + "/bin/" + name;
    std::ofstream(tool) << "#!/bin/sh\n";
    chmod(tool.c_str(), 0700);
  }
  const auto entry = [&](const char* id, const char* body) {
    std::ofstream(d + "/data/applications/" + id) << body;
  };
  entry("enkel.desktop", "[Desktop Entry]\nName=Enkel\nExec=skrivare %U\n");
  entry("env.desktop", "[Desktop Entry]\nExec=env LANG=C skrivare --ny %F\n");
  entry("citat.desktop", "[Desktop Entry]\nExec=\"med blank\" %f\n");
  entry("annan.desktop", "[Desktop Action ny]\nExec=skrivare\n[Desktop Entry]\nExec=saknas\n");
  ScopedEnv path("PATH", (d + "/bin").c_str());
  ScopedEnv data("XDG_DATA_HOME", (d + "/data").c_str());
  ScopedEnv dirs("XDG_DATA_DIRS", (d + "/none").c_str());
  struct Case {
    const char* id;
    const char* program;  // "" for none
  } cases[] = {{"enkel.desktop", "skrivare"}, {"env.desktop", "skrivare"}, {"citat.desktop", "med blank"},
               {"annan.desktop", ""},         {"borta.desktop", ""},      {"../data/applications/enkel.desktop", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const auto found = platform::DesktopEntryProgram(c.id);
    EXPECT_EQ(found, *c.program ? std::optional<std::string>(d + "/bin/" + c.program) : std::nullopt);
  }
  FakeShell shell;
  shell.outputs["xdg-mime"] = "enkel.desktop\n";
  EXPECT_EQ(platform::DefaultApplicationProgram("text/plain"), std::optional<std::string>(d + "/bin/skrivare"));
  ASSERT_EQ(shell.ran.size(), 1u);
  EXPECT_EQ(shell.ran[0].second, (QStringList{"query", "default", "text/plain"}));
  shell.outputs.clear();  // xdg-mime fails
  EXPECT_EQ(platform::DefaultApplicationProgram("text/plain"), std::nullopt);
}

TEST(SystemErrors, SwedishTextsForTheFileLayersNumbers) {
  struct Case {
    int code;
    const char* text;
  } cases[] = {{2, "Filen finns inte."}, {5, "Åtkomst nekad."}, {32, "Filen används av ett annat program."},
               {112, "Disken är full."}, {0, "Systemet har slut på minne eller resurser."},
               {77, "okänt fel nummer  77"}};
  for (const Case& c : cases) EXPECT_EQ(platform::SystemErrorText(c.code), W(c.text)) << c.code;
}

}  // namespace
