#include "printing/amount_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/host/number_text.h"
#include "platform/terminal/cp437.h"

namespace finovar {
namespace {

struct SingleCase {
  float value;
  const char* text;
};

// The value as stored, taken exactly, rounded half away from zero: what
// was typed with two decimals, and for a stored value between two cents
// the cent it lies nearer.
TEST(AmountText, SixPlacesTwoDecimalsRoundedFromTheStoredValue) {
  const SingleCase cases[] = {
      {100000.0f, "100000.00"},  // fills the field, no leading blank
      {0.1f, "     0.10"},
      {0.05f, "     0.05"},
      {12.5f, "    12.50"},
      {99999.99f, " 99999.99"},
      {2.675f, "     2.67"},   // the single is 2.67499995...
      {1.00499999f, "     1.00"},
      {767335.88f, "767335.88"},  // stored 767335.875: a half, away from zero
      {767335.9f, "767335.88"},   // the same single
      {0.125f, "     0.13"},   // halves away from zero
      {-0.125f, "    -0.13"},
      {0.004f, "     0.00"},
      {9.995f, "     9.99"},   // 9.99499988...
      {9.996f, "    10.00"},   // the carry reaches the integer places
      {-12.5f, "   -12.50"},
      {-0.001f, "     0.00"},  // no "-0.00"
      {0.0f, "     0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(amountText(c.value), c.text) << c.value;
}

// Amounts typed with two decimals below 131072.00 keep their figure (every
// third cent, so every ending of the cents, walked); above, a single no
// longer holds every cent, and the figure is the cent nearest the single
// stored (halves away from zero).
TEST(AmountText, TypedAmountsKeepTheirFigureWhereASingleHoldsThem) {
  long long changed = 0;
  for (long long cents = 0; cents <= 99'999'999; cents += cents < 13'107'200 ? 3 : 97) {
    const std::string typed =
        std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
    const float stored = textValueSingle(typed);
    const std::optional<long long> shown = shownCents(stored);
    ASSERT_TRUE(shown.has_value()) << typed;
    if (cents < 13'107'200) {
      ASSERT_EQ(*shown, cents) << typed;
    } else {
      // A single times 100 is exact in a double: rounding that is the cent nearest the single.
      ASSERT_EQ(*shown, static_cast<long long>(std::round(static_cast<double>(stored) * 100))) << typed;
      changed += *shown != cents;
    }
    if (cents % 1009 == 0) {  // the text shows the same cents
      const std::string text = amountText(stored, 1);
      ASSERT_EQ(std::stoll(text.substr(0, text.size() - 3) + text.substr(text.size() - 2)), *shown) << typed;
    }
  }
  EXPECT_GT(changed, 0) << "above 131072.00 some typed cents are not held";
  EXPECT_EQ(amountText(textValueSingle("131072.01")), "131072.02");
}

TEST(AmountText, ARunningSumInSinglePrecisionPrintsItsCents) {
  float total = 0;
  for (int i = 0; i < 10; ++i) total += 0.1f;  // 1.0000001
  EXPECT_EQ(amountText(total), "     1.00");
  EXPECT_EQ(amountText(0.1 + 0.2), "     0.30");
}

// A total is the sum of the amounts as shown, in whole cents: the same
// rounding as the formats.
TEST(AmountText, AShownSumAddsTheShownCents) {
  struct Case {
    float value;
    std::optional<long long> cents;
  } cases[] = {
      {2.675f, 267}, {0.1f, 10}, {-12.5f, -1250}, {-0.001f, 0}, {100000.0f, 10000000}, {9.995f, 999},
      {767335.88f, 76733588}, {131072.01f, 13107202},
      {std::numeric_limits<float>::quiet_NaN(), std::nullopt}, {std::numeric_limits<float>::infinity(), std::nullopt},
      {3.4e38f, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(shownCents(c.value), c.cents) << c.value;
  EXPECT_EQ(shownCents(2.675), 267) << "the double 2.67499999999999982...";
  EXPECT_EQ(shownCents(2.665), 267) << "the double 2.66500000000000003...";
  EXPECT_EQ(shownCents(246913.40), 24691340);
  EXPECT_EQ(shownCents(999999.995), 99999999) << "the double 999999.99499999...";
  EXPECT_EQ(shownCents(0.005), 1) << "the double 0.005000000000000000104...";
  EXPECT_EQ(shownCents(4.0e11 + 0.125), 40000000000013);

  ShownSum sum;
  for (float f : {0.1f, 0.2f, 2.675f, -1.0f}) sum.add(f);
  EXPECT_EQ(sum.cents, 197);
  EXPECT_EQ(amountText(sum.total()), "     1.97");
  sum.add(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(sum.leftOut, 1);
  EXPECT_EQ(sum.cents, 197) << "left out, the rest still counted";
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

TEST(AmountText, AWiderValueTakesTheRoomBesideItsPlaceOrSaysTooLarge) {
  struct Case {
    double value;
    int room;
    const char* text;
    int shift;
  } cases[] = {
      {1100000.0, 2, "1100000.00", 1},  {1100000.0, 1, "1100000.00", 1}, {1100000.0, 0, "  zu groß", 0},
      {99999999.0, 1, "  zu groß", 0},  {99999999.0, 3, "99999999.00", 2}, {12.5, 0, "    12.50", 0},
      {3.4e38, 54, "339999999999999996123846586046231871488.00", 33}, {3.4e38, 20, "  zu groß", 0},
      {-999999.99, 1, "-999999.99", 1},  {-999999.99, 0, "  zu groß", 0},
  };
  for (const Case& c : cases) {
    const std::string text = amountWithin(c.value, 6, c.room);
    EXPECT_EQ(text, cp437(c.text)) << c.value << " in " << c.room;
    EXPECT_EQ(amountShift(text, 6), c.shift) << c.value;
  }
  // The room after the place: the text starts no further left than the room before it.
  const std::string wide = amountWithin(12345678.0, 6, 3);
  EXPECT_EQ(amountShift(wide, 6, 1), 1);
  EXPECT_EQ(amountShift(wide, 6, 0), 0);
  // A format narrower than the words takes the room for them, or keeps its stars.
  EXPECT_EQ(amountWithin(12345.5f, 3, 1), cp437("zu groß"));
  EXPECT_EQ(amountWithin(12345.5f, 3, 0), "******");
  EXPECT_EQ(amountWithin(std::numeric_limits<float>::quiet_NaN(), 6, 5), "*********") << "no number at all";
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
