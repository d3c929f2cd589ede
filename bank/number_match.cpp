#include "bank/number_match.h"

#include <cmath>

#include "platform/host/number_text.h"

namespace finovar {

NumberMatch::NumberMatch(double wanted) : wanted_(wanted) {
  if (wanted >= 0 && wanted < 1e15 && std::floor(wanted) == wanted)
    digits_ = std::to_string(static_cast<long long>(wanted));
}

bool NumberMatch::operator()(std::string_view text) const {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  if (i == n) return wanted_ == 0;
  const char first = text[i];
  if (first < '0' || first > '9') {
    // No number at the start reads as 0; a sign or a point goes the general way.
    if (first != '-' && first != '+' && first != '.') return wanted_ == 0;
    return textValue(text) == wanted_;
  }
  if (digits_.empty()) return textValue(text) == wanted_;
  // Leading zeros do not count; the last zero stands for the number 0.
  while (i + 1 < n && text[i] == '0' && text[i + 1] >= '0' && text[i + 1] <= '9') ++i;
  std::size_t k = 0;
  while (i < n && k < digits_.size() && text[i] == digits_[k]) ++i, ++k;
  const bool digitFollows = i < n && text[i] >= '0' && text[i] <= '9';
  if (i < n && text[i] == '.') return textValue(text) == wanted_;  // decimals: the general way
  return k == digits_.size() && !digitFollows;
}

}  // namespace finovar
