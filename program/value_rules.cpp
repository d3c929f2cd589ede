#include "program/value_rules.h"

#include <algorithm>

#include "engine/descriptor.h"
#include "platform/host/number_text.h"

namespace finovar {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number as a number field takes it: blanks around it, a sign where the
// field is signed, digits, and a point with at most `decimals` digits after
// it where the field has decimals.
bool numberFits(std::string_view text, const Field& f) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return true;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (f.isSigned() && text.front() == '-') text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  if (!std::all_of(whole.begin(), whole.end(), isDigit)) return false;
  if (point == std::string_view::npos) return !whole.empty();
  const std::string_view after = text.substr(point + 1);
  return f.decimals > 0 && after.size() <= static_cast<std::size_t>(f.decimals) &&
         std::all_of(after.begin(), after.end(), isDigit) && !(whole.empty() && after.empty());
}

}  // namespace

ValueRules valueRulesOf(const EntryStep& step) {
  EntryBlock block;
  block.descriptor = step.descriptor;
  parseDescriptor(block);
  ValueRules rules;
  rules.field = describedField(block);
  rules.low = step.lowChar ? step.lowChar : block.lowChar;
  rules.high = step.highChar ? step.highChar : block.highChar;
  rules.minValue = step.minValue;
  rules.maxValue = step.maxValue;
  return rules;
}

ValueVerdict checkValue(const ValueRules& rules, std::string_view value) {
  const Field& f = rules.field;
  ValueVerdict v{std::string(value), {}};
  if (value.size() > static_cast<std::size_t>(f.length)) {
    v.fault = "länger als " + std::to_string(f.length) + " Zeichen";
    return v;
  }
  if (std::any_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 32; })) {
    v.fault = "ein Steuerzeichen (Tabulator, Zeilenende ...) im Text";
    return v;
  }
  const std::size_t filled = value.find_first_not_of(' ') == std::string_view::npos
                                 ? 0
                                 : value.find_last_not_of(' ') - value.find_first_not_of(' ') + 1;
  if (filled == 0) return v;
  if (f.type == fieldtype::Range) {
    const std::string& low = rules.low;
    const std::string& high = rules.high;
    const bool capitals = high <= "Z" && low >= "A";
    for (char& c : v.value) {
      if (c == ' ') continue;
      if (capitals && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      if (std::string(1, c) < low || std::string(1, c) > high) {
        v.fault = "nur die Zeichen " + low + " bis " + high + " erlaubt";
        return v;
      }
    }
  } else if (f.isNumber() && !numberFits(value, f)) {
    v.fault = f.decimals > 0 ? "keine Zahl" : (f.isSigned() ? "keine ganze Zahl" : "nur Ziffern erlaubt");
    return v;
  }
  if (filled < static_cast<std::size_t>(f.minimum)) {
    v.fault = "mindestens " + std::to_string(f.minimum) + " Zeichen erwartet";
    return v;
  }
  if (rules.minValue != 0 || rules.maxValue != 0) {
    const double n = textValue(v.value);
    if (n < rules.minValue || n > rules.maxValue)
      v.fault = "nur " + numberText(rules.minValue).substr(1) + " bis " + numberText(rules.maxValue).substr(1) +
                " erlaubt";
  }
  // A right-aligned number field holds its number at the right, the
  // blanks before it, as a completed entry does.
  if (v.ok() && f.isRightAligned()) {
    const std::size_t first = v.value.find_first_not_of(' ');
    const std::string number = v.value.substr(first, filled);
    v.value = std::string(static_cast<std::size_t>(f.length) - number.size(), ' ') + number;
  }
  return v;
}

}  // namespace finovar
