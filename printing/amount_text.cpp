#include "printing/amount_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

template <typename T>
std::string formatAmount(T value, int integerPlaces) {
  const std::size_t width = static_cast<std::size_t>(integerPlaces) + 3;
  if (!std::isfinite(value)) return std::string(width, '*');

  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  std::string fraction = point == std::string_view::npos ? "" : std::string(text.substr(point + 1));
  fraction.resize(std::max<std::size_t>(fraction.size(), 3), '0');

  // Hundredths as one string of digits, rounded on the third decimal.
  std::string cents = std::string(whole) + fraction.substr(0, 2);
  if (fraction[2] >= '5') increment(cents);
  const std::size_t first = std::min(cents.find_first_not_of('0'), cents.size() - 3);
  cents.erase(0, first);

  std::string out = cents.substr(0, cents.size() - 2) + "." + cents.substr(cents.size() - 2);
  if (negative && cents.find_first_not_of('0') != std::string::npos) out.insert(out.begin(), '-');
  if (out.size() < width) out.insert(out.begin(), width - out.size(), ' ');
  return out;
}

}  // namespace

std::string amountText(float value, int integerPlaces) { return formatAmount(value, integerPlaces); }
std::string amountText(double value, int integerPlaces) { return formatAmount(value, integerPlaces); }
std::string amountDM(float value, int integerPlaces) { return amountText(value, integerPlaces) + " DM"; }
std::string amountDM(double value, int integerPlaces) { return amountText(value, integerPlaces) + " DM"; }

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
