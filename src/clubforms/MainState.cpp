#include "clubforms/MainState.h"

#include <QAction>
#include <QMenu>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXDataBas.h"
#include "clubdata/QXDataInit.h"
#include "clubdata/QXFilerZ.h"
#include "clubdata/QXMisc.h"
#include "clubforms/MainForm.h"
#include "platform/CodePage.h"
#include "recordfiles/Efiler.h"
#include "runtime/ESmall.h"
#include "runtime/GloDefs.h"
#include "sharedforms/PanelBar.h"

namespace {

// The items each condition disables (menu items, submenus, tool buttons).
const char* const kNoDatabaseItems[] = {"select", "new", "importera1", "importera", "tbKopiera",
                                        "xregister"};
const char* const kNoClubItems[] = {"ssong1",     "change",     "exportera1", "freningen1",
                                    "tvlingar1",  "kopiera1",   "indexbygg1", "delete",
                                    "register1",  "rapporter1", "visningar",  "tbmedl"};
const char* const kNoMembersItems[] = {
    "raderaallamedl",    "medlemmar1",           "medlemslista2",  "klasskontroll2",
    "allauppgifter1",    "viktigauppgifter1",    "etiketter1",     "giromedlemsavgifter1",
    "klasskontroll1",    "anmlningsblankett1",   "skapaanmlningsblankett1",
    "anmlningsbrev1",    "tbanmbrev"};
// The competition register's menu item and tool button follow one rule.
const char* const kNoSeasonOrMembersItems[] = {"mnuTavlingar", "tbTavlingar"};
const char* const kNoCompetitionsItems[] = {
    "fullanmlningsrapport1", "mrkestagning2", "inbjudningar2",   "anmlningar2",
    "resultat2",             "resultatbrs2",  "fanmrapport",     "antalanmlningar1",
    "mtagningventura",       "mtagningutenh", "inbjudningar1",   "anmlningar1",
    "resultat1",             "resventura",    "resutenh",        "reshtml",
    "statistikanmlningar1",  "etiketter2",    "girotvling1",     "giromedlem1"};

// Index i is season i + 1, so s0 at the end is season 10, matching s0Click.
const char* const kSeasonItems[10] = {"s01", "s02", "s03", "s04", "s05",
                                      "s06", "s07", "s08", "s09", "s0"};
// Index i is club i + 1 here and in kDeleteItems: v02 and r02 both belong to club 3.
const char* const kSelectItems[8] = {"v00", "v01", "v02", "v03", "v04", "v05", "v06", "v07"};
const char* const kDeleteItems[8] = {"r00", "r01", "r02", "r03", "r04", "r05", "r06", "r07"};

template <std::size_t N>
void EnableAll(TMainForm& form, const char* const (&names)[N], bool enabled) {
  for (const char* name : names)
    if (QAction* a = form.Item(QString::fromLatin1(name))) a->setEnabled(enabled);
}

void ApplyClubMenus(TMainForm& form, const ClubMenuItems& items) {
  // items may hold at most eight entries, the length of the two name lists it indexes.
  for (std::size_t i = 0; i < items.size(); ++i) {
    for (const char* name : {kSelectItems[i], kDeleteItems[i]}) {
      QAction* a = form.Item(QString::fromLatin1(name));
      if (!a) continue;
      a->setText(MenuCaption(items[i].caption));
      a->setEnabled(items[i].enabled);
      a->setChecked(items[i].checked);
    }
  }
}

}  // namespace

QString MenuCaption(std::string_view w1252) {
  QString text = platform::W1252ToQString(w1252);
  // Qt reads a single & in a menu text as a shortcut mark, so A & B is passed on as A && B.
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return text;
}

MainConditions ComputeConditions(const MainStateInput& in) {
  // With club and season open, 12 members and no competitions, only noCompetitions comes out true.
  // With no club, noMembers is true whatever count the input carries.
  MainConditions c;
  c.noDatabase = !in.dbOk;
  c.noClub = !in.medlOpen;
  c.noMembers = c.noClub || in.members <= 0;
  c.noSeasonOrMembers = !in.anmOpen || in.members <= 0;
  c.noCompetitions = !in.anmOpen || in.competitions <= 0;
  return c;
}

std::string DataStatusText(const MainStateInput& in) {
  std::string s;
  if (in.medlOpen) s = "Klubb: " + in.klubb;
  else if (in.dbOk) s = W("<förening ej vald/inmatad>");
  else s = W("<datafiler saknas>");
  if (in.medlOpen) {
    if (in.anmOpen) s += W(" Säsong: ") + IntToStrW(in.anmval, 2);
    else s += W(" Säsong: <ej vald/använt>");
    if (in.members <= 0) s += " <inga medlemmar inmatade>";
  }
  if (s.size() > 255) s.resize(255);
  return s;
}

