// The main window's command handlers. Each runs its command's routine and
// ends as that command requires.
#include "clubforms/MainForm.h"

#include "clubdata/QXBackup.h"
#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXFilerM.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXRebuild.h"
#include "clubforms/MainState.h"
#include "clubforms/QxInfoForm.h"
#include "clubforms/qxMedlReg.h"
#include "clubforms/qxTvlReg.h"
#include "platform/CodePage.h"
#include "reports/ExportFile.h"
#include "reports/ExportSql.h"
#include "reports/ImportFile.h"
#include "reports/QxAnmBrev.h"
#include "reports/QxAnmRapport.h"
#include "reports/QxEtiketter.h"
#include "reports/QxGiro.h"
#include "reports/QxMedlLista.h"
#include "reports/QxResultatHtml.h"
#include "reports/QxResultatbors.h"
#include "reports/QxTvlLista.h"
#include "reports/QxVentura.h"
#include "reports/QxVisaMedl.h"
#include "reports/QxVisaTvl.h"
#include "runtime/EMsg.h"
#include "runtime/ESmall.h"
#include "sharedforms/Edatadir.h"

using Ends = TMainForm::Ends;

// arkiv > välj, radera, säsong, ny, ändra
void TMainForm::v00Click() { SwitchToClub(*this, 1); }
void TMainForm::v01Click() { SwitchToClub(*this, 2); }
void TMainForm::v02Click() { SwitchToClub(*this, 3); }
void TMainForm::v03Click() { SwitchToClub(*this, 4); }
void TMainForm::v04Click() { SwitchToClub(*this, 5); }
void TMainForm::v05Click() { SwitchToClub(*this, 6); }
void TMainForm::v06Click() { SwitchToClub(*this, 7); }
void TMainForm::v07Click() { SwitchToClub(*this, 8); }
void TMainForm::r00Click() { DeleteClubAndReopen(*this, 1); }
void TMainForm::r01Click() { DeleteClubAndReopen(*this, 2); }
void TMainForm::r02Click() { DeleteClubAndReopen(*this, 3); }
void TMainForm::r03Click() { DeleteClubAndReopen(*this, 4); }
void TMainForm::r04Click() { DeleteClubAndReopen(*this, 5); }
void TMainForm::r05Click() { DeleteClubAndReopen(*this, 6); }
void TMainForm::r06Click() { DeleteClubAndReopen(*this, 7); }
void TMainForm::r07Click() { DeleteClubAndReopen(*this, 8); }
void TMainForm::s01Click() { SeasonClick(1); }
void TMainForm::s02Click() { SeasonClick(2); }
void TMainForm::s03Click() { SeasonClick(3); }
void TMainForm::s04Click() { SeasonClick(4); }
void TMainForm::s05Click() { SeasonClick(5); }
void TMainForm::s06Click() { SeasonClick(6); }
void TMainForm::s07Click() { SeasonClick(7); }
void TMainForm::s08Click() { SeasonClick(8); }
void TMainForm::s09Click() { SeasonClick(9); }
void TMainForm::s0Click() { SeasonClick(10); }
void TMainForm::newClick() {
  InputInfo(true);
  EndCommand(Ends::State);
}
void TMainForm::changeClick() {
  InputInfo(false);
  EndCommand(Ends::State);
}

void TMainForm::SeasonClick(int n) {
  SelectSeason(*this, n);
  // The click itself toggled the item; the marks are the menu state's.
  ShowSeasonMarks(*this);
  xMyMsgUpdate();
}

void TMainForm::InputInfo(bool isNew) {
  if (!DbOk) {
    CurrentClub = 0;
    return;
  }
  if (isNew && InfoUsedRecs >= 8) {
    doStatusBar(MyMsgStrng(W("Max antal föreningar uppnått!")));
    ErrorBeep();
    return;
  }
  ShowInfoDlg(this, isNew);
  UpdateMainState(*this);
}

// arkiv > importera, exportera, filvård
void TMainForm::importeraClick() {
  ImportFile(this);
  EndCommand(Ends::State);
}
void TMainForm::raderaallamedlClick() {
  NewMedlFiles(this);
  EndCommand(Ends::State);
}
void TMainForm::freningen1Click() {
  ExportBas(this);
  EndCommand(Ends::Line);
}
void TMainForm::medlemmar1Click() {
  ExportPersoner(this);
  EndCommand(Ends::Line);
}
void TMainForm::tvlingar1Click() {
  ExportTavlingar(this);
  EndCommand(Ends::Line);
}
void TMainForm::datasql1Click() {
  ExportDataSql(this);
  EndCommand(Ends::Line);
}
void TMainForm::kopiera1Click() {
  BackupDataFiles(this, [this](const std::string& start) {
    std::string folder = start;
    return ChooseDirectory(this, W("kopiera till..."), folder);
  });
  EndCommand(Ends::State);
}
void TMainForm::indexbygg1Click() {
  RebuildIndexes(this);
  EndCommand(Ends::State);
}
// Creates new data files: asks first whenever a club file exists (also one
// that does not open, so that no club records are replaced unasked), then
// closes the club and replaces the club file; the menu state in any case.
void TMainForm::skapanya1Click() {
  bool go = true;
  if (ClubFileExists()) {
    MyMsg = MsgText(504);
    go = ErrorMsg(101);
  }
  if (go) {
    CloseMedlFiles();
    CloseDatabase();
    CreateClubFile(this);
  }
  EndCommand(Ends::State);
}

