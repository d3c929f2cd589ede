#include "platform/host/amount_cents.h"

#include <cmath>

#include "platform/host/number_text.h"

namespace finovar {

std::optional<long long> exactCents(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 0x1p56) return std::nullopt;
  // The usual amount, a single as stored (below 2^45): its significand has
  // at most 24 bits and 100 = 25 * 4 takes 5 more, so a * 100 (at most 29
  // significant bits, below 2^52) is exact in a double, and so are its
  // whole part w (the conversion cuts it off) and what is left, a * 100 - w
  // (a double minus its whole part loses nothing). Half a cent and more
  // goes up, as below.
  const double a = std::fabs(value);
  if (a < 0x1p45 && static_cast<double>(static_cast<float>(a)) == a) {
    const double scaled = a * 100;
    const auto whole = static_cast<long long>(scaled);
    const long long cents = whole + (scaled - static_cast<double>(whole) >= 0.5 ? 1 : 0);
    return value < 0 ? -cents : cents;
  }
  // |value| = m / 2^shift with m a whole number of at most 53 bits, so
  // m * 100 (below 2^60) and the rounding below are exact.
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  const auto m = static_cast<unsigned long long>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;
  unsigned long long cents = 0;
  if (shift <= 0) {
    cents = (m << -shift) * 100;  // a whole number below 2^56
  } else if (shift <= 62) {
    cents = (m * 100 + (1ULL << (shift - 1))) >> shift;  // half a cent and more goes up
  }  // else below an eighth of a cent
  const auto signedCents = static_cast<long long>(cents);
  return value < 0 ? -signedCents : signedCents;
}

std::string amountFieldText(float value) {
  const std::optional<long long> cents = exactCents(value);
  if (!cents) return numberText(value);
  const unsigned long long a = *cents < 0 ? 0ULL - static_cast<unsigned long long>(*cents) : *cents;
  // Written as numberText writes a number: a blank for the sign of one not
  // negative, no zero before the point, no zeros after the last digit.
  std::string text = *cents < 0 ? "-" : " ";
  if (a >= 100 || a == 0) text += std::to_string(a / 100);
  if (a % 100 != 0) {
    text += '.';
    text += static_cast<char>('0' + a % 100 / 10);
    if (a % 10 != 0) text += static_cast<char>('0' + a % 10);
  }
  return textValueSingle(text) == value ? text : numberText(value);
}

}  // namespace finovar
