#pragma once
// The user's own accounts ("benutzer.dat", 150 bytes a record) and the
// payees ("Konto.dat", 180 bytes). All fields are text, numbers stored as
// the digits the user typed.
#include <string>

#include "platform/files/record_file.h"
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

// The bytes to store for account n: a changed account keeps what its record
// holds in the bytes no field owns (read from the file now), a new one has
// blanks there.
template <typename Account>
std::string accountBytes(RecordFile& file, long long n, bool isNew, const RecordLayout<Account>& layout,
                         const Account& account) {
  std::string bytes;
  if (!isNew && !file.read(n, bytes)) bytes.clear();
  layout.encodeOver(bytes, account);
  return bytes;
}

// The result of a search from record 1: the number of the first record
// that matched (0 when none did) and the last record read; `status` tells
// why a search stopped before the end when a read failed.
template <typename Record>
struct Found {
  long long number = 0;
  Record record;
  bool readAny = false;
  IoStatus status;
};

// The first user account whose AccountNo has this numeric value.
Found<UserAccount> findUserAccount(RecordFile& file, double accountNo);
// The first payee whose Name begins with `key`, comparing exactly `length`
// characters (the key blank-padded or cut to that length; case matters).
Found<PayeeAccount> findPayee(RecordFile& file, std::string_view key, std::size_t length);
PayeeAccount readPayee(RecordFile& file, long long n);

}  // namespace finovar
