#include "platform/host/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace finovar {
namespace {

TEST(NumberText, SingleShortestFormWithLeadingBlank) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {1.0f, " 1"},
      {-1.0f, "-1"},
      {12.5f, " 12.5"},
      {0.1f, " .1"},  // no zero before the point
      {-0.5f, "-.5"},
      {0.05f, " .05"},
      {1234.56f, " 1234.56"},  // the single's shortest form, not its binary expansion
      {123456.78f, " 123456.78"},
      {16777216.0f, " 16777216"},
      {1e10f, " 10000000000"},
      {1e19f, " 10000000000000000000"},  // 20 digits: still without exponent
      {1e20f, " 1E+20"},
      {-2.5e21f, "-2.5E+21"},
      {1e-19f, " .0000000000000000001"},
      {1.5e-19f, " 1.5E-19"},
      {3.4028235e38f, " 3.4028235E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1E-45"},
  };
  for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.text;
}

TEST(NumberText, DoubleShortestForm) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.1, " .1"},
      {1.0 / 3.0, " .3333333333333333"},
      {12.34, " 12.34"},
      {-1234.5, "-1234.5"},
      {100.0, " 100"},
      {12345678901234567890.0, " 12345678901234567000"},
      {-1234567890123456789.0, "-1234567890123456800"},
      {-12345678901234567890.0, "-1.2345678901234567E+19"},  // 21 characters with the sign
      {1e100, " 1E+100"},
      {-1e-300, "-1E-300"},
      {std::numeric_limits<double>::infinity(), " INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
      {std::nan(""), " NAN"},
  };
  for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.text;
}

TEST(NumberText, TextValueReadsTheNumberAtTheStart) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"0042", 42},
      {"12abc", 12},
      {"abc", 0},
      {" -3.5", -3.5},
      {".", 0},
      {"", 0},
      {"   ", 0},
      {"  +7", 7},
      {"-.5", -0.5},
      {"1.2.3", 1.2},
      {"  12.50  ", 12.5},
      {"1e5", 1},
      {"- 5", 0},
      {"1 2", 1},
      {"-", 0},
      {"5.", 5},
      {"\t5", 0},
      {"  0.00", 0},
      {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(textValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, TextValueOutOfRangeAndSingle) {
  EXPECT_EQ(textValue(std::string(400, '9')), std::numeric_limits<double>::infinity());
  EXPECT_EQ(textValue("-" + std::string(400, '9')), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(textValue("." + std::string(400, '0') + "1"), 0.0);
  EXPECT_EQ(textValueSingle("1" + std::string(39, '0')), std::numeric_limits<float>::infinity());
  // Read straight into the single: the nearest single, not a double rounded twice.
  EXPECT_EQ(textValueSingle("0.1"), 0.1f);
  EXPECT_EQ(textValueSingle(" 16777217"), 16777216.0f);
  // What numberText writes reads back as the same value.
  for (double v : {0.1, -0.5, 12.34, 1.0 / 3.0, 123456789.125, 1e-19})
    EXPECT_EQ(textValue(numberText(v)), v) << numberText(v);
  for (float v : {0.1f, -0.5f, 1234.56f, 99999.99f})
    EXPECT_EQ(textValueSingle(numberText(v)), v) << numberText(v);
}

}  // namespace
}  // namespace finovar
