// Test entry point: every test program runs inside one QApplication on the
// offscreen platform, with the user's folders moved to a private temporary
// home so that no test reads or writes the real configuration or documents.
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include "platform/Ui.h"

namespace {

// Installed for every test until the test installs a script of its own: a
// box, dialog or chooser that no script expects fails the test at once and
// is answered "no answer", instead of waiting for a click that never comes.
class NoQuestionsUi final : public platform::UiBackend {
 public:
  int ShowBox(const platform::BoxRequest& request) override {
    ADD_FAILURE() << "unexpected message box: " << request.text.toStdString();
    return platform::kIdNone;
  }
  int ShowModal(QDialog& dialog) override;
  std::optional<std::string> Choose(const platform::ChooserRequest& request) override {
    ADD_FAILURE() << "unexpected file chooser: " << request.title.toStdString();
    return std::nullopt;
  }
  void Beep(int, int) override {}
};

int NoQuestionsUi::ShowModal(QDialog& dialog) {
  ADD_FAILURE() << "unexpected dialog: " << dialog.metaObject()->className() << " "
                << dialog.objectName().toStdString();
  return QDialog::Rejected;
}

}  // namespace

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
  NoQuestionsUi noQuestions;
  platform::InstallUi(&noQuestions);
  return RUN_ALL_TESTS();
}
