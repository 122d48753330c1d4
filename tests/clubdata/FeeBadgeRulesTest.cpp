// Entry fees from the class and the late-entry rule, and badge levels from
// the result.
#include <gtest/gtest.h>

#include <string>

#include "clubdata/QXBuffers.h"
#include "clubdata/QXMisc.h"

namespace {

AnmRec& Competition(std::string_view efaktor) {
  static AnmRec anm;
  static InfoRec info;
  InitInfoRec(info);
  InitAnmRec(anm, info, "2024");
  anm.avge = 120;
  anm.avgu = 35;
  anm.avgo = 80;
  anm.efaktor = efaktor;
  return anm;
}

// A badge table, the class, the runner's and the winner's times in seconds,
// and the badge code expected when the runner's old code ("xx") is no badge.
struct BadgeCase {
  int table;
  std::string klass;
  int t, w;
  std::string badge;
};

template <std::size_t N>
void ExpectBadges(const BadgeCase (&cases)[N]) {
  for (const BadgeCase& c : cases)
    EXPECT_EQ(BadgeLevel(static_cast<std::int16_t>(c.table), "xx", c.t, c.w, c.klass), c.badge)
        << "table " << c.table << " " << c.klass << " t " << c.t << " w " << c.w;
}

}  // namespace

TEST(EntryFee, ClassesAndCategories) {
  struct Case {
    char late;
    std::string klass, alt;
    double fee;
    int cat;
  };
  const Case cases[] = {
      {' ', "H21E", "", 120, 1}, {'E', "H21E", "", 180, 1}, {'e', "D21E", "", 180, 1},
      {' ', "H21", "", 80, 3},   {'E', "H21", "", 120, 3},
      {' ', "H16", "", 35, 2},   {'E', "H16", "", 52.5, 2},
      {' ', "H17", "", 80, 3},   {'E', "H10", "", 52.5, 2},  // H10 gets the late rule
      // Youth and beginner classes never pay a late fee.
      {'E', "U3", "", 35, 2}, {'E', "DU10", "", 35, 2}, {'E', "INSKOL", "", 35, 2},
      {'E', "HU", "", 35, 2},
      // Open classes are charged like the alternative class.
      {'E', "\xD6PPEN 5", "H12", 52.5, 2},
      {'E', "\xD6PPEN 5", "\xD6PPEN", 120, 3},  // an open alternative reads as a blank
      {' ', "\xD6PPEN 5", "", 80, 3},
      {' ', "\xD6PPEN 5", "H21E", 120, 1},
      {' ', "OPEN", "D10", 35, 2},
      {'E', "\xD6PPEN", "U2", 35, 2},
      {' ', "h21e", "", 80, 3},  // case-sensitive: not elite
      {' ', "\xF6ppen", "", 80, 3},  // a lower-case ö is no open class
      {' ', "", "", 80, 3},
  };
  const AnmRec& anm = Competition("*1.5");
  for (const Case& c : cases) {
    std::uint8_t cat = 99;
    EXPECT_DOUBLE_EQ(CalcEntryFee(anm, c.late, c.klass, c.alt, cat), c.fee)
        << c.klass << " alt " << c.alt << " late '" << c.late << "'";
    EXPECT_EQ(cat, c.cat) << c.klass << " alt " << c.alt;
  }
}

TEST(EntryFee, LateEntryRule) {
  const std::pair<std::string, double> cases[] = {
      {"*1.5", 180}, {"*1,5", 180},  // a decimal comma reads like a point
      {"*", 240},    {"*12", 240},   {"*0", 240},  {"*1.x", 240},  // factor out of range or unreadable: 2.0
      {"*9.9", 1188}, {"* 3", 360},
      {"25", 145},   {" 25 ", 145},  {"0.5", 120.5}, {"999", 1119},
      {"1500", 120}, {"-25", 120},   {"", 120},    {"2x", 120},  // no supplement
  };
  for (const auto& [efaktor, fee] : cases) {
    const AnmRec& anm = Competition(efaktor);
    std::uint8_t cat = 0;
    EXPECT_DOUBLE_EQ(CalcEntryFee(anm, 'E', "H21E", "", cat), fee) << "'" << efaktor << "'";
    EXPECT_DOUBLE_EQ(CalcEntryFee(anm, ' ', "H21E", "", cat), 120) << "'" << efaktor << "'";
  }
}

TEST(EntryFee, ReadsTheCurrentCompetition) {
  Buf::AnmRec = Competition("*2");
  Buf::AnmRec.avgo = 95;
  std::uint8_t cat = 0;
  EXPECT_DOUBLE_EQ(CalcEntryFee('E', "H35", "", cat), 190);
  EXPECT_EQ(cat, 3);
}

