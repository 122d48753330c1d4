// The common frame of the printed reports: whatever happens while a report
// prints (an error, a Cancel, a printer that cannot start), the job ends,
// the owner window is usable, the progress windows are closed and the
// club's filter and sort settings are back; and the menu reaches the
// reports.
#include "ReportFixture.h"

#include "clubdata/QXBuffers.h"
#include "clubforms/MainForm.h"
#include "platform/CodePage.h"
#include "platform/Ui.h"
#include "reports/QxAnmRapport.h"
#include "reports/QxMedlLista.h"
#include "reports/QxReportMenu.h"
#include "runtime/ECountForm.h"
#include "sharedforms/ERapport.h"

#include <QAction>
#include <functional>
#include <stdexcept>

namespace {

struct Report {
  const char* name;
  std::function<void(QWidget*)> run;
  bool asks = false;  // asks its question first
};

const std::vector<Report>& Reports() {
  static const std::vector<Report> reports{
      {"member list", [](QWidget* o) { PrintMedlLista(o, 1); }},
      {"blank form", [](QWidget* o) { PrintAnmBlankett(o); }},
      {"class check", [](QWidget* o) { PrintKlasskontroll(o); }},
      {"renumbering", [](QWidget* o) { RenumberMedlLnr(o); }, true},
      {"entry statistics", [](QWidget* o) { PrintAnmRapport(o, 0); }},
      {"full entry report", [](QWidget* o) { PrintAnmRapport(o, 1); }},
      {"entry counts", [](QWidget* o) { PrintAnmRapport(o, 3); }},
  };
  return reports;
}

class Frame : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    for (const char* name : {"Anna", "Bo", "Cia", "Dan"}) {
      const std::int32_t rec = AddMember({.first = name, .last = "Test"});
      pick->recs.push_back(rec);
      entries.push_back(Entry(rec, "H21", 50));
    }
    AddCompetition("24-04-13", "OK Alfa", entries);
    Buf::InfoRec.xfilter[2] = 1;
    Buf::InfoRec.SortOrdn[3] = -2;
    Buf::InfoRec.persfilter = ">80";
    saved = Buf::InfoRec;
  }
  void ExpectAllUndone(const char* what) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(PrRunning());
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(CounterDepth(), 0);
    const InfoRec& now = Buf::InfoRec;
    EXPECT_EQ(now.persfilter.str(), saved.persfilter.str());
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(+now.xfilter[i], +saved.xfilter[i]) << i;
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(+now.SortOrdn[i], +saved.SortOrdn[i]) << i;
    EXPECT_EQ(+now.SortO, +saved.SortO);
  }
  std::vector<persanmRec> entries;
  InfoRec saved{};
};

TEST_F(Frame, AnErrorWhilePrintingEndsTheJobAndRestoresEverything) {
  pick->throwAt = 1;
  for (const Report& r : Reports()) {
    if (r.asks) ui.box(101, platform::kIdYes);
    EXPECT_THROW(r.run(&owner), std::runtime_error) << r.name;
    ExpectAllUndone(r.name);
  }
  ui.finish();
}

TEST_F(Frame, CancelAtTheFirstItemEndsTheJobWithoutItsClosingLine) {
  for (const Report& r : Reports()) {
    if (r.asks) continue;  // prints nothing
    canvas.Log().Clear();
    doubles.pumps = 0;
    doubles.cancelAt = 1;
    r.run(&owner);
    EXPECT_TRUE(canvas.Log().Has(testsupport::CanvasOp::Discard)) << r.name;
    for (const std::string& t : Texts()) EXPECT_EQ(t.rfind("Antal", 0), std::string::npos) << r.name << ": " << t;
    // The statistics print only their summary, which is the job cancelled.
    if (std::string(r.name) != "entry statistics") {
      EXPECT_EQ(Find(T("sammanställning")), nullptr) << r.name;
    }
    ExpectAllUndone(r.name);
  }
}

TEST_F(Frame, AJobThatCannotStartPrintsNothingAndRestoresEverything) {
  canvas.Setup().beginFails = true;
  for (const Report& r : Reports()) {
    if (r.asks) continue;
    // The full report starts a job per member and the summary, the counts
    // their list and the summary: one notice for each.
    const std::string name = r.name;
    const int notices = name == "full entry report" ? 5 : name == "entry counts" ? 2 : 1;
    for (int i = 0; i < notices; ++i) ui.boxWithText("Kan ej skapa vald skrivare", platform::kIdOk);
    r.run(&owner);
    ui.finish();
    EXPECT_EQ(Jobs(), 0) << r.name;
    ExpectAllUndone(r.name);
  }
}

