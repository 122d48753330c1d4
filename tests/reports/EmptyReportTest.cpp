// Reports that find nobody to print: the message line says so and nothing
// is printed; a pick list the user cancelled ends the report in silence.
#include "ReportFixture.h"

#include <functional>

#include "clubdata/QXBuffers.h"
#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "reports/QxAnmRapport.h"
#include "reports/QxMedlLista.h"
#include "sharedforms/EPick.h"
#include "sharedforms/ERapport.h"

namespace {

struct Report {
  const char* name;
  std::function<void(QWidget*)> run;
  const char* nothing;  // the message line's text when nobody is picked
  bool asks = false;    // asks its question first
};

const std::vector<Report>& Reports() {
  static const std::vector<Report> reports{
      {"member list", [](QWidget* o) { PrintMedlLista(o, 1); }, "Inga medlemmar att skriva ut"},
      {"blank form", [](QWidget* o) { PrintAnmBlankett(o); }, "Inga medlemmar att skriva ut"},
      {"class check", [](QWidget* o) { PrintKlasskontroll(o); }, "Inga medlemmar att skriva ut"},
      {"renumbering", [](QWidget* o) { RenumberMedlLnr(o); }, "Inga medlemmar att numrera", true},
      {"entry statistics", [](QWidget* o) { PrintAnmRapport(o, 0); }, "Inga medlemmar att skriva ut"},
      {"full entry report", [](QWidget* o) { PrintAnmRapport(o, 1); }, "Inga medlemmar att skriva ut"},
      {"entry counts", [](QWidget* o) { PrintAnmRapport(o, 3); }, "Inga medlemmar att skriva ut"},
  };
  return reports;
}

class EmptyReport : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    std::vector<persanmRec> entries;
    for (const char* name : {"Anna", "Bo"}) {
      const std::int32_t rec = AddMember({.first = name, .last = "Test"});
      members.push_back(rec);
      entries.push_back(Entry(rec, "H21", 50));
    }
    AddCompetition("24-04-13", "OK Alfa", entries);
  }
  std::vector<std::int32_t> members;
};

TEST_F(EmptyReport, AReportThatFindsNobodySaysSoAndPrintsNothing) {
  for (const Report& r : Reports()) {
    SCOPED_TRACE(r.name);
    pick->recs.clear();  // nobody offered
    MyMsg.clear();
    if (r.asks) ui.box(101, platform::kIdYes);
    r.run(&owner);
    EXPECT_EQ(MyMsg.str(), T(r.nothing));
    pick->recs = members;  // offered, and the list cancelled
    pick->cancel = true;
    MyMsg.clear();
    if (r.asks) ui.box(101, platform::kIdYes);
    r.run(&owner);
    EXPECT_EQ(MyMsg.str(), "");
    pick->cancel = false;
    ui.finish();
    EXPECT_EQ(Jobs(), 0);
    EXPECT_FALSE(PrRunning());
  }
}

TEST(EmptyPick, OnlyAListWithNothingToPrintIsEmpty) {
  struct Pick : TEPick {
    std::string FormPickStr() override { return {}; }
    void FixtSelect(FixtRtnTypes, std::string_view, std::int32_t&, bool&, bool&) override {}
  };
  struct Case { const char* what; int offered; bool ok; int picked; bool empty; };
  const Case cases[] = {
      {"nothing offered", 0, false, 0, true},
      {"offered, cancelled", 3, false, 0, false},
      {"offered, confirmed with none", 3, true, 0, true},
      {"offered, one picked", 3, true, 1, false},
  };
  for (const Case& c : cases) {
    Pick p;
    p.nitems = c.offered;
    p.OkExecute = c.ok;
    for (int i = 0; i < c.picked; ++i) p.eitems.push_back(TPickItem{});
    EXPECT_EQ(PickEndedEmpty(&p), c.empty) << c.what;
  }
  EXPECT_TRUE(PickEndedEmpty(nullptr));
}

// The program's own member list: the filter dialog confirmed with nothing
// ticked lets nobody through, and the report says so; a cancelled filter
// dialog ends the report in silence.
TEST_F(EmptyReport, AFilterThatLetsNobodyThroughIsSaidOnTheMessageLine) {
  InstallMedlPickFactory({});
  for (int i = 1; i <= 5; ++i) Buf::InfoRec.xfilter[i] = 0;
  Buf::InfoRec.persfilter = "";
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel);
    MyMsg.clear();
    if (cancel) {
      ui.cancelDialog("TFilterDlg", [](QDialog& d) { uiscript::Click(d, "BitBtn2"); });
    } else {
      ui.dialog("TFilterDlg", [](QDialog& d) { uiscript::Click(d, "BitBtn1"); });
      ui.dialog("TsorterDlg", [](QDialog& d) { uiscript::Click(d, "BitBtn1"); });
    }
    PrintMedlLista(&owner, 1);
    ui.finish();
    EXPECT_EQ(MyMsg.str(), cancel ? "" : T("Inga medlemmar att skriva ut"));
    EXPECT_EQ(Jobs(), 0);
  }
}

}  // namespace
