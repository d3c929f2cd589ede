#include "banking/euro.h"

#include "platform/host/amount_cents.h"

namespace finovar {

namespace {

// a / b rounded half away from zero, for b > 0.
long long roundedQuotient(long long a, long long b) {
  return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b));
}

}  // namespace

std::optional<long long> centsOf(double amount) {
  const std::optional<long long> cents = exactCents(amount);
  if (!cents || *cents > kMaxPaymentCents || *cents < -kMaxPaymentCents) return std::nullopt;
  return cents;
}

long long euroCentsFromDm(long long dmCents) { return roundedQuotient(dmCents * 100000, kDmPerEuroTimes100000); }

long long dmCentsFromEuro(long long euroCents) {
  return roundedQuotient(euroCents * kDmPerEuroTimes100000, 100000);
}

Currency currencyOfDate(const Date& d) { return currencyOfYear(d.year); }

std::string centsForBank(long long cents) {
  const bool negative = cents < 0;
  const unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(cents) : cents;
  std::string frac = std::to_string(v % 100);
  if (frac.size() < 2) frac = "0" + frac;
  return (negative ? "-" : "") + std::to_string(v / 100) + "." + frac;
}

std::string centsForPeople(long long cents) {
  std::string t = centsForBank(cents);
  const std::size_t point = t.find('.');
  t[point] = ',';
  const std::size_t digitsFrom = t[0] == '-' ? 1 : 0;
  for (std::size_t i = point; i > digitsFrom + 3; i -= 3) t.insert(i - 3, ".");
  return t;
}

}  // namespace finovar
