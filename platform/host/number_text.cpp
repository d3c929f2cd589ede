#include "platform/host/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace finovar {

namespace {

// The longest text (sign included) still written without exponent.
constexpr std::size_t kMaxFixedLength = 20;

template <typename T>
std::string formatNumber(T value) {
  if (std::isnan(value)) return " NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : " INF";
  if (value == 0) return " 0";
  // A whole number the type holds exactly is its digits: no shortest form
  // to look for (the running numbers of the lists and masks).
  constexpr T kExact = static_cast<T>(1LL << std::numeric_limits<T>::digits);
  if (std::fabs(value) < kExact && value == std::trunc(value)) {
    const auto whole = static_cast<long long>(value);
    return (whole < 0 ? "-" : " ") + std::to_string(whole < 0 ? -whole : whole);
  }

  // The shortest digits that read back as the value, as d.ddde+XX.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  const bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  const std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits += c;
  int exponent = 0;
  std::string_view expText = sci.substr(e + 1);
  if (expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

  const int count = static_cast<int>(digits.size());
  const int point = exponent + 1;  // digits before the decimal point
  std::string fixed;
  if (point >= count) {
    fixed = digits + std::string(static_cast<std::size_t>(point - count), '0');
  } else if (point > 0) {
    fixed = digits.substr(0, static_cast<std::size_t>(point)) + "." +
            digits.substr(static_cast<std::size_t>(point));
  } else {
    fixed = "." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  }
  const std::string sign = negative ? "-" : " ";
  if (fixed.size() + (negative ? 1 : 0) <= kMaxFixedLength) return sign + fixed;

  std::string mantissa = digits.substr(0, 1);
  if (count > 1) mantissa += "." + digits.substr(1);
  std::string exp = std::to_string(exponent < 0 ? -exponent : exponent);
  if (exp.size() < 2) exp = "0" + exp;
  return sign + mantissa + "E" + (exponent < 0 ? "-" : "+") + exp;
}

// The number at the start of the text as "[-]ddd.ddd", "" when there is none.
struct NumberSpan {
  bool negative = false;
  std::string plain;  // digits with at most one ".", always at least one digit
};

NumberSpan numberAtStart(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  NumberSpan out;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    out.negative = text[i] == '-';
    ++i;
  }
  std::string intPart, fracPart;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') intPart += text[i++];
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') fracPart += text[i++];
  }
  if (intPart.empty() && fracPart.empty()) return {};
  out.plain = (intPart.empty() ? "0" : intPart) + (fracPart.empty() ? "" : "." + fracPart);
  return out;
}

template <typename T>
T readNumber(std::string_view text) {
  NumberSpan span = numberAtStart(text);
  if (span.plain.empty()) return 0;
  T value = 0;
  auto res = std::from_chars(span.plain.data(), span.plain.data() + span.plain.size(), value,
                             std::chars_format::fixed);
  if (res.ec == std::errc::result_out_of_range) {
    // Too many digits for the type: infinity when too large, else (too
    // small to tell from zero) zero.
    std::size_t firstNonZero = span.plain.find_first_not_of("0.");
    std::size_t pointAt = span.plain.find('.');
    bool large =
        firstNonZero != std::string::npos && (pointAt == std::string::npos || firstNonZero < pointAt);
    value = large ? std::numeric_limits<T>::infinity() : T(0);
  }
  return span.negative ? -value : value;
}

}  // namespace

std::string numberText(float value) { return formatNumber(value); }
std::string numberText(double value) { return formatNumber(value); }

double textValue(std::string_view text) { return readNumber<double>(text); }
float textValueSingle(std::string_view text) { return readNumber<float>(text); }

}  // namespace finovar
