// The enabled menu items and the data status line over the data state:
// one table over (DbOk, MedlOpen, AnmOpen, members, competitions).
#include <gtest/gtest.h>

#include <QAction>
#include <memory>
#include <set>

#include "clubforms/MainForm.h"
#include "clubforms/MainState.h"
#include "platform/CodePage.h"
#include "sharedforms/PanelBar.h"
#include "support/UiScript.h"

namespace {

// Turns UTF-8 literals into the text the window shows by way of the program's code page, the same
// bytes W gives for comparing with DataStatusText.
QString Q(std::string_view utf8) { return platform::W1252ToQString(W(utf8)); }

// Every item whose enabled state the menu state decides, besides the
// season items, which are always enabled.
const char* const kGoverned[] = {
    "select", "new", "importera1", "importera", "tbKopiera", "xregister",
    "ssong1", "change", "exportera1", "freningen1", "tvlingar1", "kopiera1", "indexbygg1",
    "delete", "register1", "rapporter1", "visningar", "tbmedl", "tbTavlingar",
    "raderaallamedl", "medlemmar1", "medlemslista2", "klasskontroll2", "allauppgifter1",
    "viktigauppgifter1", "etiketter1", "giromedlemsavgifter1", "klasskontroll1",
    "anmlningsblankett1", "skapaanmlningsblankett1", "anmlningsbrev1", "tbanmbrev",
    "mnuTavlingar",
    "fullanmlningsrapport1", "mrkestagning2", "inbjudningar2", "anmlningar2", "resultat2",
    "resultatbrs2", "fanmrapport", "antalanmlningar1", "mtagningventura", "mtagningutenh",
    "inbjudningar1", "anmlningar1", "resultat1", "resventura", "resutenh", "reshtml",
    "statistikanmlningar1", "etiketter2", "girotvling1", "giromedlem1"};

const std::set<std::string> kDatabaseItems = {"select", "new", "importera1", "importera", "tbKopiera",
                                              "xregister"};
const std::set<std::string> kClubItems = {"ssong1",   "change",    "exportera1", "freningen1", "tvlingar1",
                                          "kopiera1", "indexbygg1", "delete",    "register1",  "rapporter1",
                                          "visningar", "tbmedl"};
// Need at least one member in the open club.
const std::set<std::string> kMemberItems = {
    "raderaallamedl",     "medlemmar1",     "medlemslista2",      "klasskontroll2",
    "allauppgifter1",     "viktigauppgifter1", "etiketter1",      "giromedlemsavgifter1",
    "klasskontroll1",     "anmlningsblankett1", "skapaanmlningsblankett1", "anmlningsbrev1",
    "tbanmbrev"};
// Need at least one competition; members do not matter for them.
const std::set<std::string> kCompetitionItems = {
    "fullanmlningsrapport1", "mrkestagning2", "inbjudningar2", "anmlningar2", "resultat2",
    "resultatbrs2", "fanmrapport", "antalanmlningar1", "mtagningventura", "mtagningutenh",
    "inbjudningar1", "anmlningar1", "resultat1", "resventura", "resutenh", "reshtml",
    "statistikanmlningar1", "etiketter2", "girotvling1", "giromedlem1"};

std::set<std::string> Union(std::initializer_list<const std::set<std::string>*> sets, bool tavlingar) {
  std::set<std::string> all;
  for (const auto* s : sets) all.insert(s->begin(), s->end());
  if (tavlingar) all.insert({"mnuTavlingar", "tbTavlingar"});
  return all;
}

// One data state with its expected result. disabled is the complete set, so an item wrongly
// enabled and one wrongly disabled both fail the row.
struct Row {
  const char* what;
  MainStateInput in;
  std::set<std::string> disabled;
  const char* status;  // UTF-8
};

class MainStateTable : public ::testing::Test {
 protected:
  void SetUp() override {
    UiScript unasked;  // a box fails the test instead of waiting
    form = std::make_unique<TMainForm>();
  }
  void TearDown() override {
    UiScript unasked;
    form.reset();
  }

  // Looks only at the names in kGoverned, so an item added to one of the sets has to be added
  // there too, or the comparison can't succeed.
  std::set<std::string> Disabled() const {
    std::set<std::string> off;
    for (const char* name : kGoverned) {
      QAction* a = form->Item(QString::fromLatin1(name));
      EXPECT_NE(a, nullptr) << name;
      // ASSERT_NE can't be used in a function that returns a value, so a missing item is reported
      // above and then passed over here.
      if (a && !a->isEnabled()) off.insert(name);
    }
    return off;
  }