MainStateInput CurrentMainStateInput() {
  MainStateInput in;
  in.dbOk = DbOk;
  in.medlOpen = MedlOpen;
  in.anmOpen = AnmOpen;
  // A closed handle is never asked for its count.
  in.members = MedlOpen ? EUsedRecs(MedlFile) : 0;
  in.competitions = AnmOpen ? EUsedRecs(AnmFile) : 0;
  // Filled even when no club is open; the code here that uses klubb and anmval tests medlOpen or
  // anmOpen first.
  in.klubb = Buf::InfoRec.Klubb.str();
  in.anmval = Buf::InfoRec.anmval;
  return in;
}

void ApplyMainState(TMainForm& form, const MainStateInput& in) {
  const MainConditions c = ComputeConditions(in);
  // Season items: all enabled; the marks follow the open season, and stay
  // as they were while no season is open.
  for (int i = 0; i < 10; ++i) {
    if (in.anmOpen) form.seasonMarks[i] = (i + 1 == in.anmval);
    if (QAction* a = form.Item(QString::fromLatin1(kSeasonItems[i]))) a->setEnabled(true);
  }
  ShowSeasonMarks(form);
  EnableAll(form, kNoDatabaseItems, !c.noDatabase);
  EnableAll(form, kNoClubItems, !c.noClub);
  EnableAll(form, kNoMembersItems, !c.noMembers);
  EnableAll(form, kNoSeasonOrMembersItems, !c.noSeasonOrMembers);
  EnableAll(form, kNoCompetitionsItems, !c.noCompetitions);
  for (QAction* a : {form.plusgiroMenu, form.postgiroMenu, form.bankgiroMenu, form.etikettMenu})
    if (a) a->setEnabled(in.dbOk);
  form.datastatusbar->SetPanelText(1, platform::W1252ToQString(DataStatusText(in)));
  form.WidenForBar(form.datastatusbar);
}

void ShowSeasonMarks(TMainForm& form) {
  // Unchecking first, so that the group never sees two checked items.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 10; ++i)
      if (QAction* a = form.Item(QString::fromLatin1(kSeasonItems[i])))
        if (form.seasonMarks[i] == (pass == 1)) a->setChecked(form.seasonMarks[i]);
}

void UpdateMainState(TMainForm& form) {
  ApplyClubMenus(form, BuildClubMenu());
  ApplyMainState(form, CurrentMainStateInput());
  form.xMyMsgUpdate();
}

void SwitchToClub(TMainForm& form, std::int32_t n) {
  // Closing comes first, while the old club is still the chosen one. ReopenLastClub takes no club
  // number, so the choice has to be in Konfig.AktKlubb before that call.
  CloseMedlFiles();
  Konfig.AktKlubb = n;
  ReopenLastClub();
  UpdateMainState(form);
}

void DeleteClubAndReopen(TMainForm& form, std::int32_t n) {
  if (n >= 1 && n <= InfoFileLen - 1) {
    // Taken before the files are closed and the club deleted, so that the club to go back to is
    // known whatever those calls do to CurrentClub.
    const std::int32_t c = CurrentClub;
    CloseMedlFiles();
    DeleteClub(n, true);
    bool reopened = false;
    // With club 3 open, deleting 5 reads record 3 again and reopens it. Deleting 3 itself, or
    // starting with no club, skips this step.
    if (c != 0 && c != n) {
      std::int32_t k = c;
      bool ok = false;
      bool eof = false;
      ReadInfoRec(RcRtn, "", k, ok, eof);
      if (ok) {
        OpenMedlFiles();
        reopened = true;
      }
    }
    // No club is current: the buffer must not pass for one.
    if (!reopened) InitInfoRec();
    Konfig.AktKlubb = CurrentClub;
  }
  UpdateMainState(form);
}

void SelectSeason(TMainForm& form, int n) {
  if (!MedlOpen || n < 1 || n > 10 || n == Buf::InfoRec.anmval) return;
  // The old season's files are closed while anmval still names them. OpenAnmFiles gets no season
  // number, so the new one has to be in the record before it runs.
  CloseAnmFiles();
  Buf::InfoRec.anmval = static_cast<std::int16_t>(n);
  OpenAnmFiles(true);
  UpdateMainState(form);
}
