#include "calculator/calculator.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

namespace finovar::calculator {
namespace {

const std::string kZero = "         0.00";

bool fits(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

void showValue(Calculator& c) {
  c.display = displayText(amountText(c.value));
  c.shown = c.display;
  c.look = Look::Number;
}

void error(Calculator& c) { c.look = Look::Error; }

// "A" (All): everything back to 0. The pending operation goes too, so that
// a calculation after it starts afresh.
void clearAll(Calculator& c) {
  c.accumulator = c.memory = c.value = 0;
  c.pending = c.newOperator = 0;
  c.decimals = 0;
  c.display = c.shown = kZero;
  c.look = Look::Number;
  c.newEntry = true;
}

// A digit extends the number being typed; its sign stays (after N). A digit
// that would take it beyond 9 999 999.99 is ignored.
void digit(Calculator& c, int d) {
  if (c.newEntry) {
    c.value = 0;
    c.decimals = 0;
    c.newEntry = false;
  }
  const bool negative = c.value < 0;
  std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(c.value));
  int decimals = c.decimals;
  switch (decimals) {
    case 0:
      magnitude = magnitude * 10 + d * 100;
      break;
    case -2:
      magnitude += d * 10, decimals = -1;
      break;
    case -1:
      magnitude += d, decimals = 1;
      break;
    default:
      break;  // two decimals typed: a third is ignored
  }
  if (magnitude > kEntryLimit) return;
  c.decimals = decimals;
  c.value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  showValue(c);
  if (c.value == 0 && c.decimals == 0) c.newEntry = true;
}

void point(Calculator& c) {
  if (!c.newEntry && c.decimals != 0) return;  // a point has been typed already
  if (c.newEntry) {
    c.value = 0;
    showValue(c);
    c.newEntry = false;
  }
  c.decimals = -2;
}

std::optional<std::int64_t> apply(char op, std::int64_t acc, std::int64_t e, bool whole) {
  switch (op) {
    case 0:
      return e;
    case '+':
      return acc + e;
    case '-':
      return acc - e;
    case '*':
      return whole ? acc * (e / 100) : acc * e / 100;
    case '/':
    case '\\': {
      const std::int64_t divisor = whole ? e / 100 : e;
      if (divisor == 0) return std::nullopt;
      return whole ? acc / divisor : acc / divisor * 100;
    }
    default:
      return std::nullopt;
  }
}

// Applies the pending operation to the accumulator and the number in the
// display. The operand counts as a whole number when no point was typed and
// it has no hundredths: then "*" and "/" scale it down first, which keeps two
// decimals in a quotient. The arithmetic is exact; a result outside the
// 32-bit range is the error display.
void calculate(Calculator& c) {
  const std::int64_t e = c.value;
  if (e > 0 && e < 100) c.decimals = 1;
  const bool whole = c.decimals == 0 && e % 100 == 0;
  const std::optional<std::int64_t> result = apply(c.pending, c.accumulator, e, whole);
  if (!result || !fits(*result)) return error(c);
  c.accumulator = static_cast<std::int32_t>(*result);
  c.value = c.accumulator;
  showValue(c);
  c.pending = c.newOperator;
  c.decimals = 0;
  c.newEntry = true;
}

void toMemory(Calculator& c) {
  const std::int64_t sum = static_cast<std::int64_t>(c.memory) + c.value;
  if (!fits(sum)) return error(c);
  c.memory = static_cast<std::int32_t>(sum);
  c.newEntry = true;
}

void negate(Calculator& c) {
  const std::int64_t v = -static_cast<std::int64_t>(c.value);
  if (!fits(v)) return error(c);
  c.value = static_cast<std::int32_t>(v);
  showValue(c);
}

char upper(std::uint8_t ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : static_cast<char>(ch);
}

}  // namespace

std::string amountText(std::int32_t hundredths) {
  const std::int64_t v = hundredths;
  const std::int64_t magnitude = v < 0 ? -v : v;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%lld.%02lld", v < 0 ? "-" : "", static_cast<long long>(magnitude / 100),
                static_cast<long long>(magnitude % 100));
  return buf;
}

std::string hexText(std::int32_t hundredths) {
  const std::int32_t whole = hundredths / 100;
  char buf[16];
  if (whole >= 0 && whole <= 0xFFFF)
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(whole));
  else
    std::snprintf(buf, sizeof buf, "%08X", static_cast<std::uint32_t>(whole));
  return buf;
}

std::string displayText(const std::string& text) {
  if (text.size() >= kDisplayWidth) return text.substr(text.size() - kDisplayWidth);
  return std::string(kDisplayWidth - text.size(), ' ') + text;
}

void popUp(Calculator& c) {
  c.shown = c.display;
  c.look = Look::Number;
  c.decimals = 0;
  c.newEntry = true;
}

bool pressKey(Calculator& c, Key key) {
  if (c.look == Look::Error) {
    // The error waits for a key: ESC leaves, any other key clears everything.
    c.look = Look::Number;
    if (key == keys::Esc) return false;
    clearAll(c);
    return true;
  }
  if (c.look == Look::Hex) showValue(c);

  if (key.isExtended()) {
    if (key == keys::Up || key == keys::Down) {
      std::swap(c.value, c.memory);
      showValue(c);
      c.newEntry = true;
    }
    return true;
  }
  const char ch = upper(key.ch);
  if (ch >= '0' && ch <= '9') {
    digit(c, ch - '0');
    return true;
  }
  switch (ch) {
    case 27:
      return false;
    case '.':
    case ',':  // the decimal key of a German keypad
      point(c);
      break;
    case 'N':
      negate(c);
      break;
    case '+':
    case '-':
    case '*':
    case '/':
    case '\\':
      c.newOperator = ch;
      calculate(c);
      break;
    case 13:
    case '=':
      c.newOperator = 0;
      calculate(c);
      break;
    case 'M':
      toMemory(c);
      break;
    case 'R':
      c.value = c.memory;
      showValue(c);
      c.newEntry = true;
      break;
    case 'A':
      clearAll(c);
      break;
    case 'C':
    case 'E':
      // Only the display is cleared; the next digit or point replaces the value.
      c.shown = kZero;
      c.look = Look::Number;
      c.newEntry = true;
      break;
    case 'H':
      c.shown = displayText(hexText(c.value));
      c.look = Look::Hex;
      break;
    default:
      break;
  }
  return true;
}

}  // namespace finovar::calculator
