// Reports longer than a page: the footer of the first page and the heading
// of the second carry the continuation title that the report passes with
// its room test (the list's word, the member's name, or none), not the job
// title.
#include "ReportFixture.h"

#include "reports/QxAnmRapport.h"
#include "reports/QxMedlLista.h"
#include "sharedforms/ERapport.h"

#include <functional>

namespace {

class Continuation : public ReportTest {
 protected:
  // 130 members without a personal number (the class check flags them
  // all); the first 15 have an entry, the first of them one in each of 40
  // competitions.
  void BigClub() {
    for (int i = 0; i < 130; ++i)
      pick->recs.push_back(AddMember({.first = "N" + std::to_string(i), .last = "Test", .persnr = ""}));
    std::vector<persanmRec> entries;
    for (int i = 0; i < 15; ++i) entries.push_back(Entry(pick->recs[static_cast<std::size_t>(i)], "H21", 10));
    AddCompetition("24-04-01", "OK Alfa", entries);
    for (int c = 2; c <= 40; ++c)
      AddCompetition("24-05-" + std::to_string(10 + c), "OK Beta", {Entry(pick->recs[0], "H21", 10)});
  }
  // The first two continuation texts: the first page's footer and the
  // second page's heading.
  std::vector<std::string> FirstBreak() {
    std::vector<std::string> out;
    for (const auto& op : canvas.Log().Of(testsupport::CanvasOp::Text))
      if (out.size() < 2 && op.text.find("forts..") != std::string::npos) out.push_back(op.text);
    return out;
  }
};

TEST_F(Continuation, TheNextPageCarriesTheReportsOwnTitle) {
  struct Case {
    const char* name;
    std::function<void(QWidget*)> run;
    std::string footer, heading;
  } cases[] = {
      {"member list", [](QWidget* o) { PrintMedlLista(o, 2); }, "\"medlemsrapport\" forts... ",
       "forts.. \"medlemsrapport\" sida:   2"},
      {"blank form", [](QWidget* o) { PrintAnmBlankett(o); }, T("\"anmälningslista\" forts... "),
       T("forts.. \"anmälningslista\" sida:   2")},
      {"class check", [](QWidget* o) { PrintKlasskontroll(o); }, "forts... ", "forts..  sida:   2"},
      {"full entry report", [](QWidget* o) { PrintAnmRapport(o, 1); }, "\"N0 Test\" forts... ",
       "forts.. \"N0 Test\" sida:   2"},
      {"entry counts", [](QWidget* o) { PrintAnmRapport(o, 3); }, "\"medlemsrapport\" forts... ",
       "forts.. \"medlemsrapport\" sida:   2"},
  };
  BigClub();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.Log().Clear();
    c.run(&owner);
    EXPECT_EQ(FirstBreak(), (std::vector<std::string>{c.footer, c.heading}));
    EXPECT_FALSE(PrRunning());
  }
}

}  // namespace
