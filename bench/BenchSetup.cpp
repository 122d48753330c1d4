#include "BenchSetup.h"

#include <QDialog>
#include <memory>

#include "clubdata/ExitProcs.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerM.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Printers.h"
#include "recordfiles/Efiler.h"
#include "reports/QxReportFrame.h"
#include "runtime/GloDefs.h"
#include "sharedforms/EPick.h"

namespace bench {
namespace {

// Every member of the club, in key order, picked without the pick dialog.
class AllMembersPick final : public TEPick {
 public:
  AllMembersPick() {
    std::int32_t rec = 0;
    bool ok = false, eof = false;
    GetMedl(ClearRtn, "", rec, ok, eof);
    for (GetMedl(NextRtn, "", rec, ok, eof); !eof; GetMedl(NextRtn, "", rec, ok, eof))
      if (ok) AddPickItem("", rec);
    OkExecute = true;
  }
  std::string FormPickStr() override { return Buf::MedlRec.lastname.str(); }
  void FixtSelect(FixtRtnTypes mode, std::string_view key, std::int32_t& rc, bool& exst, bool& end) override {
    GetMedl(mode, key, rc, exst, end);
  }
};

}  // namespace

int SavingUser::ShowModal(QDialog&) { return QDialog::Rejected; }

AllMembersPicked::AllMembersPicked() {
  InstallMedlPickFactory([](QWidget*, std::string_view, bool, const MedlPickOptions&) {
    return std::unique_ptr<TEPick>(std::make_unique<AllMembersPick>());
  });
}

AllMembersPicked::~AllMembersPicked() { InstallMedlPickFactory({}); }

TPrinterEnv PdfEnv() {
  TPrinterEnv env{};
  SetZText(env.Device, platform::kPdfPrinterName);
  MakeFontRec(env.FontB, "Arial", 14, kFontBold);
  MakeFontRec(env.FontN, "Arial", 10, 0);
  MakeFontRec(env.FontS, "Arial", 8, 0);
  return env;
}

void SetPdfFolder(const std::string& folder) { SetZText(TextRoot, platform::Utf8ToW1252(folder)); }

void PrintReportsToPdf(const std::string& folder) {
  SetPdfFolder(folder);
  UtskriftSetting = TUtskriftSetting{};
  UtskriftSetting.Env = PdfEnv();
}

void BeginRound(platform::FileSystem* files, platform::UiBackend* ui) {
  platform::InstallFiles(files);
  platform::InstallUi(ui);
}

void StopData() {
  CloseMedlFiles();
  CloseDatabase();
  DoneData();
  RunExitProcs();
  if (IsamStarted()) EExitIsam();
}

void EndRound() {
  StopData();
  platform::InstallUi(nullptr);
  platform::InstallFiles(nullptr);
}

QuickRound::QuickRound(platform::UiBackend* user) { BeginRound(&files_, user); }

QuickRound::~QuickRound() { EndRound(); }

}  // namespace bench