  std::unique_ptr<TMainForm> form;
};

// The club name has letters outside ASCII and an ampersand, which the status line must show
// single, unlike a menu caption.
MainStateInput In(bool db, bool medl, bool anm, int members, int competitions, int anmval = 0) {
  MainStateInput in;
  in.dbOk = db;
  in.medlOpen = medl;
  in.anmOpen = anm;
  in.members = members;
  in.competitions = competitions;
  in.klubb = W("IK Öst & Väst");
  in.anmval = anmval;
  return in;
}

TEST_F(MainStateTable, EnabledItemsAndStatusLineFollowTheDataState) {
  const Row rows[] = {
      {"no data folder", In(false, false, false, 0, 0),
       Union({&kDatabaseItems, &kClubItems, &kMemberItems, &kCompetitionItems}, true),
       "<datafiler saknas>"},
      {"no club", In(true, false, false, 0, 0),
       Union({&kClubItems, &kMemberItems, &kCompetitionItems}, true), "<förening ej vald/inmatad>"},
      {"club without members or season", In(true, true, false, 0, 0),
       Union({&kMemberItems, &kCompetitionItems}, true),
       "Klubb: IK Öst & Väst Säsong: <ej vald/använt> <inga medlemmar inmatade>"},
      {"members, no season", In(true, true, false, 3, 0), Union({&kCompetitionItems}, true),
       "Klubb: IK Öst & Väst Säsong: <ej vald/använt>"},
      {"season 10 without competitions", In(true, true, true, 3, 0, 10), Union({&kCompetitionItems}, false),
       "Klubb: IK Öst & Väst Säsong: 10"},
      {"competitions but no members", In(true, true, true, 0, 4, 2), Union({&kMemberItems}, true),
       "Klubb: IK Öst & Väst Säsong:  2 <inga medlemmar inmatade>"},
      {"everything", In(true, true, true, 5, 2, 1), {}, "Klubb: IK Öst & Väst Säsong:  1"},
      // A negative count (a failed count) is no records.
      {"failed counts", In(true, true, true, -1, -1, 1), Union({&kMemberItems, &kCompetitionItems}, true),
       "Klubb: IK Öst & Väst Säsong:  1 <inga medlemmar inmatade>"},
  };
  // The rows share one window, so each also checks that items go back from the state the row
  // before left, not only that they differ from the start.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ApplyMainState(*form, row.in);
    EXPECT_EQ(Disabled(), row.disabled);
    // The season takes two places, so 1 is shown as " 1" and 10 fills them. The next line checks
    // the same text as code page bytes.
    EXPECT_EQ(form->datastatusbar->PanelText(1), Q(row.status));
    EXPECT_EQ(DataStatusText(row.in), W(row.status));
    // Never disabled here.
    for (const char* name : {"skapanya1", "datasql1", "mnuMedlReg", "avsluta", "s01", "s05", "s0"})
      EXPECT_TRUE(form->Item(name)->isEnabled()) << name;
    // These follow the data folder alone, whatever the club, members and season are.
    for (QAction* a : {form->plusgiroMenu, form->postgiroMenu, form->bankgiroMenu, form->etikettMenu})
      EXPECT_EQ(a->isEnabled(), row.in.dbOk);
  }
}

TEST_F(MainStateTable, SeasonMarksFollowTheOpenSeasonAndStayWithoutOne) {
  auto checked = [this] {
    std::set<std::string> on;
    for (const char* name : {"s01", "s02", "s03", "s04", "s05", "s06", "s07", "s08", "s09", "s0"})
      if (form->Item(name)->isChecked()) on.insert(name);
    return on;
  };
  // Season 10 is marked on the item "s0"; seasons 1 to 9 have theirs on "s01" to "s09".
  ApplyMainState(*form, In(true, true, true, 1, 1, 10));
  EXPECT_EQ(checked(), std::set<std::string>{"s0"});
  ApplyMainState(*form, In(true, true, true, 1, 1, 3));
  // Marking season 3 has to clear the mark of season 10, as only one may be set.
  EXPECT_EQ(checked(), std::set<std::string>{"s03"});
  // No season open: the marks stay, even after a click toggled one.
  form->Item("s07")->trigger();
  // With no season open, anmval 0 must not be taken for a season. The click on "s07" has moved the
  // mark, yet "s03", the last open season, is the one left.
  ApplyMainState(*form, In(true, true, false, 1, 0, 0));
  EXPECT_EQ(checked(), std::set<std::string>{"s03"});
}

TEST(MainStateText, LongClubNamesAndAmpersandsInCaptions) {
  // Qt takes a single & in a menu caption as the shortcut mark and shows && as one &. Each is
  // doubled by itself, so two in a row become four.
  EXPECT_EQ(MenuCaption(W("A & B && C")), Q("A && B &&&& C"));
  MainStateInput in = In(true, true, true, 1, 1, 5);
  in.klubb = std::string(300, 'x');
  // 255 is the limit for the whole line, with its "Klubb: " in front, so a name of 300 characters
  // is cut and the season no longer shows.
  EXPECT_EQ(DataStatusText(in).size(), 255u);
}

}  // namespace
