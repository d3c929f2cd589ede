#pragma once
// Amounts as the forms and lists print them: "######.##" (integer places
// right-aligned with leading blanks, a point, two decimals) and
// "######.## DM" (or "EUR"). The value is the one stored, taken exactly, rounded to the
// cent half away from zero (exactCents): 0.1f prints as 0.10, 767335.875f
// (typed 767335.88) as 767335.88, 2.675f (2.67499995...) as 2.67.
//
// A value that needs more integer places than the format has is written
// with all its digits, wider than the format: a shifted column is better
// than a wrong amount. A value that is no number at all (a damaged record)
// fills the format with "*". Where the place is bounded, amountWithin()
// fits a wider value into the blanks beside it or says "zu groß".
#include <limits>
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
// The columns the currency after an amount takes beyond those of " DM" (1
// for " EUR"): the places laid out for DM give them up.
int currencyWiderThanDM(Currency c);

// The amount for a place that has `room` free columns beside the format
// (before its first column, or after its end where the line has blanks
// there): the format as usual; a wider value whole when it fits the room;
// else kTooLarge, right-aligned in the format's width (an infinite value
// too). A value that is no number (NaN) keeps the stars of amountText.
//
// amountShift says how many columns further left than the format's first
// column the text starts: the columns it is wider, but at most `before`,
// the free columns before the place (the rest of a wider value then takes
// the columns after it, moving what follows the amount to the right).
inline constexpr const char* kTooLarge = "zu groß";
std::string amountWithin(float value, int integerPlaces, int room);
std::string amountWithin(double value, int integerPlaces, int room);
int amountShift(const std::string& text, int integerPlaces, int before = std::numeric_limits<int>::max());

// The amount in whole cents as the formats above show it (the same
// rounding); nullopt for a value that is no number or too large to count
// (10^12 DM and more, far beyond every format).
inline constexpr long long kMaxCountedCents = 100'000'000'000'000;
std::optional<long long> shownCents(float value);
std::optional<long long> shownCents(double value);

// The total of a list or printout: the amounts as their lines show them,
// added in whole cents, so that the total is what the shown lines add up to
// (a running sum in binary floating point drifts off by a cent). An amount
// that cannot be counted is left out of the sum and counted in `leftOut`;
// `tooLarge` of those were numbers, only too large to count.
struct ShownSum {
  long long cents = 0;
  long long leftOut = 0;
  long long tooLarge = 0;
  void add(float value);
  void add(double value);
  void add(const ShownSum& part);
  // The sum of the counted amounts, for the formats above (exact: every
  // whole number of cents below 10^15 prints as itself).
  double total() const { return static_cast<double>(cents) / 100; }
  // The same, or once an amount was left out: no number (NaN, the formats'
  // "*") when one of them was no number, else infinity (too large: the
  // formats of a bounded place say "zu groß").
  double totalOrNaN() const;
};

}  // namespace finovar
