// The strict reader of typed numbers.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "runtime/StrictNumber.h"

// Leading zeros don't make a number octal: 0012 is 12. Blanks may surround the number and one sign
// may precede the digits; a wrong character refuses the whole text.
TEST(StrictNumber, WholeNumbers) {
  struct Case {
    const char* text;
    bool valid;
    std::int64_t value;
  } cases[] = {
      {"0012", true, 12},  {" 42 ", true, 42},   {"-7", true, -7},       {"+7", true, 7},
      {"", false, 0},      {" ", false, 0},      {"-", false, 0},        {"12a", false, 0},
      {"1.5", false, 0},   {"1 2", false, 0},    {"0x10", false, 0},     {"1e3", false, 0},
      {"--1", false, 0},   {"9223372036854775807", true, std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", false, 0},
  };
  for (const Case& c : cases) {
    const auto v = ReadWholeNumber(c.text);
    EXPECT_EQ(v.has_value(), c.valid) << c.text;
    // EXPECT_EQ doesn't stop the test, so both flags are checked before the optional is read.
    if (v && c.valid) {
      EXPECT_EQ(*v, c.value) << c.text;
    }
  }
  EXPECT_EQ(ReadInt32("2147483647").value_or(0), 2147483647);
  // This value and the next fit in 64 bits; they are refused because they lie one past the ends of
  // the 32-bit range.
  EXPECT_FALSE(ReadInt32("2147483648"));
  EXPECT_FALSE(ReadInt32("-2147483649"));
}

// Digits may be missing on one side of the point but not on both. Forms that strtod takes, such as
// nan, inf, 1e3 and 0x1p3, are refused.
TEST(StrictNumber, DecimalsTakeOnlyThePointWhateverTheLocale) {
  // The application sets the C library's locale from the environment; a
  // decimal comma there must change nothing.
  std::setlocale(LC_NUMERIC, "sv_SE.UTF-8");
  struct Case {
    const char* text;
    bool valid;
    double value;
  } cases[] = {
      {"12.5", true, 12.5}, {"12", true, 12},   {"-.5", true, -0.5}, {"3.", true, 3},
      {" 1.25 ", true, 1.25},
      {"12,5", false, 0},   {".", false, 0},    {"", false, 0},      {"1.2.3", false, 0},
      {"nan", false, 0},    {"inf", false, 0},  {"1e3", false, 0},   {"0x1p3", false, 0},
      {"12a", false, 0},
  };
  for (const Case& c : cases) {
    const auto v = ReadDecimalNumber(c.text);
    EXPECT_EQ(v.has_value(), c.valid) << c.text;
    if (v && c.valid) {
      EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
  }
  // The C locale belongs to the whole process, so it must not stay Swedish for later tests.
  std::setlocale(LC_NUMERIC, "C");
}

TEST(StrictNumber, ScaledDecimalsRoundTheTypedDigitsHalfToEven) {
  struct Case {
    const char* text;
    int decimals;
    bool valid;
    std::int64_t value;
  } cases[] = {
      {"12.5", 2, true, 1250},    {"12", 2, true, 1200},      {"3.", 2, true, 300},
      {".5", 2, true, 50},        {" -2.5 ", 2, true, -250},  {"+0.07", 2, true, 7},
      // Exact halves go to the even neighbour, whatever a binary double
      // would make of the text.
      {"0.125", 2, true, 12},     {"0.135", 2, true, 14},     {"1.015", 2, true, 102},
      {"0.545", 2, true, 54},     {"1.225", 2, true, 122},    {"-1.015", 2, true, -102},
      {"0.1251", 2, true, 13},    {"0.12500", 2, true, 12},   {"0.1249999", 2, true, 12},
      {"2.5", 0, true, 2},        {"3.5", 0, true, 4},
      {"92233720368547758.07", 2, true, std::numeric_limits<std::int64_t>::max()},
      {"-92233720368547758.08", 2, true, std::numeric_limits<std::int64_t>::min()},
      {"92233720368547758.08", 2, false, 0},
      {"99999999999999999999", 2, false, 0},
      {"12,5", 2, false, 0},      {".", 2, false, 0},         {"", 2, false, 0},
      {"-", 2, false, 0},         {"1.2.3", 2, false, 0},     {"nan", 2, false, 0},
      {"1e3", 2, false, 0},       {"12a", 2, false, 0},       {"1 2", 2, false, 0},
  };
  for (const Case& c : cases) {
    const auto v = ReadScaledDecimal(c.text, c.decimals);
    EXPECT_EQ(v.has_value(), c.valid) << c.text;
    if (v && c.valid) {
      EXPECT_EQ(*v, c.value) << c.text;
    }
  }
}
