#include "SheetFixture.h"

#include "girolabels/EtikettFile.h"
#include "girolabels/GiroFile.h"
#include "girolabels/GiroPrint.h"
#include "platform/CodePage.h"
#include "runtime/GloDefs.h"
#include "runtime/OvkTypes.h"
#include "sharedforms/ERapport.h"
#include "support/ClubSetup.h"

std::string T(const char* utf8) { return W(utf8); }

void SheetTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  testsupport::ResetClubData(dir_.path().toStdString());
  ASSERT_TRUE(testsupport::OpenNewClub("Testklubben OK"));
  ProgramId = std::string_view("MedlVW64");
  EtikettSetting = TEtikettSetting{};
  EtikettSetting.Env = testsupport::MakeTestEnv({});
  Layout(0, 0, 700, 370, 640, 360, 3, 8);
  ClearGiroRec();
  ClearEtikettRec();
  MyMsg.clear();
}

void SheetTest::TearDown() {
  PrinterExit(1, 0);
  InstallGiroPrintObserver({});
  CloseGiroFile();
  CloseEtikettFile();
  testsupport::EndClubData();
}

void SheetTest::Layout(int xmarg, int ymarg, int xdeln, int ydeln, int xw, int yh, int xn, int yn) {
  TEtikettSetting& s = EtikettSetting;
  s.Xmarg = xmarg;
  s.Ymarg = ymarg;
  s.Xdeln = static_cast<std::uint16_t>(xdeln);
  s.Ydeln = static_cast<std::uint16_t>(ydeln);
  s.Xw = static_cast<std::uint16_t>(xw);
  s.Yh = static_cast<std::uint16_t>(yh);
  s.Xn = static_cast<std::uint16_t>(xn);
  s.Yn = static_cast<std::uint16_t>(yn);
  s.Kopior = 1;
}

std::vector<testsupport::CanvasOp> SheetTest::Drawn() { return canvas.Log().Of(testsupport::CanvasOp::RectText); }
