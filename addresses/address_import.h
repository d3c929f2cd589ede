#pragma once
// Addresses read from a text file that another program wrote: one address
// a line, the fields separated by ";" in the order of the address screen
// (salutation; name; first name; company; street; post code; city;
// telephone; birthday; fax; search key; remark). Missing fields at the end
// stay empty; a remark longer than a line of the screen goes on in the next,
// broken between words.
#include <string_view>
#include <vector>

#include "addresses/address_records.h"

namespace finovar {

inline constexpr int kImportFields = 12;

struct ImportedAddresses {
  bool text = true;  // false: the bytes are no text file, nothing was read
  std::vector<Address> addresses;
  std::vector<int> skipped;  // the numbers of the lines that are no address
};

// The text as UTF-8, Latin-1 or CP437 (cp437FromImportedText). Empty lines
// are left out; a line without a name, with more than 12 fields, or with a
// birthday that is not a day, is skipped.
ImportedAddresses addressesFromText(std::string_view text);

}  // namespace finovar
