#pragma once
// The IBAN: ISO 13616 form, its ISO 7064 MOD 97-10 check digits, and the
// German IBAN built from bank code and account number by the standard rule
// ("DE", check digits, 8-digit bank code, 10-digit account number).
#include <optional>
#include <string>
#include <string_view>

namespace finovar {

// A German bank connection as the records store it, in digits: the bank
// code always 8, the account number up to 10 (no leading zeros needed).
struct BankConnection {
  std::string bankCode;
  std::string accountNo;
  friend bool operator==(const BankConnection&, const BankConnection&) = default;
};

// The remainder MOD 97 of the number spelled by `text`, letters counting as
// 10 (A) to 35 (Z); nullopt when it holds anything else.
std::optional<int> mod97(std::string_view text);

// The German IBAN of this bank code (8 digits) and account number (1 to 10
// digits), by the standard rule; nullopt when either is malformed.
std::optional<std::string> germanIban(const BankConnection& c);

// Whether `iban` (capitals, no blanks) has the form of an IBAN and correct
// check digits; a German one must be 22 characters of digits after "DE".
bool ibanValid(std::string_view iban);

// A German IBAN split back into bank code and account number (leading
// zeros of the account number dropped, at least one digit kept); nullopt
// when it is no valid German IBAN. Blanks in the text are ignored.
std::optional<BankConnection> splitGermanIban(std::string_view iban);

// The IBAN in groups of four for people to read: "DE89 3704 0044 0532 0130 00".
std::string ibanForPrint(std::string_view iban);

}  // namespace finovar
