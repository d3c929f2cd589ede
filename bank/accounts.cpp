#include "bank/accounts.h"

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

}  // namespace finovar
