#pragma once
// Texts for a SEPA payment file: the SEPA character set (the Latin letters,
// digits, blank and / - ? : ( ) . , ' +). German umlauts are written out
// (ä → ae, ß → ss), accented letters lose their accent, "&" becomes "+",
// quotes and semicolons their nearest kind, anything else a blank; runs of
// blanks become one, the padding goes. A text longer than its field is cut
// at a whole character of the stored text: "ä" is cut before its "ae",
// never between the two.
#include <cstddef>
#include <string>
#include <string_view>

namespace finovar {

// `cp437` (a stored text) in the SEPA character set, at most `maxLength`
// characters.
std::string sepaText(std::string_view cp437, std::size_t maxLength);

// The same for a reference (mandate, end-to-end): no blanks (they become
// "-"), no "/" (also "-"), at most `maxLength` characters.
std::string sepaReference(std::string_view cp437, std::size_t maxLength);

}  // namespace finovar
