#pragma once
// The user's own accounts ("benutzer.dat", 150 bytes a record) and the
// payees ("Konto.dat", 180 bytes). All fields are text, numbers stored as
// the digits the user typed.
#include <string>

#include "records/record_layout.h"

namespace finovar {

struct UserAccount {
  std::string name, street, postCode, city, bankName, bankPlace, extraNumber, accountNo, bankCode,
      printOwnAccount;
};

struct PayeeAccount {
  std::string name, street, postCode, city, extraDigit, bankName, bankPlace, extraNumber, accountNo, bankCode,
      agreement;
};

inline constexpr const char* kUserAccountFile = "benutzer.dat";
inline constexpr const char* kPayeeAccountFile = "Konto.dat";

const RecordLayout<UserAccount>& userAccountLayout();
const RecordLayout<PayeeAccount>& payeeAccountLayout();

}  // namespace finovar
