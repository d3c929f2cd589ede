#include "platform/host/amount_cents.h"

#include <cmath>

namespace finovar {

std::optional<long long> exactCents(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 0x1p56) return std::nullopt;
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

}  // namespace finovar
