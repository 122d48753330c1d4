// "arkiv > exportera" and "arkiv > importera" run the export and the import
// from the main window and end with the message line and the menu state.
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "ClubFolderFixture.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"
#include "clubforms/MainState.h"
#include "recordfiles/Efiler.h"
#include "support/FakePrinters.h"
#include "support/RecordingCanvas.h"

namespace {

using ExchangeMenu = ClubFolderTest;

TEST_F(ExchangeMenu, MemberExportAndItsImportFromTheMenu) {
  testsupport::ScopedFakePrinters printers;
  testsupport::RecordingCanvasScope canvas;
  OpenClubWithOneMember();

  QTemporaryDir out;
  const std::string path = out.path().toStdString() + "/medl.mdl";
  {
    UiScript script;
    script.saveFile(path);
    Trigger("medlemmar1");
    script.finish();
  }
  EXPECT_TRUE(MessageBar().startsWith(QStringLiteral("Import/export av    5 rader"))) << MessageBar().toStdString();
  EXPECT_EQ(ZText(Konfig.ExportDir), out.path().toStdString());
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_NE(bytes.str().find("\r\n*Personer\r\n9999,Berg,Eva,"), std::string::npos) << bytes.str();

  {
    UiScript script;
    script.chooseFiles(out.path().toStdString(), {{"medl.mdl", "02"}});
    Trigger("importera");
    script.finish();
  }
  EXPECT_EQ(EUsedRecs(MedlFile), 2);  // a member line always adds a member
  EXPECT_EQ(canvas.Log().canvases, 1);
  const std::vector<std::string> log = canvas.Log().Texts();
  EXPECT_NE(std::find(log.begin(), log.end(), "IMPORT KLAR!"), log.end());
}

TEST_F(ExchangeMenu, ExportsWithoutAClubSayWhy) {
  CreateClubFile();
  for (const char* item : {"freningen1", "medlemmar1", "tvlingar1"}) {
    Item(item)->setEnabled(true);
    UiScript script;  // no file dialog
    Trigger(item);
    script.finish();
    EXPECT_EQ(MyMsg.str(), W("Ingen förening är vald, inget att exportera")) << item;
  }
}

}  // namespace
