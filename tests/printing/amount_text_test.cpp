#include "printing/amount_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace finovar {
namespace {

struct SingleCase {
  float value;
  const char* text;
};

TEST(AmountText, SixPlacesTwoDecimalsRoundedLikeTheTypedDigits) {
  const SingleCase cases[] = {
      {100000.0f, "100000.00"},  // fills the field, no leading blank
      {0.1f, "     0.10"},
      {0.05f, "     0.05"},
      {12.5f, "    12.50"},
      {99999.99f, " 99999.99"},
      {2.675f, "     2.68"},   // the single is 2.67499995..., its digits are 2.675
      {0.125f, "     0.13"},   // halves away from zero
      {0.004f, "     0.00"},
      {9.995f, "    10.00"},   // the carry reaches the integer places
      {-12.5f, "   -12.50"},
      {-0.001f, "     0.00"},  // no "-0.00"
      {0.0f, "     0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(amountText(c.value), c.text) << c.value;
}

TEST(AmountText, ARunningSumInSinglePrecisionPrintsItsCents) {
  float total = 0;
  for (int i = 0; i < 10; ++i) total += 0.1f;  // 1.0000001
  EXPECT_EQ(amountText(total), "     1.00");
  EXPECT_EQ(amountText(0.1 + 0.2), "     0.30");
}

// A total is the sum of the amounts as shown, in whole cents: the same
// rounding as the formats, singles by their own digits (2.675f shows 2.68).
TEST(AmountText, AShownSumAddsTheShownCents) {
  struct Case {
    float value;
    std::optional<long long> cents;
  } cases[] = {
      {2.675f, 268}, {0.1f, 10}, {-12.5f, -1250}, {-0.001f, 0}, {100000.0f, 10000000}, {9.995f, 1000},
      {std::numeric_limits<float>::quiet_NaN(), std::nullopt}, {std::numeric_limits<float>::infinity(), std::nullopt},
      {3.4e38f, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(shownCents(c.value), c.cents) << c.value;
  EXPECT_EQ(shownCents(2.675), 268);
  EXPECT_EQ(shownCents(246913.40), 24691340);

  ShownSum sum;
  for (float f : {0.1f, 0.2f, 2.675f, -1.0f}) sum.add(f);
  EXPECT_EQ(sum.cents, 198);
  EXPECT_EQ(amountText(sum.total()), "     1.98");
  sum.add(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(sum.leftOut, 1);
  EXPECT_EQ(sum.cents, 198) << "left out, the rest still counted";
  EXPECT_EQ(amountText(sum.totalOrNaN()), "*********");
  // A sum beyond what can be counted leaves the amount out instead of wrapping.
  ShownSum big;
  for (int i = 0; i < 3; ++i) big.add(4.0e11);
  EXPECT_EQ(big.cents, 80'000'000'000'000);
  EXPECT_EQ(big.leftOut, 1);
}

TEST(AmountText, AValueTooWideForTheFormatKeepsAllItsDigits) {
  EXPECT_EQ(amountText(1234567.0f), "1234567.00");
  EXPECT_EQ(amountText(999999.996), "1000000.00");
  EXPECT_EQ(amountText(-123456.0f), "-123456.00");
  EXPECT_EQ(amountText(12345678.0, 7), "12345678.00");
}

TEST(AmountText, AWiderValueTakesTheRoomBeforeItsPlaceOrShowsStars) {
  struct Case {
    double value;
    int room;
    const char* text;
    int shift;
  } cases[] = {
      {1100000.0, 2, "1100000.00", 1},  {1100000.0, 1, "1100000.00", 1}, {1100000.0, 0, "*********", 0},
      {99999999.0, 1, "*********", 0},  {99999999.0, 3, "99999999.00", 2}, {12.5, 0, "    12.50", 0},
      {3.4e38, 54, "339999999999999996123846586046231871488.00", 33}, {3.4e38, 20, "*********", 0},
  };
  for (const Case& c : cases) {
    const std::string text = amountWithin(c.value, 6, c.room);
    EXPECT_EQ(text, c.text) << c.value << " in " << c.room;
    EXPECT_EQ(amountShift(text, 6), c.shift) << c.value;
  }
  EXPECT_EQ(amountWithin(2.675f, 6, 0), "     2.68") << "a single keeps its own digits";
}

TEST(AmountText, NoNumberFillsTheFormatWithStars) {
  EXPECT_EQ(amountText(std::numeric_limits<float>::quiet_NaN()), "*********");
  EXPECT_EQ(amountWithCurrency(std::numeric_limits<double>::infinity(), Currency::DM), "********* DM");
}

TEST(AmountText, DMFormAndOtherWidths) {
  EXPECT_EQ(amountWithCurrency(100000.0f, Currency::DM), "100000.00 DM");
  EXPECT_EQ(amountWithCurrency(100000.0f, Currency::DM).size(), 12u);
  EXPECT_EQ(amountWithCurrency(1.5f, Currency::DM, 7), "      1.50 DM");
  EXPECT_EQ(amountText(3.25f, 3), "  3.25");
  EXPECT_EQ(amountWithCurrency(114.0, Currency::DM), "   114.00 DM");
  EXPECT_EQ(amountWithCurrency(114.0, Currency::EUR), "   114.00 EUR");
}

}  // namespace
}  // namespace finovar
