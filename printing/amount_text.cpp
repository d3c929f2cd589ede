#include "printing/amount_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace finovar {

namespace {

// Adds one to a string of decimal digits.
void increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The value rounded to hundredths as one string of digits (at least three,
// no leading zeros beyond them) and its sign: rounded half away from zero on
// the third decimal of the shortest decimal form that reads back as the value.
struct RoundedCents {
  bool negative = false;
  std::string digits;
};

template <typename T>
RoundedCents roundCents(T value) {
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  RoundedCents out;
  out.negative = text.front() == '-';
  if (out.negative) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  std::string fraction = point == std::string_view::npos ? "" : std::string(text.substr(point + 1));
  fraction.resize(std::max<std::size_t>(fraction.size(), 3), '0');

  out.digits = std::string(whole) + fraction.substr(0, 2);
  if (fraction[2] >= '5') increment(out.digits);
  const std::size_t first = std::min(out.digits.find_first_not_of('0'), out.digits.size() - 3);
  out.digits.erase(0, first);
  if (out.digits.find_first_not_of('0') == std::string::npos) out.negative = false;  // no "-0.00"
  return out;
}

template <typename T>
std::string formatAmount(T value, int integerPlaces) {
  const std::size_t width = static_cast<std::size_t>(integerPlaces) + 3;
  if (!std::isfinite(value)) return std::string(width, '*');
  const RoundedCents cents = roundCents(value);
  const std::string& d = cents.digits;
  std::string out = d.substr(0, d.size() - 2) + "." + d.substr(d.size() - 2);
  if (cents.negative) out.insert(out.begin(), '-');
  if (out.size() < width) out.insert(out.begin(), width - out.size(), ' ');
  return out;
}

template <typename T>
std::optional<long long> centsOf(T value) {
  if (!std::isfinite(value) || std::fabs(value) >= static_cast<T>(kMaxCountedCents / 100)) return std::nullopt;
  const RoundedCents cents = roundCents(value);
  long long n = 0;
  for (char c : cents.digits) n = n * 10 + (c - '0');
  return cents.negative ? -n : n;
}

}  // namespace

std::string amountText(float value, int integerPlaces) { return formatAmount(value, integerPlaces); }
std::string amountText(double value, int integerPlaces) { return formatAmount(value, integerPlaces); }
std::optional<long long> shownCents(float value) { return centsOf(value); }
std::optional<long long> shownCents(double value) { return centsOf(value); }

void ShownSum::add(float value) { addCents(shownCents(value)); }
void ShownSum::add(double value) { addCents(shownCents(value)); }

void ShownSum::addCents(std::optional<long long> amount) {
  if (!amount || std::llabs(cents + *amount) >= kMaxCountedCents) {
    ++leftOut;
    return;
  }
  cents += *amount;
}

double ShownSum::totalOrNaN() const {
  return leftOut ? std::numeric_limits<double>::quiet_NaN() : total();
}

std::string currencyAfterAmount(Currency c) { return " " + std::string(currencyName(c)); }
std::string amountWithCurrency(float value, Currency c, int integerPlaces) {
  return amountText(value, integerPlaces) + currencyAfterAmount(c);
}
std::string amountWithCurrency(double value, Currency c, int integerPlaces) {
  return amountText(value, integerPlaces) + currencyAfterAmount(c);
}

namespace {

template <typename T>
std::string formatWithin(T value, int integerPlaces, int room) {
  std::string text = formatAmount(value, integerPlaces);
  if (amountShift(text, integerPlaces) > room) text.assign(static_cast<std::size_t>(integerPlaces) + 3, '*');
  return text;
}

}  // namespace

std::string amountWithin(float value, int integerPlaces, int room) {
  return formatWithin(value, integerPlaces, room);
}
std::string amountWithin(double value, int integerPlaces, int room) {
  return formatWithin(value, integerPlaces, room);
}

int amountShift(const std::string& text, int integerPlaces) {
  return std::max(0, static_cast<int>(text.size()) - (integerPlaces + 3));
}

}  // namespace finovar
