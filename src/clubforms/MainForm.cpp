#include "clubforms/MainForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "clubforms/DataSteps.h"
#include "clubforms/MainState.h"
#include "girolabels/EtikettRegForm.h"
#include "girolabels/GiroRegForm.h"
#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "runtime/EMsg.h"
#include "runtime/OvkTypes.h"

namespace {

QString U(std::string_view utf8) { return platform::W1252ToQString(W(utf8)); }

// Record sizes of the club, member, competition and team files, of the
// old-version files that are converted, and the capacities.
constexpr int kInfoRecSize = 9220;
constexpr int kMedlRecSize = 1125;
constexpr int kAnmRecSize = 46611;
constexpr int kLagRecSize = 1453;
constexpr int kOldRecSizes[4] = {7892, 1113, 5318, 741};
constexpr int kMaxMembers = 1600;
constexpr int kMaxCompetitions = 200;
constexpr int kMaxEntries = 200;
constexpr int kMaxTeamRows = 20;

// An integer right-aligned in a width of 3, blank-filled.
std::string Width3(int v) {
  std::string s = std::to_string(v);
  if (s.size() < 3) s.insert(0, 3 - s.size(), ' ');
  return s;
}

}  // namespace

std::string RecordSizesText() {
  const std::pair<const char*, int> parts[] = {
      {"1=", kInfoRecSize},      {" 2=", kMedlRecSize},     {" 3=", kAnmRecSize},
      {" 4=", kLagRecSize},      {" 5=", kOldRecSizes[0]},  {" 6=", kOldRecSizes[1]},
      {" 7=", kOldRecSizes[2]},  {" 8=", kOldRecSizes[3]},  {" a=", kMaxMembers},
      {" b=", kMaxCompetitions}, {" c=", kMaxEntries},      {" d=", kMaxTeamRows}};
  std::string s;
  for (const auto& [label, value] : parts) s += label + Width3(value);
  return s;
}

TMainForm::TMainForm(QWidget* parent) : TVemoMainForm(parent) {
  setObjectName("TMainForm");
  resize(755, 514);
  BuildMainMenu();
  BuildToolBar();
  // The registers menu of the base form opens the giro and label registers.
  ShowGiroRegister = ::ShowGiroRegister;
  ShowEtikettRegister = ::ShowEtikettRegister;
  FormCreate();
}

TMainForm::~TMainForm() { FormDestroy(); }

QAction* TMainForm::Item(const QString& name) const {
  for (QAction* a : findChildren<QAction*>(name)) return a;
  return nullptr;
}

void TMainForm::FormCreate() {
  ProgramId = std::string_view("MedlVW64");
  // Caption: program id, version year and build stamp, at most 75 characters.
  setWindowTitle(platform::W1252ToQString((ProgramId.str() + ".2018" + BuildStamp).substr(0, 75)));
  ProgramInit(kThisAppIndex);
  datasteps::InitData("2018", "MEDL", "MedlVW64", kThisAppIndex);
  datasteps::OpenDatabase(*this);
  datasteps::ReopenLastClub();
  datasteps::ResetRecordCaches();
  datasteps::CopyInfoRecToSpare();
  const std::pair<QAction*, std::pair<int, const char*>> buttons[] = {
      {tbTavlingar, {6, "tvl"}}, {tbmedl, {8, "medl"}}, {tbanmbrev, {10, "brev"}}, {tbKopiera, {11, "kopi"}}};
  for (const auto& [action, look] : buttons) {
    action->setIcon(ToolButtonPicture(*style(), look.first));
    action->setText(U(look.second));
  }
  UpdateMainState(*this);
  VemoFormCreate();
}

void TMainForm::FormDestroy() {
  datasteps::CloseMedlFiles();
  datasteps::CloseDatabase();
  datasteps::DoneData();
  ProgramExit();
  VemoFormDestroy();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  TVemoMainForm::closeEvent(event);
  if (!event->isAccepted()) return;
  // The report views beside the main window go with it.
  platform::CloseModelessWindows();
  QCoreApplication::quit();
}

void TMainForm::EndCommand(Ends ends) {
  if (ends == Ends::State) UpdateMainState(*this);
  else xMyMsgUpdate();
}

void TMainForm::infobuttonClick() {
  TVemoMainForm::infobuttonClick();
  MyMsg = RecordSizesText();
  xMyMsgUpdate();
}

void TMainForm::buttonDataLibClick() {
  datasteps::CloseMedlFiles();
  datasteps::CloseDatabase();
  xMyMsgUpdate();
  // The folder choice refuses a folder whose file names the record file
  // engine cannot hold apart (see DataFolderFits) and puts the reason on the
  // message line; opening the data folder rewrites that line at once, so
  // the reason is shown in a notice.
  MyMsg.clear();
  if (!ChooseDataDir() && !MyMsg.empty()) ErrorMsg(201);
  xMyMsgUpdate();
  datasteps::OpenDatabase(*this);
  UpdateMainState(*this);
}
