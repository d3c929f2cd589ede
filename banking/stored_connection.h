#pragma once
// A bank connection as the record files hold it (texts of the width the
// user typed them in, blank-padded) made into digits, or the reason it
// cannot be: the bank code must be 8 digits, the account number 1 to 10
// digits (blanks between digit groups are dropped, leading zeros beyond
// ten places too).
#include <string>
#include <string_view>

#include "banking/iban.h"

namespace finovar {

struct StoredConnection {
  BankConnection connection;
  std::string fault;  // German, empty when the connection is readable
  bool ok() const { return fault.empty(); }
};

StoredConnection readStoredConnection(std::string_view bankCodeText, std::string_view accountNoText);

}  // namespace finovar
