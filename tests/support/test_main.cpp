// Test entry point: every test program runs inside one QApplication on the
// offscreen platform, with the user's folders moved to a private temporary
// home so that no test reads or writes the real configuration or documents.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QTemporaryDir home;
  const std::string root = home.path().toStdString();
  setenv("HOME", root.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", (root + "/Documents").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
  setenv("TMPDIR", (root + "/tmp").c_str(), 1);
  for (const char* sub : {"/config", "/Documents", "/cache", "/runtime", "/tmp"})
    std::system(("mkdir -p '" + root + sub + "' && chmod 700 '" + root + sub + "'").c_str());
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
