// Fresh records: every byte that the defaults do not name must be zero, so
// each case builds the expected record from zero and compares whole images.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXMisc.h"
#include "runtime/ETider.h"
#include "support/FakeClock.h"

namespace {

template <typename Rec>
void ZeroFill(Rec& r) { std::memset(static_cast<void*>(&r), 0x00, sizeof r); }

template <typename Rec>
void Garbage(Rec& r) { std::memset(static_cast<void*>(&r), 0xA5, sizeof r); }

template <typename Rec>
bool SameBytes(const Rec& a, const Rec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The same record image with "text" stored as the length byte and bytes.
template <std::size_t N>
void Put(ShortStr<N>& s, std::string_view text) { s.assign(text); }

}  // namespace

TEST(RecordDefaults, FreshClub) {
  static InfoRec r, expected;
  Garbage(r);
  InitInfoRec(r);

  ZeroFill(expected);
  expected.datafileversion = 899;
  Put(expected.Category[5].Name, "ZZ");
  expected.avge = 120.0;
  expected.avgu = 35.0;
  expected.avgo = 80.0;
  expected.slistavg = 10.0;
  expected.rlistavg = 20.0;
  expected.postgiromode = Tgirotyp::plusgiro;
  for (int i = 1; i <= 10; ++i) expected.SortOrdn[i] = static_cast<std::int8_t>(i);
  expected.anmval = 1;
  expected.mtabell = 12;
  for (int i = 0; i <= 30; ++i) expected.anmFormData1[i] = static_cast<std::int8_t>(i);
  for (int i = 0; i <= 10; ++i) expected.anmFormData2[i] = static_cast<std::int8_t>(i);
  EXPECT_TRUE(SameBytes(r, expected));
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(r.Category[k].Name.empty()) << k;
}

TEST(RecordDefaults, FreshClubBufferMakesNoClubCurrent) {
  CurrentClub = 3;
  InfoRecLive = true;
  InitInfoRec();
  EXPECT_EQ(CurrentClub, 0);
  EXPECT_EQ(InfoPos.RecNo, 0);
  EXPECT_FALSE(InfoRecLive);
  EXPECT_EQ(+Buf::InfoRec.datafileversion, 899);
}

TEST(RecordDefaults, FreshMember) {
  static MedlRec r, expected;
  Garbage(r);
  InitMedlRec(r);
  ZeroFill(expected);
  Put(expected.Lnr, "9999");
  Put(expected.avgkod, "ZZ");
  EXPECT_TRUE(SameBytes(r, expected));

  MedlPos.RecNo = 17;
  InitMedlRec();
  EXPECT_EQ(MedlPos.RecNo, 0);
  EXPECT_EQ(Buf::MedlRec.Lnr, "9999");
}

TEST(RecordDefaults, FreshCompetitionTakesTheClubsSettings) {
  static InfoRec info;
  InitInfoRec(info);
  info.avge = 150;
  info.avgu = 40;
  info.avgo = 90;
  info.licens = 1;
  info.mtabell = 22;
  info.slistavg = 12.5;
  info.rlistavg = 25;

  static AnmRec r, expected;
  Garbage(r);
  InitAnmRec(r, info, "2018");

  ZeroFill(expected);
  Put(expected.efaktor, "*1.5");
  expected.avge = 150;
  expected.avgu = 40;
  expected.avgo = 90;
  expected.licens = 1;
  expected.mtabell = 22;
  expected.startlista = 12.5;
  expected.resultatlista = 25;
  Put(expected.Dag, "S\xF6ndag ");  // the Sunday name cut to 7: ends in a blank
  Put(expected.tDatum, "18-00-00");
  Put(expected.aDatum, "M\xE5ndag  2018-00-00");
  Put(expected.eDatum, "Onsdag  2018-00-00");
  Put(expected.iDatum, "Fredag  2018-00-00");
  EXPECT_TRUE(SameBytes(r, expected));
  EXPECT_EQ(r.aDatum.size(), 18u);
}

TEST(RecordDefaults, FreshCompetitionBufferResetsTeamsAndPositions) {
  Buf::LagRec.L[3].count = 2;
  Buf::LagRec.L[3].text = "Lag 1";
  AnmPos.RecNo = 9;
  FakeClock clock(2018, 3, 5);
  UpdateNowStr();  // the year comes from the date text of the last refresh
  InitAnmRec();
  EXPECT_EQ(AnmPos.RecNo, 0);
  static LagRec zero;
  ZeroFill(zero);
  EXPECT_TRUE(SameBytes(Buf::LagRec, zero));
  EXPECT_EQ(Buf::AnmRec.efaktor, "*1.5");
  EXPECT_EQ(Buf::AnmRec.tDatum, "18-00-00");
  EXPECT_EQ(Buf::AnmRec.iDatum, "Fredag  2018-00-00");
}

TEST(RecordDefaults, SplitDayDate) {
  struct Case {
    std::string text;
    bool shortYear;
    std::string day, date;
  };
  const Case cases[] = {
      {"M\xE5ndag  2018-03-05", false, "M\xE5ndag", "2018-03-05"},
      {"M\xE5ndag  2018-03-05", true, "M\xE5ndag", "18-03-05"},
      {"Torsdag 2018-03-08", false, "Torsdag", "2018-03-08"},
      {"2018-03-05", false, "", "2018-03-05"},  // no blank: no day
      {"2018-03-05", true, "", "18-03-05"},
      {"", false, "", ""},
      {"", true, "", ""},  // short texts from old files never reach past the end
      {"X", true, "", ""},
      {"Fredag", false, "", "Fredag"},
      {"Fredag  ", false, "Fredag", " "},  // blanks are skipped up to the last one
      {"L\xF6rdagen 2018-03-10xyz", false, "L\xF6rdage", "2018-03-10"},  // both cut
  };
  for (const Case& c : cases) {
    Strng7 day;
    Strng10 date;
    day = "old";
    date = "old";
    SplitDayDate(c.shortYear, c.text, day, date);
    EXPECT_EQ(day.str(), c.day) << c.text << " short " << c.shortYear;
    EXPECT_EQ(date.str(), c.date) << c.text << " short " << c.shortYear;
  }
}
