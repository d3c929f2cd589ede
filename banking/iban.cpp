#include "banking/iban.h"

#include <cstdint>

namespace finovar {

namespace {

bool allDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

// The number spelled by `text` appended to `r`, reduced MOD 97 whenever it
// grows large (below 10^15 it takes two more digits without overflow);
// nullopt for anything but digits and capitals.
std::optional<std::uint64_t> carried(std::uint64_t r, std::string_view text) {
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      r = r * 10 + static_cast<std::uint64_t>(c - '0');
    } else if (isUpper(c)) {
      r = r * 100 + static_cast<std::uint64_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    if (r >= 1000000000000000ULL) r %= 97;
  }
  return r;
}

}  // namespace

std::optional<int> mod97(std::string_view text) {
  const std::optional<std::uint64_t> r = carried(0, text);
  if (!r) return std::nullopt;
  return static_cast<int>(*r % 97);
}

std::optional<std::string> germanIban(const BankConnection& c) {
  if (c.bankCode.size() != 8 || !allDigits(c.bankCode)) return std::nullopt;
  if (c.accountNo.size() > 10 || !allDigits(c.accountNo)) return std::nullopt;
  std::string iban = "DE00";
  iban += c.bankCode;
  iban.append(10 - c.accountNo.size(), '0');
  iban += c.accountNo;
  // The check digits: 98 less the BBAN followed by "DE00", MOD 97.
  const int check = 98 - static_cast<int>(*carried(*carried(0, std::string_view(iban).substr(4)), "DE00") % 97);
  iban[2] = static_cast<char>('0' + check / 10);
  iban[3] = static_cast<char>('0' + check % 10);
  return iban;
}

bool ibanValid(std::string_view iban) {
  if (iban.size() < 5 || iban.size() > 34) return false;
  if (!isUpper(iban[0]) || !isUpper(iban[1]) || !allDigits(iban.substr(2, 2))) return false;
  for (char c : iban.substr(4))
    if (!isUpper(c) && !(c >= '0' && c <= '9')) return false;
  if (iban.substr(0, 2) == "DE" && (iban.size() != 22 || !allDigits(iban.substr(4)))) return false;
  const std::string rearranged = std::string(iban.substr(4)) + std::string(iban.substr(0, 4));
  const std::optional<int> r = mod97(rearranged);
  return r && *r == 1;
}

std::optional<BankConnection> splitGermanIban(std::string_view text) {
  std::string iban;
  for (char c : text) {
    if (c == ' ') continue;
    if (iban.size() >= 34) return std::nullopt;
    iban += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (iban.size() != 22 || iban.substr(0, 2) != "DE" || !ibanValid(iban)) return std::nullopt;
  std::string account = iban.substr(12);
  const std::size_t first = account.find_first_not_of('0');
  account = first == std::string::npos ? "0" : account.substr(first);
  return BankConnection{iban.substr(4, 8), account};
}

std::string ibanForPrint(std::string_view iban) {
  std::string out;
  for (std::size_t i = 0; i < iban.size(); ++i) {
    if (i > 0 && i % 4 == 0) out += ' ';
    out += iban[i];
  }
  return out;
}

}  // namespace finovar