TEST(BadgeLevel, AdultTables) {
  const BadgeCase cases[] = {
      // The winner's time is rounded up to a minute first, then each limit.
      {12, "H21", 4080, 3601, " G"}, {12, "H21", 4081, 3601, " S"},
      {12, "H21", 5160, 3601, " S"}, {12, "H21", 5161, 3601, " B"},
      {12, "H21", 5520, 3601, " B"}, {12, "H21", 5521, 3601, "  "},
      {21, "D35", 3600, 3600, " G"},
      {12, "H21B", 3600, 3600, " S"}, {12, "H21M", 5400, 3600, " B"},
      {12, "H21C", 3600, 3600, " B"}, {12, "H21BC", 4680, 3600, " B"},
      {13, "H21", 3600, 3600, " S"}, {22, "D45M", 3600, 3600, " S"}, {13, "H21C", 4681, 3600, "  "},
      {14, "H21", 4320, 3600, " B"}, {14, "H21", 5040, 3600, "  "}, {23, "H21E", 4680, 3600, " B"},
      {11, "H21", 4320, 3600, " G"}, {11, "H21", 5000, 3600, " S"}, {11, "H21", 5400, 3600, " B"},
      {11, "H21", 5401, 3600, "  "}, {11, "H21A", 3600, 3600, "  "},
      {11, "H21 L\xC4TT", 3600, 3600, "  "}, {11, "H21L", 3600, 3600, " G"},
      {99, "H21", 3600, 3600, "  "},
      // Limits in 64 bits: w x 110 lies far beyond 32 bits.
      {12, "H21", 2000000000, 2000000000, " G"},
      // A winner under a minute: w 61 -> 120, every limit rounds up to 180.
      {12, "H21", 180, 61, " G"}, {12, "H21", 181, 61, "  "},
      // No gold in tables 13 and 22, even within 110 %.
      {22, "H40", 3960, 3600, " S"}, {13, "H21B", 4320, 3600, " S"}, {13, "H21B", 4321, 3600, " B"},
      // Letters are case-sensitive: "b" is no B class.
      {12, "h21b", 3960, 3600, " G"},
  };
  ExpectBadges(cases);
}

TEST(BadgeLevel, YouthTables) {
  const BadgeCase cases[] = {
      {12, "H14B", 36000, 3600, "uJ"}, {13, "D12L", 99999, 60, "uJ"}, {12, "U1", 9999, 60, "uJ"},
      {12, "INSKOL", 9999, 60, "uJ"},  {12, "D16L", 99999, 60, "uB"}, {21, "H16B", 60, 60, "uB"},
      {12, "H12", 4500, 3600, "uS"},   {12, "H12", 3960, 3600, "uG"}, {12, "H12", 7201, 3600, "  "},
      {12, "H10", 900, 600, "uB"},     {12, "H10", 1000, 600, "uJ"}, {12, "H10", 1201, 600, "  "},
      {12, "H14", 3960, 3600, "uE"},   {12, "H14", 4320, 3600, "uG"}, {14, "D14", 6300, 3600, "uB"},
      {12, "D16", 3600, 3600, "uM"},   {13, "D16", 4320, 3600, "uE"}, {12, "H16", 6301, 3600, "uJ"},
      {11, "H16", 4680, 3600, "uM"},   {11, "H16", 5400, 3600, "uE"}, {11, "H16", 6300, 3600, "uG"},
      {11, "H16", 7200, 3600, "uS"},   {11, "H16", 7201, 3600, "  "},
      {11, "H14B", 3600, 3600, "  "},  {11, "H12L", 3600, 3600, "  "}, {11, "HU", 60, 60, "  "},
      // w 59 -> 60: every youth limit of H16 rounds up to 120.
      {12, "H16", 120, 59, "uM"},      {12, "H16", 121, 59, "  "},
      {11, "H10", 780, 600, "uM"},     {11, "H12", 3600, 3600, "uM"},   {11, "U3", 60, 60, "  "},
      {12, "D10", 901, 600, "uJ"},     {14, "H16", 7200, 3600, "uJ"},  {21, "D14L", 9999, 60, "uJ"},
  };
  ExpectBadges(cases);
}

TEST(BadgeLevel, ClassesWithoutBadgesAndKeptCodes) {
  struct Case {
    int table;
    std::string old, klass;
    int t, w;
    std::string badge;
  };
  const Case cases[] = {
      {12, "uG", "N3", 60, 60, "  "},      {12, "uG", "HD10", 60, 60, "  "},
      {12, " G", "H21P", 60, 60, "  "},    {12, " G", "OPEN", 60, 60, "  "},
      {12, " G", "D08", 60, 60, "  "},
      {12, " S", "\xD6PPEN", 60, 60, " S"},  // an open class keeps its code
      {0, "uG", "H16", 60, 60, "uG"},        // no badge table: kept
      {12, " B", "H21", 0, 60, " B"},        // no time: kept
      {12, " B", "H21", 60, 0, " B"},
      {12, " B", "H21", -5, 60, " B"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BadgeLevel(static_cast<std::int16_t>(c.table), c.old, c.t, c.w, c.klass), c.badge)
        << "table " << c.table << " " << c.klass;

  Buf::AnmRec.mtabell = 14;
  EXPECT_EQ(BadgeLevel("  ", 4320, 3600, "H21"), " B");  // the current competition's table
}
