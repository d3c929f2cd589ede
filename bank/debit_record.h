#pragma once
// The yearly direct-debit file ("LAST." + year in the extended edition,
// "NLAST." + year in the standard edition) and its record of 490 bytes, the
// same in both editions. Record n is debit number n. The fields fill the
// first 424 bytes; the 66 after them are blanks in a new record and are
// never written by a change.
#include <string>
#include <string_view>

#include "bank/accounts.h"
#include "bank/edition.h"
#include "bank/payment_accounts.h"
#include "records/record_layout.h"

namespace finovar {

// The creditor is the own account, the payer the party.
struct DebitRecord : PaymentAccounts {
  std::string textLine1, textLine2, textLine3;  // line 3 stays blank in the standard edition
  std::string debitDate;
  float amount = 0;
  std::string textLine4;  // blank in the standard edition
};

// What the user enters for a debit; it survives "(N)eu" as the next offer.
struct DebitEntry {
  std::string debitDate;
  std::string textLines[4];  // the standard edition uses the first two
  float amount = 0;
};

inline constexpr int kDebitRecordLength = 490;

const RecordLayout<DebitRecord>& debitLayout();

// "LAST.90" / "NLAST.90" for the two-digit year.
std::string debitFileName(Edition edition, std::string_view dataYear);

// The record of a debit to the credit of `creditor`, collected from `payer`.
DebitRecord makeDebitRecord(const UserAccount& creditor, const PayeeAccount& payer, const DebitEntry& entry);

// The entered fields of a stored record, and back into it.
DebitEntry entryOf(const DebitRecord& r);
void applyEntry(DebitRecord& r, const DebitEntry& e);

// The layout names of the fields a change may rewrite.
inline constexpr const char* kDebitTextFields[4] = {"TextLine1", "TextLine2", "TextLine3", "TextLine4"};

}  // namespace finovar
