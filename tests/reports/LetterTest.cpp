// The entry letters over the fixture season: the person letter with
// licence numbers, invoice, extras and footnote; the relay letter; the
// account without extras; one job per letter; Cancel; the payment line.
#include "SeasonFixture.h"

#include "clubdata/QXBuffers.h"
#include "platform/CodePage.h"
#include "reports/QxAnmBrev.h"
#include "reports/QxResultatbors.h"
#include "reports/QxTvlLista.h"
#include "sharedforms/ERapport.h"

#include <set>
#include <utility>

namespace {

using testsupport::CanvasOp;

class Letter : public SeasonTest {
 protected:
  void Run(std::vector<std::string> organisers) {
    PickTvl(std::move(organisers));
    MyMsg.clear();
    PrintAnmBrev(&owner);
    ui.finish();
  }
  // The stretches underlined with three thin lines, as (from x, to x).
  std::set<std::pair<int, int>> SumMarks() {
    std::set<std::pair<int, int>> out;
    for (const CanvasOp& op : canvas.Log().Of(CanvasOp::Line))
      if (op.width == 1 && op.y == op.y2 && op.x < op.x2) out.insert({op.x, op.x2});
    return out;
  }
  int X(const std::string& text) {
    const CanvasOp* op = Find(text);
    EXPECT_NE(op, nullptr) << text;
    return op ? op->x : -1;
  }
};

const std::vector<std::string> kAddressBlock = {
    "Box 1, 123 45 Byn, 08-111, ", "Klubbadress", "Startlistemottagare", "Resultatmottagare",
    "Klubbstugan", "Sten Start", "Rut Resultat", "123 45 Byn"};

std::vector<std::string> Heading(const std::string& arr, const std::string& tDatum) {
  return {T("Anmälan: \"Testklubben OK\""), "\"" + arr + T("\" Lördag ") + tDatum, "\"Tvl " + arr + "\" "};
}

std::string SlutRule() { return "======= SLUT " + std::string(96 - 13, '='); }

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Licence numbers: last name first, the personal number, card numbers and
// ranking; the entry without fee of its own charged the elite fee; the
// class other than the member's marked; the member without number and the
// deleted member (whose record number Eva has now) printed without number,
// personal or card numbers, and without the mark; the account's rows from
// the letter's own lines, the entry without fee category under "Övriga".
TEST_F(Letter, PersonLetterWithLicenceNumbersExtrasAndInvoice) {
  ASSERT_TRUE(reused);
  Run({"Delta OK"});
  std::vector<std::string> expected = Heading("Delta OK", "24-05-15");
  Append(expected, kAddressBlock);
  Append(expected, {T("Anmär"), "Nr.  ", "Namn..................", "Licensnr...", "S.I. Emit Ranking",
                    "Klass...", "Anmavg", "123 E"});
  Append(expected, {"0001", "Berg Anna", "900101-1234", "123456,654321,(  12)", "D21E *", "120.00", "12   "});
  Append(expected, {"0003", "Falk Cia", "100101-2222", "D14", " 60.00", "1   X"});
  Append(expected, {"Nyman Nils", "800101-1234", "H40", " 80.00", "     "});
  Append(expected, {"ev. raderad medlem O", "D50", "100.00", "     "});
  Append(expected, {T("* klassbeteckningen annan än enl. soft-listan"), SlutRule(),
                    "Redovisning: \"Testklubben OK\"", T("Anmärkning"), "Antal", "Avgift....", "Antal",
                    "Avgift....",
                    "1", "    2", "    300.00", "Elit..", "    1", "    120.00",
                    "2", "    1", "     40.00", "Ungdom", "    1", "     60.00",
                    T("Övriga"), "    2", "    180.00",
                    "Totalt", "    3", "    340.00", "Totalt", "    4", "    360.00",
                    "Startlista/utdrag", "     20.00", "Resultatlista/klubbutdrag", "35.00",
                    "Avgiften faktureras klubbadressen", "Att betala", "    755.00"});
  EXPECT_EQ(Texts(), expected);
  EXPECT_EQ(Jobs(), 1);

  // Columns (font N, 50 pixels): the licence layout is shifted by 8; the
  // amount to pay in the large font's columns (70 pixels).
  const struct {
    std::string text;
    int col, width;
  } columns[] = {{"0001", 1, 50},         {"Berg Anna", 7, 50},   {"900101-1234", 29, 50},
                 {"123456,654321,(  12)", 41, 50}, {"D21E *", 65, 50}, {"120.00", 78, 50},
                 {"12   ", 85, 50},       {T("Anmär"), 83, 50},  {"Att betala", 40, 70},
                 {"    755.00", 58, 70}};
  for (const auto& c : columns) EXPECT_EQ(X(c.text), c.col * c.width) << c.text;
  // A long label puts its amount one blank after itself.
  EXPECT_EQ(X("35.00"), (40 + 25 + 1) * 50);
  // Sum marks under the extras and the fees before the totals, and under
  // the amount to pay.
  EXPECT_EQ(SumMarks(), (std::set<std::pair<int, int>>{{250, 1600}, {2000, 3400}, {2800, 4760}}));
  EXPECT_EQ(doubles.Dlg().status[0], T("anmälan"));
  EXPECT_EQ(doubles.Dlg().status[1], "24-05-15 Delta OK");
}

// Relay teams decide the letter even beside an individual entry; its
// account takes the competition's team sums.
TEST_F(Letter, RelayLetter) {
  Run({"Gamma SK"});
  std::vector<std::string> expected = Heading("Gamma SK", "24-04-20");
  Append(expected, kAddressBlock);
  Append(expected, {T("Anmärkningar"), "Klass.........................", "Antal...", "Anmavg.",
                    "Stafettlag 1", "  1", " 300.00", "Stafettlag 2", "  1", " 300.00", "Reserv: Bo Ek",
                    SlutRule(), "Redovisning: \"Testklubben OK\"", "Antal", "Avgift....",
                    "Avg...", "    2", "    600.00", "Totalt", "    2", "    600.00",
                    "Startlista/utdrag", "     10.00", "Resultatlista/klubbutdrag", "20.00",
                    "Avgiften faktureras klubbadressen", "Att betala", "    630.00"});
  EXPECT_EQ(Texts(), expected);
  EXPECT_EQ(X("Stafettlag 1"), 6 * 50);
  EXPECT_EQ(X(" 300.00"), 50 * 50);
  EXPECT_EQ(SumMarks(), (std::set<std::pair<int, int>>{{2000, 3400}, {2800, 4760}}));
}

// Without extras the whole left half of the account is absent; the letter
// without licence numbers has its own columns; paid by plusgiro.
TEST_F(Letter, LetterWithoutExtrasOrLicence) {
  Run({"IK Beta"});
  const std::vector<std::string> texts = Texts();
  EXPECT_EQ(Slice(texts, T("Anmärkningar"), "======= SLUT " + std::string(83, '=')),
            (std::vector<std::string>{T("Anmärkningar"), "Nr.  ", "Namn......................",
                                      "S.I. Emit Ranking", "Klass...", "Anmavg.", "1 2 3 Eftanm",
                                      "0002", "Bo Ek", "    77,", "H21", " 90.00", "       ",
                                      "0003", "Cia Falk", "D14", " 50.00", "       "}));
  EXPECT_EQ(Slice(texts, "Redovisning: \"Testklubben OK\""),
            (std::vector<std::string>{"Redovisning: \"Testklubben OK\"", "Antal", "Avgift....",
                                      T("Övriga"), "    2", "    140.00", "Totalt", "    2", "    140.00",
                                      "Startlista/utdrag", "     10.00", "Resultatlista/klubbutdrag",
                                      "20.00", "Avgiften betalas till plusgiro \"12345-6\"", "Att betala",
                                      "    170.00"}));
  const struct {
    std::string text;
    int col;
  } columns[] = {{T("Anmärkningar"), 76}, {"Bo Ek", 7}, {"    77,", 33}, {"H21", 57}, {" 90.00", 70},
                 {"       ", 78}};
  for (const auto& c : columns) EXPECT_EQ(X(c.text), c.col * 50) << c.text;
  EXPECT_EQ(SumMarks(), (std::set<std::pair<int, int>>{{2000, 3400}, {2800, 4760}}));
}

// Each letter is a job of its own; the offered competitions are those of
// today or later with entries.
TEST_F(Letter, OneJobPerLetter) {
  Run({});
  EXPECT_EQ(offered, (std::vector<std::string>{"2024-03-05a ... X IK Beta", "2024-04-20 .... X Gamma SK",
                                               "2024-05-15 .... X Delta OK"}));
  EXPECT_EQ(Jobs(), 3);
  int begins = 0;
  for (const CanvasOp& op : canvas.Log().Of(CanvasOp::Begin)) {
    EXPECT_EQ(op.text, T("MedlVW64:anmälan"));
    begins += 1;
  }
  EXPECT_EQ(begins, 3);
  EXPECT_EQ(canvas.Log().Of(CanvasOp::Page).size(), 0u);  // each on its own first page
  EXPECT_EQ(doubles.Dlg().count, "    3");
  EXPECT_EQ(doubles.Dlg().total, "[    3]");
  EXPECT_TRUE(owner.isEnabled());
}

// Cancel during the first letter ends the run: no further letter starts.
TEST_F(Letter, CancelStopsTheLetters) {
  doubles.cancelAt = 2;
  Run({});
  EXPECT_EQ(Jobs(), 1);
  EXPECT_TRUE(canvas.Log().Has(CanvasOp::Discard));
  EXPECT_FALSE(PrRunning());
  EXPECT_TRUE(owner.isEnabled());
}

TEST_F(Letter, CancelledPickPrintsNothing) {
  ui.cancelDialog("TEPickForm");
  MyMsg.clear();
  PrintAnmBrev(&owner);
  ui.finish();
  EXPECT_EQ(Jobs(), 0);
  EXPECT_EQ(MyMsg.str(), "");
}

TEST(LetterPayment, GiroKindNumberOrInvoice) {
  struct Case {
    Tgirotyp kind;
    const char* pgiro;
    const char* bgiro;
    const char* text;
  } cases[] = {
      {Tgirotyp::plusgiro, "12345-6", "", "Avgiften betalas till plusgiro \"12345-6\""},
      {Tgirotyp::postgiro1, "12345-6", "999-1", "Avgiften betalas till postgiro \"12345-6\""},
      {Tgirotyp::bankgiro, "12345-6", "999-1", "Avgiften betalas till bankgiro \"999-1\""},
      // An empty number of the chosen kind still names the kind.
      {Tgirotyp::bankgiro1, "12345-6", "", "Avgiften betalas till bankgiro \"\""},
      {Tgirotyp::plusgiro, "Faktura", "", "Avgiften faktureras klubbadressen"},
      {Tgirotyp::bankgiro, "", "fakturas", "Avgiften faktureras klubbadressen"},
      {Tgirotyp::plusgiro, "  ", "", "Avgiften faktureras klubbadressen"},
  };
  for (const Case& c : cases) {
    AnmRec anm{};
    anm.postgiromode = c.kind;
    anm.pgiro = c.pgiro;
    anm.bgiro = c.bgiro;
    EXPECT_EQ(AnmBrevPaymentText(anm), c.text) << c.pgiro << "/" << c.bgiro;
  }
}

TEST(LetterCategory, FlagsOtherThanEliteAndYouthCountAsOthers) {
  for (const auto& [flag, cat] : std::vector<std::pair<int, int>>{{0, 3}, {1, 1}, {2, 2}, {3, 3}, {9, 3}}) {
    persanmRec e{};
    e.avgflag = static_cast<std::uint8_t>(flag);
    EXPECT_EQ(AnmBrevCategory(e), cat) << flag;
  }
}

}  // namespace

namespace {

// Every report over competitions says so when the season has none, and
// asks nothing.
class EmptySeason : public ReportTest {};

TEST_F(EmptySeason, CompetitionReportsSayThereIsNothing) {
  const struct {
    const char* name;
    void (*run)(QWidget*);
  } cases[] = {
      {"letters", PrintAnmBrev},
      {"invitations", [](QWidget* w) { PrintTvlLista(w, 0); }},
      {"entries", [](QWidget* w) { PrintTvlLista(w, 1); }},
      {"results", [](QWidget* w) { PrintTvlLista(w, 2); }},
      {"results exchange", PrintResultatbors},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MyMsg.clear();
    c.run(&owner);
    EXPECT_EQ(MyMsg.str(), T("Inga tävlingsinbjudningar inmatade!"));
    EXPECT_EQ(Jobs(), 0);
  }
}

}  // namespace
