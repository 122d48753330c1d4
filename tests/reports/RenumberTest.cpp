// Renumbering of the members before the blank entry form: the numbers in
// pick-list order from 0001, the question answered No, and a member that
// cannot be written.
#include "ReportFixture.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXFilerM.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/Ui.h"
#include "reports/QxMedlLista.h"
#include "runtime/ECountForm.h"
#include "support/FaultFiles.h"

namespace {

class Renumber : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    a = AddMember({.first = "Anna", .last = "Berg", .aktiv = "D21", .lnr = "0007"});
    b = AddMember({.first = "Bo", .last = "Ek", .aktiv = "H21", .lnr = "0003"});
    c = AddMember({.first = "Cia", .last = "Falk", .aktiv = "D16", .lnr = "0001"});
    d = AddMember({.first = "Dan", .last = "Gran", .aktiv = "", .lnr = "0042"});
    Buf::InfoRec.xfilter[2] = 1;
    Buf::InfoRec.SortOrdn[1] = -1;
    saved = Buf::InfoRec;
  }
  static std::string Number(std::int32_t rec) {
    bool ok = false, eof = false;
    GetMedl(RcRtn, "", rec, ok, eof);
    EXPECT_TRUE(ok) << rec;
    return Buf::MedlRec.Lnr.str();
  }
  std::vector<std::string> Numbers() { return {Number(a), Number(b), Number(c), Number(d)}; }
  void ExpectSettingsBack() {
    const InfoRec& now = Buf::InfoRec;
    EXPECT_EQ(+now.xfilter[2], 1);
    EXPECT_EQ(+now.xfilter[1], +saved.xfilter[1]);
    EXPECT_EQ(+now.SortO, +saved.SortO);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(+now.SortOrdn[i], +saved.SortOrdn[i]) << i;
    EXPECT_EQ(CounterDepth(), 0);
  }
  std::int32_t a = 0, b = 0, c = 0, d = 0;
  InfoRec saved{};
};

TEST_F(Renumber, NumbersFollowThePickListFrom0001) {
  ui.box(101, platform::kIdYes);
  pick->recs = {c, b, a};  // the list's order: class, old number, names
  RenumberMedlLnr(&owner);
  ui.finish();
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"0003", "0002", "0001", "0042"}));
  // The list was asked for the active members by class, old number, names.
  const InfoRec& seen = pick->info;
  EXPECT_EQ(+seen.xfilter[1], 1);
  EXPECT_EQ(+seen.xfilter[2], 0);
  EXPECT_EQ(+seen.SortO, 0);
  EXPECT_EQ((std::vector<int>{seen.SortOrdn[9], seen.SortOrdn[10], seen.SortOrdn[1], seen.SortOrdn[2],
                              seen.SortOrdn[3]}),
            (std::vector<int>{1, 2, 3, 4, 0}));
  EXPECT_TRUE(pick->options.sorter && pick->options.filter);
  EXPECT_FALSE(pick->options.sforce || pick->options.fforce || pick->options.nrforce);
  EXPECT_EQ(MyMsg.str(), T("Anmälningsnummer satta för 3 medlemmar"));
  ExpectSettingsBack();
  EXPECT_EQ(Jobs(), 0);  // prints nothing
}

TEST_F(Renumber, AnswerNoOrACancelledListChangesNothing) {
  for (bool answerNo : {true, false}) {
    SCOPED_TRACE(answerNo);
    ui.box(101, answerNo ? platform::kIdNo : platform::kIdYes);
    pick->recs = {a, b};
    pick->cancel = !answerNo;
    pick->made = 0;
    RenumberMedlLnr(&owner);
    ui.finish();
    EXPECT_EQ(pick->made, answerNo ? 0 : 1);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"0007", "0003", "0001", "0042"}));
    ExpectSettingsBack();
  }
}

// A member that cannot be written stops the renumbering there, and the
// user learns which member, the engine's error and how far it came.
TEST_F(Renumber, AFailedWriteStopsAndSaysHowFarItCame) {
  Number(b);
  const std::string keyB = Buf::MedlRec.SortOrdn.str();
  FaultFiles files;
  files.Install();
  // What one rewrite costs in writes, measured on an unchanged member.
  const int before = files.Calls(FaultFiles::Op::Write);
  Number(d);
  PutMedl(d);
  ASSERT_TRUE(IsamSucceeded);
  const int perMember = files.Calls(FaultFiles::Op::Write) - before;
  ASSERT_GT(perMember, 0);
  files.FailNth(FaultFiles::Op::Write, perMember + 1, platform::kDiskFull);

  ui.box(101, platform::kIdYes);
  ui.boxWithText("kunde inte sparas", platform::kIdOk);
  pick->recs = {c, b, a};
  RenumberMedlLnr(&owner);
  ui.finish();
  files.ClearFaults();
  files.Uninstall();
  ASSERT_EQ(ui.boxes().size(), 2u);
  const std::string text = platform::QStringToW1252(ui.boxes()[1].text);
  EXPECT_NE(text.find("\"" + keyB + "\""), std::string::npos) << text;
  EXPECT_NE(text.find(T("Nya nummer fick 1 medlemmar.")), std::string::npos) << text;
  EXPECT_NE(text.find("(fel "), std::string::npos) << text;
  EXPECT_EQ(Number(c), "0001");
  EXPECT_EQ(Number(a), "0007");  // never reached
  EXPECT_EQ(MyMsg.str().substr(0, 10), text.substr(0, 10));
  ExpectSettingsBack();
}

}  // namespace
