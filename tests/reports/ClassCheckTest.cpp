// The class check: the message of each kind of personal number and class,
// the layout of a flagged member, the year read from the clock, and the
// empty member file.
#include "ReportFixture.h"

#include "clubdata/QXBuffers.h"
#include "clubdata/QXFilerM.h"
#include "reports/QxMedlLista.h"
#include "runtime/ETider.h"

namespace {

class ClassCheck : public ReportTest {};

TEST_F(ClassCheck, MessageByPersonalNumberAndClass) {
  // The year 2024 counted from 1900.
  struct Case {
    const char* persnr;
    const char* aktiv;
    const char* message;  // "" when the class fits
  } cases[] = {
      {"", "H21", "Födelseår saknas!!"},
      {"8", "H21", "Födelseår saknas!!"},
      {"A01010-1234", "H21", "Fel tecken i personnumret, endast numerer tillåtna"},
      {"8A0101-1234", "H21", "Fel tecken i personnumret, endast numerer tillåtna"},
      {"-50101-1234", "H21", "Fel tecken i personnumret, endast numerer tillåtna"},
      {"900101-1234", "H21", ""},   // 34
      {"890101-1234", "H21", "Fel ålder i klassbeteckningen"},  // 35
      {"000101-1234", "H21", ""},   // born 2000: 24
      {"000101-1234", "D24", "Fel ålder i klassbeteckningen"},
      {"100101-1234", "D14", ""},   // 14
      {"190101-1234", "D10", "Åldern mindre än sex år"},  // 5
      {"700101-1234", "H", "Fel klassbetecking! Ingen åldersgrupp angiven"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KlassKontrollMsg(124, c.persnr, c.aktiv), T(c.message)) << c.persnr << " " << c.aktiv;
}

TEST_F(ClassCheck, FlaggedMembersWithTheirMessageAndTheCount) {
  const std::int32_t ok = AddMember({.first = "Anna", .last = "Berg", .persnr = "900101-1234", .aktiv = "D21"});
  const std::int32_t old = AddMember({.first = "Bo", .last = "Ek", .persnr = "600101-1234", .aktiv = "H21"});
  const std::int32_t none = AddMember({.first = "Cia", .last = "Falk", .persnr = "", .aktiv = "D16"});
  pick->recs = {ok, old, none};
  PrintKlasskontroll(&owner);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "klasskontroll 2024", "Testklubben OK",
                         "Bo Ek", " H21", " 600101-1234", T("\"Fel ålder i klassbeteckningen\""),
                         "Cia Falk", " D16", " ", T("\"Födelseår saknas!!\""),
                         "Antal:   2 [  3]"}));
  // Name at column 1, class at 40 and the personal number at 50 (font N).
  EXPECT_EQ(Find("Bo Ek")->x, 50);
  EXPECT_EQ(Find(" H21")->x, 40 * 50);
  EXPECT_EQ(Find(" 600101-1234")->x, 50 * 50);
  EXPECT_EQ(Find(" H21")->y, Find("Bo Ek")->y);
  // The active members, no dialogs forced; the dialog shows the key.
  EXPECT_EQ(+pick->info.xfilter[1], 1);
  EXPECT_TRUE(pick->options.sorter && pick->options.filter);
  EXPECT_FALSE(pick->options.sforce || pick->options.fforce || pick->options.nrforce);
  EXPECT_EQ(doubles.Dlg().status[2], T("Födelseår saknas!!"));
}

// The date text may date from the program's start: the year is read after
// a refresh, so a check run after New Year counts the new year.
TEST_F(ClassCheck, TheYearComesFromTheClockNotAStaleDateText) {
  clock.Set(2023, 12, 31, 23, 59, 0);
  UpdateNowStr();
  clock.Set(2024, 1, 2, 9, 0, 0);
  // Born 2009: 15 in 2024, too old for D14; 14 in 2023 would fit.
  pick->recs = {AddMember({.first = "Dora", .last = "Gran", .persnr = "090101-1234", .aktiv = "D14"})};
  PrintKlasskontroll(&owner);
  const std::vector<std::string> texts = Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "klasskontroll 2024");
  EXPECT_EQ(texts.back(), "Antal:   1 [  1]");
}

TEST_F(ClassCheck, NoMembersSaysSoOnTheMessageLine) {
  PrintKlasskontroll(&owner);
  EXPECT_EQ(MyMsg.str(), T("Inga aktiva medlemmar inmatade!"));
  EXPECT_EQ(pick->made, 0);
  EXPECT_EQ(Jobs(), 0);
}

}  // namespace
