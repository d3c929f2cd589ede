#pragma once
// The look-ups by number (invoice and cheque numbers): whether a stored
// text has the numeric value wanted, exactly as textValue reads it, with a
// quick path for the usual plain digits so that a search over a large file
// runs near the speed of reading it.
#include <string_view>

namespace finovar {

bool hasNumericValue(std::string_view text, double wanted);

}  // namespace finovar
