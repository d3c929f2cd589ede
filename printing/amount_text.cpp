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

template <typename T>
std::string formatAmount(T value, int integerPlaces) {
  const std::size_t width = static_cast<std::size_t>(integerPlaces) + 3;
  if (!std::isfinite(value)) return std::string(width, '*');
  if (const std::optional<long long> cents = exactCents(value)) {
    // The cents written from the last digit backwards into one
    // buffer, the string made once.
    char buf[32];
    char* p = buf + sizeof buf;
    unsigned long long rest = static_cast<unsigned long long>(*cents < 0 ? -*cents : *cents);
    for (int place = 0; place < 3 || rest > 0; ++place) {
      if (place == 2) *--p = '.';
      *--p = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    if (*cents < 0) *--p = '-';
    const auto size = static_cast<std::size_t>(buf + sizeof buf - p);
    std::string out(size < width ? width - size : 0, ' ');
    out.append(p, size);
    return out;
  }
  // Too large to count its cents: a whole number, all its digits.
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, 0);
  std::string out = value < 0 ? "-" : "";
  out.append(buf, res.ptr).append(".00");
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