// The owner is disabled while the job runs and gets back its own state;
// the report dialog is centred on it.
TEST_F(Frame, TheOwnerIsDisabledOnlyWhileTheJobRuns) {
  bool seenDisabled = false;
  InstallPrMessageHook([&] { seenDisabled = seenDisabled || !owner.isEnabled(); });
  PrintMedlLista(&owner, 2);
  EXPECT_TRUE(seenDisabled);
  EXPECT_TRUE(owner.isEnabled());
  EXPECT_EQ(doubles.Dlg().owner, &owner);
  EXPECT_FALSE(doubles.Dlg().open);
  // An owner that was disabled before stays disabled.
  owner.setEnabled(false);
  PrintMedlLista(&owner, 2);
  EXPECT_FALSE(owner.isEnabled());
  owner.setEnabled(true);
}

// Which pick list each report asks for and the settings it sees: the lists
// over active members set the club's filters aside first.
TEST_F(Frame, PickListsAndTheSettingsTheySee) {
  struct Case {
    const char* name;
    MedlPickOptions options;
    bool activeOnly;    // xfilter[1] on, the club's other filters off
    bool sortCleared;   // the club's sort order replaced
  } cases[] = {
      {"member list", {true, true, true, true, false}, false, false},
      {"blank form", {true, false, true, false, true}, true, true},
      {"class check", {true, false, true, false, false}, true, false},
      {"renumbering", {true, false, true, false, false}, true, true},
      {"entry statistics", {true, true, true, false, false}, true, false},
      {"full entry report", {true, true, true, false, false}, true, false},
      {"entry counts", {true, true, true, false, false}, true, false},
  };
  pick->cancel = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Report& r = *std::find_if(Reports().begin(), Reports().end(),
                                    [&](const Report& x) { return std::string(x.name) == c.name; });
    if (r.asks) ui.box(101, platform::kIdYes);
    pick->made = 0;
    r.run(&owner);
    ASSERT_EQ(pick->made, 1);
    EXPECT_EQ(pick->title, T("Välj medlem(mar)"));
    EXPECT_TRUE(pick->multi);
    const MedlPickOptions& o = pick->options;
    EXPECT_EQ((std::vector<bool>{o.sorter, o.sforce, o.filter, o.fforce, o.nrforce}),
              (std::vector<bool>{c.options.sorter, c.options.sforce, c.options.filter, c.options.fforce,
                                 c.options.nrforce}));
    const InfoRec& seen = pick->info;
    EXPECT_EQ(+seen.xfilter[1], c.activeOnly ? 1 : +saved.xfilter[1]);
    EXPECT_EQ(+seen.xfilter[2], c.activeOnly ? 0 : 1);
    EXPECT_EQ(seen.persfilter.str(), c.activeOnly ? "" : ">80");
    EXPECT_EQ(+seen.SortOrdn[3], c.sortCleared ? 0 : -2);
    // A cancelled pick list prints nothing and says nothing.
    EXPECT_EQ(Jobs(), 0);
    ExpectAllUndone(c.name);
  }
  ui.finish();
  // The blank form sorts by number, class and names.
  pick->made = 0;
  PrintAnmBlankett(&owner);
  EXPECT_EQ((std::vector<int>{pick->info.SortOrdn[10], pick->info.SortOrdn[9], pick->info.SortOrdn[1],
                              pick->info.SortOrdn[2], +pick->info.SortO}),
            (std::vector<int>{1, 2, 3, 4, 0}));
}

}  // namespace

// The main window's report items run the reports once they are installed;
// before that they say the command is not built.
TEST(ReportMenu, ItemsRunTheirReports) {
  int picks = 0;
  InstallMedlPickFactory([&](QWidget*, std::string_view, bool, const MedlPickOptions&) {
    ++picks;
    return std::unique_ptr<TEPick>();
  });
  auto form = std::make_unique<TMainForm>();
  form->Item("klasskontroll1")->trigger();
  const std::string notBuilt = MyMsg.str();
  InstallReportRoutines();
  struct Case {
    const char* item;
    const char* message;  // after the item ran; nullptr: a pick list was asked for
  } cases[] = {
      {"klasskontroll1", "Inga aktiva medlemmar inmatade!"},
      {"fanmrapport", "Inga tävlingsinbjudningar/medlemmar inmatade!"},
      {"antalanmlningar1", "Inga tävlingsinbjudningar/medlemmar inmatade!"},
      {"statistikanmlningar1", "Inga tävlingsinbjudningar/medlemmar inmatade!"},
      {"allauppgifter1", nullptr},
      {"viktigauppgifter1", nullptr},
      {"anmlningsblankett1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    MyMsg.clear();
    const int before = picks;
    ASSERT_NE(form->Item(c.item), nullptr);
    form->Item(c.item)->setEnabled(true);  // the menu state disables them without data
    form->Item(c.item)->trigger();
    if (c.message)
      EXPECT_EQ(MyMsg.str(), W(c.message));
    else
      EXPECT_EQ(picks, before + 1);
    EXPECT_NE(MyMsg.str(), notBuilt);
  }
  form.reset();
  InstallMedlPickFactory({});
}
