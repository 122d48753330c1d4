// Class designations: the age number, the class order key and the check of
// a member's class against the member's age.
#include <gtest/gtest.h>

#include <string>

#include "clubdata/QXFilerM.h"
#include "clubdata/QXMisc.h"

TEST(ClassRules, ClassAgeJoinsEveryDigitFromTheFirstDigitOn) {
  const std::pair<std::string, int> cases[] = {
      {"H21E", 21}, {"D16", 16}, {"H10", 10}, {"\xD6PPEN", 0}, {"H21-35", 2135},
      {"", 0}, {"H", 0}, {"5", 5}, {"17N", 17}, {"HD10", 10}, {"\xD6PPEN 5", 5},
      {"D 12 A3", 123},
      {"H21E1234567", 211234},  // only the first 8 characters count
  };
  for (const auto& [klass, age] : cases) EXPECT_EQ(ClassAge(klass), age) << klass;
}

TEST(ClassRules, ClassSortKey) {
  const std::pair<std::string, std::string> cases[] = {
      {"H21E", "00079EH2"},
      {"H21", "100790H2"},
      {"H10", "100900H1"},
      {"D21", "110790D2"},
      {"D10", "110900D1"},
      {"N12", "120880N1"},
      {"H21AL", "10079AKH"},  // AL and AK trade places
      {"H21AK", "10079ALH"},
      {"\xD6PPEN", "9\xD6PPEN\xD6P"},  // no digits: the E mark is dropped
      {"\xD6PPEN 5", "040950\xD6P"},
      {"D16\xD6", "11084\xD6" "D1"},  // Ö after the age is a letter (byte above '9')
      {"H21 K", "100790H2"},           // a blank after the age pads instead
      {"17N", "14083N17"},
      {"DIR", "3DIRDIR"},              // the key may be shorter than 8
      {"HDIR", "3HDIRHDI"},
      {"E", "9EE"},
      {"D21E", "01079ED2"},
      {"H21-35", "100790H2"},          // a hyphen after the age pads
      {"H100", "100000H1"},
      {"", "9zzzzzzz"},
  };
  for (const auto& [klass, key] : cases) EXPECT_EQ(ClassSortKey(klass), key) << klass;

  // The order the keys give: elite, then H, D, N and others, higher ages first.
  EXPECT_LT(ClassSortKey("H21E"), ClassSortKey("H21"));
  EXPECT_LT(ClassSortKey("H45"), ClassSortKey("H21"));
  EXPECT_LT(ClassSortKey("H10"), ClassSortKey("D21"));
  EXPECT_LT(ClassSortKey("D10"), ClassSortKey("N12"));
  EXPECT_LT(ClassSortKey("N12"), ClassSortKey("\xD6PPEN"));
}

namespace {
const std::string kDefault = "Default klass angiven";
const std::string kNoAge = "Fel klassbetecking! Ingen \xE5ldersgrupp angiven";
const std::string kTooYoung = "\xC5ldern mindre \xE4n sex \xE5r";
const std::string kWrongAge = "Fel \xE5lder i klassbeteckningen";
const std::string kFits;
}  // namespace

TEST(ClassRules, CheckClassAgeBands) {
  struct Case {
    std::string klass;
    int age;  // in the year 2024
    const std::string& msg;
  };
  const Case cases[] = {
      {"**", 30, kDefault},
      {"H21", 20, kWrongAge}, {"H21", 21, kFits}, {"H21", 34, kFits}, {"H21", 35, kWrongAge},
      {"H21E", 25, kFits},
      {"D16", 14, kWrongAge}, {"D16", 15, kFits}, {"D16", 16, kFits}, {"D16", 17, kWrongAge},
      {"H10", 9, kFits}, {"H10", 11, kWrongAge},
      {"H45", 44, kWrongAge}, {"H45", 45, kFits}, {"H45", 49, kFits}, {"H45", 50, kWrongAge},
      {"D90", 94, kFits},
      {"H95", 96, kFits},       // above 90 a class is open upwards
      {"H91", 97, kFits}, {"H91", 90, kWrongAge}, {"D90", 95, kWrongAge},
      {"H25", 25, kWrongAge},   // 22..34 name no band
      {"H3", 10, kWrongAge},
      {"N", 12, kNoAge},        // the N is dropped and no digits remain
      {"N12", 6, kFits}, {"N12", 17, kFits}, {"N12", 18, kWrongAge},
      {"17N", 15, kWrongAge}, {"17N", 16, kFits}, {"17N", 17, kFits}, {"17N", 60, kFits},
      {"H17N", 15, kWrongAge}, {"H17N", 16, kFits}, {"H17N", 80, kFits},
      {"H21", 5, kTooYoung}, {"N12", 5, kTooYoung}, {"17N", 0, kTooYoung},
      {"\xD6PPEN", 30, kNoAge}, {"H0", 30, kNoAge}, {"", 30, kNoAge},
  };
  for (const Case& c : cases) {
    // The year is counted from 1900 and the birth year has two digits.
    const int year = 124;
    const int birthYear = ((year - c.age) % 100 + 100) % 100;
    std::string msg = "unchanged";
    CheckClassAge(year, birthYear, c.klass, msg);
    EXPECT_EQ(msg, c.msg.empty() ? "unchanged" : c.msg) << c.klass << " age " << c.age;
  }
}

TEST(ClassRules, CheckClassAgeWithTwoDigitBirthYears) {
  struct Case {
    int year, birthYear;
    std::string klass;
    bool fits;
  };
  const Case cases[] = {
      {124, 5, "H20", true},   // born 2005: 19 in 2024, not 119
      {124, 0, "H21", true},   // born 2000: the year "00" is valid
      {124, 99, "H25", false},
      {124, 99, "H21", true},  // born 1999
      {24, 99, "H21", true},   // a two-digit year wraps as well
      {118, 2, "H16", true},   // 2018, born 2002
  };
  for (const Case& c : cases) {
    std::string msg;
    CheckClassAge(c.year, c.birthYear, c.klass, msg);
    EXPECT_EQ(msg.empty(), c.fits) << c.year << "/" << c.birthYear << " " << c.klass << ": " << msg;
  }
}
