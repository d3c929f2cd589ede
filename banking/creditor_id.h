#pragma once
// The creditor identifier a direct debit names its creditor by (German
// form: "DE", two check digits, a business code of three characters,
// "0", ten digits; 18 characters). The check digits are ISO 7064 MOD 97-10
// over the national part and the country, leaving the business code out.
#include <optional>
#include <string>
#include <string_view>

namespace finovar {

// The identifier in capitals, blanks around it dropped; nullopt with a
// German `problem` that names the form when it is malformed or its check
// digits are wrong.
std::optional<std::string> checkCreditorId(std::string_view text, std::string& problem);

// The check digits that belong to a German identifier's national part
// ("0" and ten digits) under this business code.
std::optional<std::string> creditorCheckDigits(std::string_view nationalPart);

inline constexpr std::string_view kCreditorIdForm =
    "DEkkZZZ0nnnnnnnnnn (DE, zwei Prüfziffern, drei Zeichen Geschäftsbereich, 0 und zehn Ziffern), "
    "zum Beispiel DE98ZZZ09999999999";

}  // namespace finovar
