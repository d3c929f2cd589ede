// exactCents takes a short way for values held as singles: it must give
// the cents that exact integer arithmetic on the value's bits gives, for
// every edge (half a cent, the end of the short way, tiny, huge, negative)
// and for a large random sample of singles and doubles.
#include "platform/host/amount_cents.h"
#include "platform/host/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace finovar {
namespace {

// The value's cents from its bits: significand m and exponent e with
// |value| = m * 2^e, m * 100 rounded half up at the binary point. Only
// for finite values below 2^56.
long long centsFromBits(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  if (field != 0) m |= std::uint64_t{1} << 52;
  const int e = (field == 0 ? 1 : field) - 1075;
  const std::uint64_t scaled = m * 100;  // below 2^60
  long long cents = 0;
  if (e >= 0) {
    cents = static_cast<long long>(scaled << e);
  } else if (e > -62) {  // further right the value is below half a cent
    cents = static_cast<long long>((scaled + (std::uint64_t{1} << (-e - 1))) >> -e);
  }
  return (bits >> 63) ? -cents : cents;
}

void expectSame(double value) {
  const std::optional<long long> cents = exactCents(value);
  ASSERT_TRUE(cents.has_value()) << value;
  ASSERT_EQ(*cents, centsFromBits(value)) << std::hexfloat << value;
}

TEST(ExactCents, EdgesGiveTheCentsOfTheExactValue) {
  std::vector<double> edges = {0.0, -0.0, 0.005, 0.015, 0.125, 0.375, 2.675, 1.005, 0x1p-149, 0x1p-126,
                               std::numeric_limits<double>::denorm_min(), 0x1p45, 0x1p52, 0x1p55};
  for (float f : {0.1f, 0.005f, 0.015f, 2.675f, 767335.875f, 131072.015625f, 167772.15f, 0x1p23f, 0x1p24f,
                  16777215.0f, 0x1p44f, 0x1p45f, std::numeric_limits<float>::max() / 0x1p80f})
    edges.push_back(f);
  // Half a cent exactly, and the singles and doubles on either side of it.
  for (long long c : {0LL, 1LL, 2LL, 99LL, 12345LL, 1677721LL, 167772160LL, 3518437208883LL}) {
    const double half = (static_cast<double>(c) + 0.5) / 100;
    edges.push_back(half);
    edges.push_back(std::nextafter(half, 0.0));
    edges.push_back(std::nextafter(half, 1e300));
    const float f = static_cast<float>(half);
    for (float g : {f, std::nextafter(f, 0.0f), std::nextafter(f, 1e30f)}) edges.push_back(g);
  }
  // Around the end of the short way for singles.
  for (double v = 0x1p45; v > 0x1p45 * 0.999; v = std::nextafter(static_cast<float>(v), 0.0f)) edges.push_back(v);
  for (double v : edges) {
    expectSame(v);
    expectSame(-v);
  }
  EXPECT_FALSE(exactCents(0x1p56).has_value());
  EXPECT_FALSE(exactCents(std::nan("")).has_value());
  EXPECT_FALSE(exactCents(-std::numeric_limits<double>::infinity()).has_value());
}

TEST(ExactCents, ARandomSampleOfSinglesAndDoublesGivesTheExactCents) {
  std::mt19937_64 random(20270103);
  for (int i = 0; i < 2'000'000; ++i) {
    const std::uint64_t r = random();
    // Singles of every exponent below 2^56, typed amounts of up to ten
    // places, and doubles of every exponent below 2^56.
    const float single = std::bit_cast<float>(static_cast<std::uint32_t>(r) & 0x5BFFFFFFu);
    const float typed = static_cast<float>(static_cast<double>(r % 10'000'000'000ULL) / 100);
    const double wide = std::bit_cast<double>(r & 0x436FFFFFFFFFFFFFULL);
    for (double v : {static_cast<double>(single), static_cast<double>(typed), wide}) {
      if (!std::isfinite(v) || std::fabs(v) >= 0x1p56) continue;
      expectSame(r & (1ULL << 63) ? -v : v);
    }
  }
}

}  // namespace
}  // namespace finovar

namespace finovar {
namespace {

// A field offers a typed amount below 131072 as it always did (its shortest
// form is its cents); above, the cents the screens show when they read back
// as the same single; a single between two cents keeps its shortest form.
TEST(AmountFieldText, TheFigureShownWhereItKeepsTheStoredSingle) {
  for (long long c = 0; c < 13107200; c = c * 9 / 8 + 1) {
    const float typed = textValueSingle(std::to_string(c / 100) + "." + std::to_string(c % 100 / 10) +
                                        std::to_string(c % 10));
    EXPECT_EQ(amountFieldText(typed), numberText(typed)) << c;
    EXPECT_EQ(amountFieldText(-typed), numberText(-typed)) << c;
  }
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {767335.875f, " 767335.88"}, {131072.015625f, " 131072.02"}, {899999.99f, " 900000"},
      {1.00499999f, " 1.005"},     {0.1f, " .1"},                  {-2.5f, "-2.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(amountFieldText(c.value), c.text) << c.value;
    EXPECT_EQ(textValueSingle(amountFieldText(c.value)), c.value) << c.value;
  }
}

}  // namespace
}  // namespace finovar
