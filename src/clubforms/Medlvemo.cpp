// The program block: refuses a second instance, shows the splash window,
// creates the main window and runs the message loop.
#include <QApplication>
#include <memory>

#include "clubforms/Medlvemo.h"

#include "clubdata/ExitProcs.h"
#include "clubforms/MainForm.h"
#include "platform/CodePage.h"
#include "platform/Translation.h"
#include "runtime/EPrevInst.h"
#include "sharedforms/FormSeams.h"
#include "sharedforms/SplashScreen.h"

int MedlvemoMain(int argc, char** argv) {
  // The application object exists before any box, but nothing reads the
  // configuration before the single-instance test.
  QApplication app(argc, argv);
  // Qt's own dialogs (file choosers, print set-up) speak Swedish; a missing
  // translation leaves them English and the program runs on.
  platform::InstallSwedishTranslation();
  return RunProgramBlock();
}

int RunProgramBlock() {
  if (!IsFirstInstance()) {
    formseams::PlainBox(W("medlvemo körs redan"), "info");
    return 0;
  }
  auto splash = std::make_unique<TSplashScreen>();
  splash->ShowNow();
  QApplication::setApplicationName(QStringLiteral("medlemsvemo64"));
  std::unique_ptr<TMainForm> mainForm;
  try {
    mainForm = std::make_unique<TMainForm>();
  } catch (...) {
    splash.reset();
    throw;
  }
  splash.reset();
  mainForm->show();
  QApplication::exec();
  mainForm.reset();
  // Whatever is still open (files, print jobs) is closed by the exit
  // procedures its opener installed.
  RunExitProcs();
  return 0;
}
