#include "bank/accounts.h"

#include <algorithm>

#include "platform/number_text.h"

namespace finovar {

const RecordLayout<UserAccount>& userAccountLayout() {
  static const RecordLayout<UserAccount> layout = {
      {"Name", 26, &UserAccount::name},
      {"Street", 26, &UserAccount::street},
      {"PostCode", 4, &UserAccount::postCode},
      {"City", 26, &UserAccount::city},
      {"BankName", 20, &UserAccount::bankName},
      {"BankPlace", 20, &UserAccount::bankPlace},
      {"ExtraNumber", 4, &UserAccount::extraNumber},
      {"AccountNo", 10, &UserAccount::accountNo},
      {"BankCode", 8, &UserAccount::bankCode},
      {"PrintOwnAccount", 4, &UserAccount::printOwnAccount},
      {"filler", 2, Filler{}},
  };
  return layout;
}

const RecordLayout<PayeeAccount>& payeeAccountLayout() {
  static const RecordLayout<PayeeAccount> layout = {
      {"Name", 26, &PayeeAccount::name},
      {"Street", 26, &PayeeAccount::street},
      {"PostCode", 4, &PayeeAccount::postCode},
      {"City", 18, &PayeeAccount::city},
      {"ExtraDigit", 4, &PayeeAccount::extraDigit},
      {"BankName", 20, &PayeeAccount::bankName},
      {"BankPlace", 20, &PayeeAccount::bankPlace},
      {"ExtraNumber", 4, &PayeeAccount::extraNumber},
      {"AccountNo", 10, &PayeeAccount::accountNo},
      {"BankCode", 8, &PayeeAccount::bankCode},
      {"Agreement", 23, &PayeeAccount::agreement},
      {"filler", 17, Filler{}},
  };
  return layout;
}

// The searches compare the key field in the raw record and decode only the
// record they end on, so that a search over a large register costs little
// more than reading the file.
Found<UserAccount> findUserAccount(RecordFile& file, double accountNo) {
  static const int offset = userAccountLayout().offsetOf("AccountNo");
  Found<UserAccount> found;
  const long long count = file.count();
  std::string bytes;
  for (long long n = 1; n <= count && file.read(n, bytes); ++n) {
    found.readAny = true;
    if (textValue(std::string_view(bytes).substr(offset, 10)) == accountNo) {
      found.number = n;
      break;
    }
  }
  if (found.readAny) found.record = userAccountLayout().decode(bytes);
  return found;
}

Found<PayeeAccount> findPayee(RecordFile& file, std::string_view key, std::size_t length) {
  std::string wanted(key.substr(0, std::min(length, key.size())));
  wanted.resize(length, ' ');
  Found<PayeeAccount> found;
  const long long count = file.count();
  std::string bytes;
  for (long long n = 1; n <= count && file.read(n, bytes); ++n) {
    found.readAny = true;
    if (bytes.compare(0, length, wanted) == 0) {
      found.number = n;
      break;
    }
  }
  if (found.readAny) found.record = payeeAccountLayout().decode(bytes);
  return found;
}

PayeeAccount readPayee(RecordFile& file, long long n) {
  std::string bytes;
  if (!file.read(n, bytes)) bytes.clear();
  return payeeAccountLayout().decode(bytes);
}

}  // namespace finovar
