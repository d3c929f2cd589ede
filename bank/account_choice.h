#pragma once
// Choosing the two accounts of a payment: one of the user's own accounts by
// its number, and a payee (or payer) by the first characters of the name,
// then browsed by record number with (V)or, (Z)urück and (N)ehmen. The
// transfers and the direct debits ask the same way with their own texts.
#include <functional>
#include <string>

#include "bank/accounts.h"
#include "bank/bank_program.h"
#include "platform/files/record_file.h"

namespace finovar {

struct OwnAccountQuestion {
  const char* message;     // UTF-8
  const char* descriptor;  // the number field
};

enum class OwnAccountEnd { Taken, Back, Escape };

// Asks until a user account with the typed number is found (the unknown
// number told, a pause, asked again); `chosen` is that account.
OwnAccountEnd askOwnAccount(BankProgram& p, RecordFile& users, const OwnAccountQuestion& q, UserAccount& chosen);

struct PayeeQuestion {
  const char* message;   // UTF-8, the name question
  const char* notFound;  // UTF-8, told before the question is asked again
  std::function<void(const PayeeAccount&)> show;
};

enum class PayeeEnd {
  Taken,        // "N" on the payee shown
  Back,         // F2 in the name field
  EscapeInName, // ESC in the name field
  EscapeInBrowse,
};

inline constexpr std::size_t kPayeeKeyLength = 6;

// The name question (offered as one blank): the first payee whose Name
// starts with the first six characters of the answer, blank-padded, is
// shown; browsing beeps at both ends and stays there.
PayeeEnd askPayee(BankProgram& p, RecordFile& payees, const PayeeQuestion& q, PayeeAccount& chosen);

}  // namespace finovar
