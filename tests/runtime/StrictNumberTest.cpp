// The strict reader of typed numbers.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "runtime/StrictNumber.h"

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
    if (v && c.valid) {
      EXPECT_EQ(*v, c.value) << c.text;
    }
  }
  EXPECT_EQ(ReadInt32("2147483647").value_or(0), 2147483647);
  EXPECT_FALSE(ReadInt32("2147483648"));
  EXPECT_FALSE(ReadInt32("-2147483649"));
}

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
  std::setlocale(LC_NUMERIC, "C");
}
