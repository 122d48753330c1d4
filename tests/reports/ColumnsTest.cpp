// The printed reports in the recording canvas's fixed pitch, with names,
// organisers and numbers as long as their fields hold: no two texts of one
// line run into each other, and the member list's values stand under their
// captions.
#include "ReportFixture.h"

#include "clubdata/QXBuffers.h"
#include "reports/QxAnmRapport.h"
#include "reports/QxMedlLista.h"

namespace {

class Columns : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // Names of 14 and 30 characters: 45 with the blank between.
    for (const char* persnr : {"600101-1234", ""}) {
      const std::int32_t rec = AddMember({.first = "Karl-Johannes", .last = T("Gyllenhöök af Sjöbergsdalen"),
                                          .persnr = persnr, .aktiv = "H21", .lnr = "0001", .si = 12345678,
                                          .em = 87654321, .ranking = 99999, .adress = T("Långa vägen 123 lgh 45"),
                                          .postnr = "123 456", .ort = "Stora Mossen", .tfn = "070-123 45 67",
                                          .funkt = T("Kassaför")});
      pick->recs.push_back(rec);
    }
    persanmRec e = Entry(pick->recs[0], "H21", 120);
    e.eavgflag = 1;
    AddCompetition("24-04-20", T("IFK Göteborg Orienteringsklubb"), {e}, 50, 60, 70);
  }
};

TEST_F(Columns, NoTwoTextsOfALineOverlap) {
  const std::pair<const char*, std::function<void()>> reports[] = {
      {"member list 1", [&] { PrintMedlLista(&owner, 1); }},
      {"member list 2", [&] { PrintMedlLista(&owner, 2); }},
      {"blank form", [&] { PrintAnmBlankett(&owner); }},
      {"class check", [&] { PrintKlasskontroll(&owner); }},
      {"full entry report", [&] { PrintAnmRapport(&owner, 1); }},
      {"entry counts", [&] { PrintAnmRapport(&owner, 3); }},
      {"entry statistics", [&] { PrintAnmRapport(&owner, 0); }},
  };
  for (const auto& [name, run] : reports) {
    canvas.Log().Clear();
    run();
    EXPECT_FALSE(canvas.Log().Of(testsupport::CanvasOp::Text).empty()) << name;
    EXPECT_EQ(Overlaps(), std::vector<std::string>{}) << name;
  }
}

TEST_F(Columns, TheClassCheckCutsTheNameBeforeTheClass) {
  PrintKlasskontroll(&owner);
  const testsupport::CanvasOp* klass = Find(" H21");
  ASSERT_NE(klass, nullptr);
  for (const testsupport::CanvasOp& op : canvas.Log().Of(testsupport::CanvasOp::Text)) {
    if (op.y != klass->y || op.x >= klass->x) continue;
    // The name, cut, ends a blank before the class's own blank.
    EXPECT_EQ(op.text.rfind("Karl-Johannes ", 0), 0u);
    EXPECT_LE(op.x + 50 * static_cast<int>(op.text.size()), klass->x - 50);
  }
}

TEST_F(Columns, TheFullEntryReportCutsTheOrganiserBeforeTheWeekday) {
  PrintAnmRapport(&owner, 1);
  EXPECT_NE(Find(T("IFK Göteborg Orient")), nullptr);  // 19 characters
  EXPECT_NE(Find(T(" Lördag 24-04-20")), nullptr);
}

TEST_F(Columns, MemberListValuesStandUnderTheirCaptions) {
  PrintMedlLista(&owner, 1);
  const std::vector<std::string> texts = Texts();
  const auto caption = std::find_if(texts.begin(), texts.end(),
                                    [](const std::string& t) { return t.rfind("Telefon...", 0) == 0; });
  ASSERT_NE(caption, texts.end());
  const auto data = std::find_if(texts.begin(), texts.end(),
                                 [](const std::string& t) { return t.rfind("070-123 45 67", 0) == 0; });
  ASSERT_NE(data, texts.end());
  // Each value starts at its caption's column (the card numbers are
  // right-aligned in their captions' width and fill it here).
  for (const auto& [title, value] : {std::pair<const char*, const char*>{"BrickSI", "12345678"},
                                     {"BrickEM", "87654321"}, {"Klass", "H21"}, {"Ranking", "(99999)"},
                                     {"Funkt", "Kassa"}, {"Persnr", "600101"}}) {
    EXPECT_EQ(data->find(value), caption->find(title)) << title;
  }
}

}  // namespace
