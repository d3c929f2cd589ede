#include "printing/amount_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/host/amount_cents.h"
#include "platform/terminal/cp437.h"

namespace finovar {

namespace {

// The value rounded to hundredths as one string of digits (at least three,
// no leading zeros beyond them) and its sign: the cents of exactCents, or
// for a value too large to count them (a whole number then) all its digits.
struct RoundedCents {
  bool negative = false;
  std::string digits;
};

RoundedCents roundCents(double value) {
  RoundedCents out;
  if (const std::optional<long long> cents = exactCents(value)) {
    out.negative = *cents < 0;
    out.digits = std::to_string(out.negative ? -*cents : *cents);
    if (out.digits.size() < 3) out.digits.insert(0, 3 - out.digits.size(), '0');
    return out;
  }
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, 0);
  out.negative = value < 0;
  out.digits = std::string(buf, res.ptr) + "00";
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

std::optional<long long> centsOf(double value) {
  const std::optional<long long> cents = exactCents(value);
  if (!cents || std::llabs(*cents) >= kMaxCountedCents) return std::nullopt;
  return cents;
}

}  // namespace

std::string amountText(float value, int integerPlaces) { return formatAmount(value, integerPlaces); }
std::string amountText(double value, int integerPlaces) { return formatAmount(value, integerPlaces); }
std::optional<long long> shownCents(float value) { return centsOf(value); }
std::optional<long long> shownCents(double value) { return centsOf(value); }

void ShownSum::add(float value) { add(static_cast<double>(value)); }

void ShownSum::add(double value) {
  ShownSum one;
  if (const std::optional<long long> amount = shownCents(value)) {
    one.cents = *amount;
  } else {
    one.leftOut = 1;
    one.tooLarge = std::isnan(value) ? 0 : 1;
  }
  add(one);
}

void ShownSum::add(const ShownSum& part) {
  leftOut += part.leftOut;
  tooLarge += part.tooLarge;
  if (std::llabs(cents + part.cents) >= kMaxCountedCents) {  // both below the bound: no overflow
    leftOut += 1;
    tooLarge += 1;
    return;
  }
  cents += part.cents;
}

double ShownSum::totalOrNaN() const {
  if (leftOut > tooLarge) return std::numeric_limits<double>::quiet_NaN();
  return leftOut ? std::numeric_limits<double>::infinity() : total();
}

std::string currencyAfterAmount(Currency c) { return " " + std::string(currencyName(c)); }
int currencyWiderThanDM(Currency c) { return static_cast<int>(currencyAfterAmount(c).size()) - 3; }
std::string amountWithCurrency(float value, Currency c, int integerPlaces) {
  return amountText(value, integerPlaces) + currencyAfterAmount(c);
}
std::string amountWithCurrency(double value, Currency c, int integerPlaces) {
  return amountText(value, integerPlaces) + currencyAfterAmount(c);
}

namespace {

template <typename T>
std::string formatWithin(T value, int integerPlaces, int room) {
  if (std::isnan(value)) return formatAmount(value, integerPlaces);
  std::string text = std::isinf(value) ? std::string() : formatAmount(value, integerPlaces);
  if (!text.empty() && amountShift(text, integerPlaces) <= room) return text;
  text = cp437(kTooLarge);
  const std::size_t width = static_cast<std::size_t>(integerPlaces) + 3;
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  // A format narrower than the words with no room beside it: the stars.
  if (amountShift(text, integerPlaces) > room) text.assign(width, '*');
  return text;
}

}  // namespace

std::string amountWithin(float value, int integerPlaces, int room) {
  return formatWithin(value, integerPlaces, room);
}
std::string amountWithin(double value, int integerPlaces, int room) {
  return formatWithin(value, integerPlaces, room);
}

int amountShift(const std::string& text, int integerPlaces, int before) {
  return std::min(before, std::max(0, static_cast<int>(text.size()) - (integerPlaces + 3)));
}

}  // namespace finovar
