#include "banking/iban.h"

namespace finovar {

namespace {

bool allDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::optional<int> mod97(std::string_view text) {
  int r = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      r = (r * 10 + (c - '0')) % 97;
    } else if (isUpper(c)) {
      const int v = c - 'A' + 10;
      r = (r * 100 + v) % 97;
    } else {
      return std::nullopt;
    }
  }
  return r;
}

std::optional<std::string> germanIban(const BankConnection& c) {
  if (c.bankCode.size() != 8 || !allDigits(c.bankCode)) return std::nullopt;
  if (c.accountNo.size() > 10 || !allDigits(c.accountNo)) return std::nullopt;
  const std::string bban = c.bankCode + std::string(10 - c.accountNo.size(), '0') + c.accountNo;
  const std::optional<int> r = mod97(bban + "DE00");
  const int check = 98 - *r;
  return std::string("DE") + static_cast<char>('0' + check / 10) + static_cast<char>('0' + check % 10) + bban;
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
