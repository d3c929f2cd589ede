#pragma once
// The look-ups by number (invoice and cheque numbers): whether a stored
// text has the numeric value wanted, exactly as textValue reads it. The
// usual case, a whole number typed as plain digits, is compared digit by
// digit against the wanted number's digits, so that a search over a large
// file runs near the speed of reading it; every other text is read the
// general way.
#include <string>
#include <string_view>

namespace finovar {

class NumberMatch {
 public:
  explicit NumberMatch(double wanted);
  bool operator()(std::string_view text) const;

 private:
  double wanted_;
  std::string digits_;  // of a whole wanted number below 10^15 without leading zeros ("0" for 0); else empty
};

inline bool hasNumericValue(std::string_view text, double wanted) { return NumberMatch(wanted)(text); }

}  // namespace finovar
