#include "banking/creditor_id.h"

#include "banking/iban.h"

namespace finovar {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c) { return isDigit(c) || (c >= 'A' && c <= 'Z'); }
}  // namespace

std::optional<std::string> creditorCheckDigits(std::string_view national) {
  const std::optional<int> r = mod97(std::string(national) + "DE00");
  if (!r) return std::nullopt;
  const int check = 98 - *r;
  return std::string{static_cast<char>('0' + check / 10), static_cast<char>('0' + check % 10)};
}

std::optional<std::string> checkCreditorId(std::string_view text, std::string& problem) {
  const std::size_t from = text.find_first_not_of(" \t");
  const std::size_t to = text.find_last_not_of(" \t");
  std::string id;
  if (from != std::string_view::npos)
    for (char c : text.substr(from, to + 1 - from))
      id += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  bool form = id.size() == 18 && id.compare(0, 2, "DE") == 0 && isDigit(id[2]) && isDigit(id[3]) &&
              isAlnum(id[4]) && isAlnum(id[5]) && isAlnum(id[6]) && id[7] == '0';
  for (std::size_t i = 8; form && i < id.size(); ++i) form = isDigit(id[i]);
  if (!form) {
    problem = "hat nicht die Form " + std::string(kCreditorIdForm);
    return std::nullopt;
  }
  if (creditorCheckDigits(std::string_view(id).substr(7)) != id.substr(2, 2)) {
    problem = "hat falsche Prüfziffern (" + id.substr(2, 2) + "); die Gläubiger-ID steht auf dem Schreiben der "
              "Bundesbank, das sie zugeteilt hat";
    return std::nullopt;
  }
  return id;
}

}  // namespace finovar
