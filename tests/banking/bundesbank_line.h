#pragma once
// A line of the Bundesbank's bank-code file for tests: made-up banks in the
// file's fixed columns (174 characters; without the IBAN rule the older
// form of 168).
#include <string>

namespace finovar {

struct BundesbankFields {
  std::string code = "37040044";
  char main = '1';
  std::string name = "Testbank", postCode = "50447", place = "K\xf6ln", shortName = "Testbank";
  std::string bic = "COBADEFFXXX", method = "09";
  char change = 'U', deletion = '0';
  std::string successor = "00000000", rule = "000000";
};

inline std::string bundesbankLine(const BundesbankFields& f) {
  const auto column = [](const std::string& text, std::size_t width) {
    return (text + std::string(width, ' ')).substr(0, width);
  };
  return f.code + f.main + column(f.name, 58) + column(f.postCode, 5) + column(f.place, 35) +
         column(f.shortName, 27) + "00000" + column(f.bic, 11) + column(f.method, 2) + "000001" + f.change +
         f.deletion + f.successor + f.rule;
}

}  // namespace finovar
