#include "bank/accounts.h"

#include <algorithm>

#include "platform/host/number_text.h"
#include "records/record_scan.h"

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
template <typename Record>
Found<Record> found(RecordFile& file, const RecordLayout<Record>& layout, ScanEnd end) {
  Found<Record> f;
  f.status = file.lastStatus();
  f.number = end.match;
  f.readAny = end.last != 0;
  std::string bytes;
  if (f.readAny && file.read(end.last, bytes)) f.record = layout.decode(bytes);
  return f;
}

Found<UserAccount> findUserAccount(RecordFile& file, double accountNo) {
  static const int offset = userAccountLayout().offsetOf("AccountNo");
  return found(file, userAccountLayout(), scanRecords(file, [&](std::string_view bytes) {
                 return textValue(bytes.substr(offset, 10)) == accountNo;
               }));
}

Found<PayeeAccount> findPayee(RecordFile& file, std::string_view key, std::size_t length) {
  std::string wanted(key.substr(0, std::min(length, key.size())));
  wanted.resize(length, ' ');
  return found(file, payeeAccountLayout(),
               scanRecords(file, [&](std::string_view bytes) { return bytes.substr(0, length) == wanted; }));
}

PayeeAccount readPayee(RecordFile& file, long long n) {
  std::string bytes;
  if (!file.read(n, bytes)) bytes.clear();
  return payeeAccountLayout().decode(bytes);
}

}  // namespace finovar