// register
void TMainForm::mnuMedlRegClick() {
  ShowMedlRegister(this);
  EndCommand(Ends::State);
}
void TMainForm::mnuTavlingarClick() {
  ShowTvlRegister(this);
  EndCommand(Ends::State);
}

// visningar
// A view leaves its grid window open beside the main window; the message
// line afterwards.
template <typename Routine>
static void RunView(TMainForm& form, Routine routine) {
  routine(&form);
  form.EndCommand(Ends::Line);
}
void TMainForm::medlemslista2Click() { RunView(*this, ShowMedlLista); }
void TMainForm::klasskontroll2Click() { RunView(*this, ShowKlasskontroll); }
void TMainForm::fullanmlningsrapport1Click() { RunView(*this, ShowAnmRapport); }
void TMainForm::mrkestagning2Click() { RunView(*this, ShowMarkestagning); }
void TMainForm::inbjudningar2Click() { RunView(*this, [](QWidget* w) { ShowTvlLista(w, 0); }); }
void TMainForm::anmlningar2Click() { RunView(*this, [](QWidget* w) { ShowTvlLista(w, 1); }); }
void TMainForm::resultat2Click() { RunView(*this, [](QWidget* w) { ShowTvlLista(w, 2); }); }
void TMainForm::resultatbrs2Click() { RunView(*this, ShowResultatbors); }

// rapporter
// A printed report; the message line afterwards.
template <typename Routine>
static void RunReport(TMainForm& form, Routine routine) {
  routine(&form);
  form.EndCommand(Ends::Line);
}
void TMainForm::allauppgifter1Click() { RunReport(*this, [](QWidget* w) { PrintMedlLista(w, 1); }); }
void TMainForm::viktigauppgifter1Click() { RunReport(*this, [](QWidget* w) { PrintMedlLista(w, 2); }); }
void TMainForm::etiketter1Click() { RunReport(*this, PrintMedlEtiketter); }
void TMainForm::giromedlemsavgifter1Click() { RunReport(*this, PrintMedlAvgGiro); }
void TMainForm::klasskontroll1Click() { RunReport(*this, PrintKlasskontroll); }
void TMainForm::anmlningsblankett1Click() { RunReport(*this, PrintAnmBlankett); }
void TMainForm::skapaanmlningsblankett1Click() { RunReport(*this, RenumberMedlLnr); }
void TMainForm::fanmrapportClick() { RunReport(*this, [](QWidget* w) { PrintAnmRapport(w, 1); }); }
void TMainForm::antalanmlningar1Click() { RunReport(*this, [](QWidget* w) { PrintAnmRapport(w, 3); }); }
void TMainForm::mtagningventuraClick() { RunReport(*this, ExportMarkestagningVentura); }
void TMainForm::mtagningutenhClick() { RunReport(*this, PrintMarkestagning); }
void TMainForm::anmlningsbrev1Click() { RunReport(*this, PrintAnmBrev); }
void TMainForm::inbjudningar1Click() { RunReport(*this, [](QWidget* w) { PrintTvlLista(w, 0); }); }
void TMainForm::anmlningar1Click() { RunReport(*this, [](QWidget* w) { PrintTvlLista(w, 1); }); }
void TMainForm::resultat1Click() { RunReport(*this, [](QWidget* w) { PrintTvlLista(w, 2); }); }
void TMainForm::resventuraClick() { RunReport(*this, ExportResultatborsVentura); }
void TMainForm::resutenhClick() { RunReport(*this, PrintResultatbors); }
void TMainForm::reshtmlClick() { RunReport(*this, ExportResultatborsHtml); }
void TMainForm::statistikanmlningar1Click() { RunReport(*this, [](QWidget* w) { PrintAnmRapport(w, 0); }); }
void TMainForm::etiketter2Click() { RunReport(*this, PrintAnmMedlEtiketter); }
void TMainForm::girotvling1Click() { RunReport(*this, PrintTvlGiro); }
void TMainForm::giromedlem1Click() { RunReport(*this, PrintMedlTvlGiro); }
