#include "banking/stored_connection.h"

namespace finovar {

namespace {

// The digits of a stored number, blanks dropped; false when anything else
// stands in it.
bool digitsOf(std::string_view text, std::string& digits) {
  for (char c : text) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return false;
    digits += c;
  }
  return true;
}

}  // namespace

StoredConnection readStoredConnection(std::string_view bankCodeText, std::string_view accountNoText) {
  StoredConnection s;
  std::string code, account;
  if (!digitsOf(bankCodeText, code)) {
    s.fault = "Buchstaben oder Zeichen in der Bankleitzahl";
  } else if (code.empty()) {
    s.fault = "keine Bankleitzahl";
  } else if (code.size() != 8) {
    s.fault = "die Bankleitzahl hat nicht 8 Ziffern";
  } else if (!digitsOf(accountNoText, account)) {
    s.fault = "Buchstaben oder Zeichen in der Kontonummer";
  } else if (account.empty()) {
    s.fault = "keine Kontonummer";
  } else {
    const std::size_t first = account.find_first_not_of('0');
    if (first == std::string::npos) {
      s.fault = "die Kontonummer ist 0";
    } else if (account.size() - first > 10) {
      s.fault = "die Kontonummer hat mehr als 10 Ziffern";
    } else {
      s.connection = {code, account.substr(first)};
    }
  }
  return s;
}

}  // namespace finovar
