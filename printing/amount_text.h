#pragma once
// Amounts as the forms and lists print them: "######.##" (integer places
// right-aligned with leading blanks, a point, two decimals) and
// "######.## DM" (or "EUR"). The value is rounded half away from zero at the second
// decimal of its shortest decimal form (the digits the user typed), so a
// single such as 0.1f prints as 0.10 and 2.675f as 2.68.
//
// A value that needs more integer places than the format has is written
// with all its digits, wider than the format: a shifted column is better
// than a wrong amount. A value that is no number at all (a damaged record)
// fills the format with "*". Where the place is bounded, amountWithin()
// says how far a wider value may reach to the left.
#include <optional>
#include <string>

#include "platform/host/currency.h"

namespace finovar {

std::string amountText(float value, int integerPlaces = 6);
std::string amountText(double value, int integerPlaces = 6);

// The same followed by a blank and the currency ("100000.00 DM",
// "100000.00 EUR"): what follows an amount is currencyAfterAmount().
std::string amountWithCurrency(float value, Currency c, int integerPlaces = 6);
std::string amountWithCurrency(double value, Currency c, int integerPlaces = 6);
std::string currencyAfterAmount(Currency c);  // " DM" / " EUR"

// The amount for a place that ends where the format ends and has `room`
// free columns before the format's first one: the format as usual; a wider
// value whole when it fits the room (it is then to be written that many
// columns further left: amountShift); else "*" of the format's width.
std::string amountWithin(float value, int integerPlaces, int room);
std::string amountWithin(double value, int integerPlaces, int room);
int amountShift(const std::string& text, int integerPlaces);

// The amount in whole cents as the formats above show it (the same
// rounding); nullopt for a value that is no number or too large to count
// (10^12 DM and more, far beyond every format).
inline constexpr long long kMaxCountedCents = 100'000'000'000'000;
std::optional<long long> shownCents(float value);
std::optional<long long> shownCents(double value);

// The total of a list or printout: the amounts as their lines show them,
// added in whole cents, so that the total is what the shown lines add up to
// (a running sum in binary floating point drifts off by a cent). An amount
// that cannot be counted is left out of the sum and counted in `leftOut`.
struct ShownSum {
  long long cents = 0;
  long long leftOut = 0;
  void add(float value);
  void add(double value);
  void addCents(std::optional<long long> amount);
  // The sum of the counted amounts, for the formats above (exact: every
  // whole number of cents below 10^15 prints as itself).
  double total() const { return static_cast<double>(cents) / 100; }
  // The same, or no number (the formats' "*") once an amount was left out.
  double totalOrNaN() const;
};

}  // namespace finovar
