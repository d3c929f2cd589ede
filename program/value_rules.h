#pragma once
// The rules of an entry step applied to a whole value that was not typed
// (a value read from a file to be stored as if entered): its width, the
// characters its field type takes, the least number of characters, and
// the range of its numeric value. An empty value is for the caller to
// judge (a field that must be filled).
#include <string>
#include <string_view>

#include "engine/descriptor.h"
#include "program/entry_sequence.h"

namespace finovar {

struct ValueVerdict {
  std::string value;  // CP437, as the field would hold it (letters of a capitals field made capitals)
  std::string fault;  // German (UTF-8), empty when the field takes the value
  bool ok() const { return fault.empty(); }
};

// A step's rules read from its descriptor once, for checking many values.
struct ValueRules {
  Field field;
  std::string low, high;  // the characters of a range field
  double minValue = 0, maxValue = 0;
};

ValueRules valueRulesOf(const EntryStep& step);

// `value` is CP437, without the padding of the field.
ValueVerdict checkValue(const ValueRules& rules, std::string_view value);

}  // namespace finovar
