#include "bank/number_match.h"

#include "platform/number_text.h"

namespace finovar {

bool hasNumericValue(std::string_view text, double wanted) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // Plain digits (up to 15, exact in a double) ended by anything but a
  // point: their value as a whole number. A text that starts with no
  // number at all reads as 0. Everything else goes the general way.
  long long value = 0;
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 16) {
    value = value * 10 + (text[i] - '0');
    ++i;
    ++digits;
  }
  const char next = i < text.size() ? text[i] : ' ';
  if (digits == 0 && next != '-' && next != '+' && next != '.') return wanted == 0;
  if (digits == 0 || digits > 15 || next == '.' || (next >= '0' && next <= '9')) return textValue(text) == wanted;
  return static_cast<double>(value) == wanted;
}

}  // namespace finovar
