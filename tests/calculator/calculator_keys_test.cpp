// The calculator as key sequences and what its display shows afterwards.
#include <gtest/gtest.h>

#include <string>

#include "calculator/calculator.h"

namespace finovar::calculator {
namespace {

// Keys as typed; "^" stands for the arrow up, "_" for the arrow down,
// "\r" for Enter and "\x1b" for ESC.
bool type(Calculator& c, const std::string& keys) {
  for (char ch : keys) {
    const Key key = ch == '^'   ? keys::Up
                    : ch == '_' ? keys::Down
                                : Key::character(static_cast<std::uint8_t>(ch));
    if (!pressKey(c, key)) return false;
  }
  return true;
}

std::string trimmed(const std::string& s) { return s.substr(s.find_first_not_of(' ')); }

struct Case {
  const char* keys;
  const char* shown;
  Look look = Look::Number;
};

class Keys : public ::testing::TestWithParam<Case> {};

TEST_P(Keys, ShowInTheDisplay) {
  Calculator c;
  popUp(c);
  ASSERT_TRUE(type(c, GetParam().keys));
  EXPECT_EQ(c.shown.size(), 13u);
  if (GetParam().look != Look::Error) {
    EXPECT_EQ(trimmed(c.shown), GetParam().shown);
  }
  EXPECT_EQ(c.look, GetParam().look);
}

INSTANTIATE_TEST_SUITE_P(
    Calculations, Keys,
    ::testing::Values(
        // A whole-number divisor keeps the decimals; one typed with a point gives a whole quotient.
        Case{"7/2=", "3.50"}, Case{"7/2.0=", "3.00"}, Case{"7\\2=", "3.50"}, Case{"1.5*1.5=", "2.25"},
        Case{"0.5*3=", "1.50"}, Case{"1.234", "1.23"}, Case{"2+3=*4=", "20.00"}, Case{"2+3*4=", "20.00"},
        Case{"2+3\r", "5.00"}, Case{"10-12.5=", "-2.50"}, Case{"1,5*2=", "3.00"}, Case{"5", "5.00"},
        Case{".05", "0.05"}, Case{"0.5N", "-0.50"}, Case{"5N3", "-53.00"}, Case{"000", "0.00"},
        Case{"007", "7.00"},
        // Digits beyond 9 999 999.99 are ignored.
        Case{"12345678", "1234567.00"}, Case{"9999999.99", "9999999.99"}, Case{"9999999.999", "9999999.99"},
        // M lights the mark, R recalls, the arrows exchange value and memory.
        Case{"5M2^", "5.00"}, Case{"5MCR", "5.00"}, Case{"4*2.5M=", "10.00"},
        // A recalled number with hundredths is no whole number: 4 * 2.50.
        Case{"2.5MC4*R=", "10.00"},
        // A new number after M starts without the point of the one before.
        Case{"1.5M2", "2.00"}, Case{"1.5M.5", "0.50"},
        // C and E clear the display only; the value stays for the next operator.
        Case{"12C", "0.00"}, Case{"12C+3=", "15.00"}, Case{"12E", "0.00"},
        // A clears everything, the pending operation too.
        Case{"2*A5=", "5.00"},
        // The hexadecimal view, and the value back at the next key.
        Case{"255.99H", "00FF", Look::Hex}, Case{"1NH", "FFFFFFFF", Look::Hex},
        Case{"65536H", "00010000", Look::Hex}, Case{"65535H", "FFFF", Look::Hex}, Case{"255H+1=", "256.00"},
        Case{"12H", "000C", Look::Hex}, Case{"12HH", "000C", Look::Hex}, Case{"12H5", "125.00"},
        // Overflow and division by zero.
        Case{"5/0=", "", Look::Error}, Case{"9999999*300=", "", Look::Error},
        Case{"9999999.99*9999999.99=", "", Look::Error}, Case{"9999999+9999999=", "19999998.00"},
        Case{"9999999+9999999=+9999999=", "", Look::Error}, Case{"5N-9999999=*3=", "", Look::Error},
        // The product is exact where the result fits: 1000.50 * 1000.50.
        Case{"1000.5*1000.5=", "1001000.25"}, Case{"0.07/0.5=", "0.00"}));

TEST(CalculatorKeys, LowerCaseLettersCountAsCapitals) {
  Calculator c;
  ASSERT_TRUE(type(c, "5m"));
  EXPECT_EQ(c.memory, 500);
  ASSERT_TRUE(type(c, "a"));
  EXPECT_EQ(c.memory, 0);
  EXPECT_EQ(c.shown, "         0.00");
}

TEST(CalculatorKeys, MemoryAddsAndOverflowsIntoTheError) {
  Calculator c;
  ASSERT_TRUE(type(c, "5M2^"));
  EXPECT_EQ(c.value, 500);
  EXPECT_EQ(c.memory, 200);
  ASSERT_TRUE(type(c, "A9999999+9999999=M"));
  EXPECT_EQ(c.memory, 1999999800);
  EXPECT_EQ(c.look, Look::Number);
  ASSERT_TRUE(type(c, "M"));
  EXPECT_EQ(c.look, Look::Error) << "the memory beyond the 32-bit range";
  EXPECT_EQ(c.memory, 1999999800) << "kept as it was";
}

TEST(CalculatorKeys, AnErrorIsLeftWithEscOrClearedWithAnyOtherKey) {
  Calculator c;
  ASSERT_TRUE(type(c, "3M5/0="));
  ASSERT_EQ(c.look, Look::Error);
  EXPECT_FALSE(pressKey(c, keys::Esc)) << "ESC pops down";
  EXPECT_EQ(c.memory, 300) << "nothing is cleared on the way out";

  popUp(c);
  EXPECT_EQ(c.look, Look::Number);
  ASSERT_TRUE(type(c, "="));
  ASSERT_EQ(c.look, Look::Error) << "the division is still pending";
  ASSERT_TRUE(type(c, "7")) << "any other key clears everything";
  EXPECT_EQ(c.look, Look::Number);
  EXPECT_EQ(c.shown, "         0.00");
  EXPECT_EQ(c.display, "         0.00");
  EXPECT_EQ(c.memory, 0);
  EXPECT_EQ(c.value, 0) << "the key itself is not taken";
  ASSERT_TRUE(type(c, "4="));
  EXPECT_EQ(c.shown, "         4.00") << "no operation is left pending";
}

TEST(CalculatorKeys, StateIsKeptFromOnePopUpToTheNext) {
  Calculator c;
  popUp(c);
  EXPECT_EQ(c.shown, "         0.00");
  ASSERT_TRUE(type(c, "2+"));
  EXPECT_FALSE(type(c, "\x1b"));
  popUp(c);
  EXPECT_EQ(c.shown, "         2.00") << "the kept display text";
  ASSERT_TRUE(type(c, "3="));
  EXPECT_EQ(c.shown, "         5.00") << "the pending operation survives";
  ASSERT_TRUE(type(c, "H"));
  EXPECT_FALSE(type(c, "\x1b"));
  popUp(c);
  EXPECT_EQ(c.shown, "         5.00") << "the hexadecimal view is not kept";
  ASSERT_TRUE(type(c, "C"));
  EXPECT_FALSE(type(c, "\x1b"));
  popUp(c);
  EXPECT_EQ(c.shown, "         5.00") << "C clears the display, not the display text";
}

TEST(CalculatorKeys, KeysWithoutAMeaningDoNothing) {
  Calculator c;
  ASSERT_TRUE(type(c, "12.5"));
  const Calculator before = c;
  ASSERT_TRUE(type(c, "XQ %&"));
  EXPECT_TRUE(pressKey(c, keys::F1));
  EXPECT_TRUE(pressKey(c, keys::AltC));
  EXPECT_EQ(c.shown, before.shown);
  EXPECT_EQ(c.value, before.value);
  EXPECT_EQ(c.decimals, before.decimals);
}

TEST(CalculatorText, AmountsAndHexadecimal) {
  EXPECT_EQ(amountText(5), "0.05");
  EXPECT_EQ(amountText(50), "0.50");
  EXPECT_EQ(amountText(0), "0.00");
  EXPECT_EQ(amountText(-5), "-0.05");
  EXPECT_EQ(amountText(-2147483647 - 1), "-21474836.48");
  EXPECT_EQ(displayText(amountText(-2147483647 - 1)), " -21474836.48");
  EXPECT_EQ(hexText(-99), "0000") << "the whole part of -0.99 is 0";
  EXPECT_EQ(hexText(-100), "FFFFFFFF");
}

}  // namespace
}  // namespace finovar::calculator
