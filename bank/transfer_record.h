#pragma once
// The yearly transfer file ("UEBER." + year in the extended edition, 390
// bytes a record; "NUEBER." + year in the standard edition, 412 bytes) and
// its record. Record n is transfer number n.
//
// One struct serves both editions: the extended edition has the three
// document numbers with their extras and the remark, the standard edition
// the two text lines; the fields an edition does not have stay empty.
#include <string>
#include <string_view>

#include "bank/accounts.h"
#include "bank/edition.h"
#include "bank/payment_accounts.h"
#include "records/record_layout.h"

namespace finovar {

// The sender is the own account, the payee the party.
struct TransferRecord : PaymentAccounts {
  // extended edition
  std::string documentNo1, documentExtra1, documentNo2, documentExtra2, documentNo3, documentExtra3;
  // standard edition
  std::string textLine1, textLine2;
  std::string transferDate;
  float amount = 0;
  std::string remark;  // extended edition
  std::string payeeAgreement;
};

// The fields the user enters for a transfer (CP437 texts as the engine
// returned them), the edition's own ones filled, the others empty.
struct TransferEntry {
  std::string documentNo1, documentExtra1, documentNo2, documentExtra2, documentNo3, documentExtra3;
  std::string textLine1, textLine2;
  std::string transferDate;
  float amount = 0;
  std::string remark;
};

const RecordLayout<TransferRecord>& transferLayout(Edition edition);
inline int transferRecordLength(Edition edition) { return transferLayout(edition).length(); }

// "UEBER.90" / "NUEBER.90" for the two-digit year.
std::string transferFileName(Edition edition, std::string_view dataYear);

// The record of a transfer from the chosen user account, the chosen payee
// and the entered fields.
TransferRecord makeTransferRecord(const UserAccount& sender, const PayeeAccount& payee,
                                  const TransferEntry& entry);

// The entered fields of a stored record, and back into it.
TransferEntry entryOf(const TransferRecord& r);
void applyEntry(TransferRecord& r, const TransferEntry& e);

// Whether the form carries the holder's own account ("J" in the flag).
inline bool printsOwnAccount(std::string_view flag) { return !flag.empty() && flag.front() == 'J'; }

}  // namespace finovar
