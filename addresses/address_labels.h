#pragma once
// Address labels: one label of 9 printer lines for each address, in the
// order of the file, so that continuous labels stay aligned.
#include <string>

#include "addresses/address_records.h"

namespace finovar {

inline constexpr int kLabelLines = 9;

// The label of one address: the salutation, first name and name, the
// company (when there is one), the street, an empty line, post code and city.
// The first label of a printout begins with ESC "P" (10 characters per inch).
std::string addressLabel(const Address& a, bool first);

}  // namespace finovar
