#pragma once
// One payment on its way from a record file to a SEPA file: first as the
// record holds it (either edition's transfer, or a debit), then checked and
// made into what the bank's file carries, or the reason it cannot go.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bank/debit_record.h"
#include "bank/transfer_record.h"
#include "banking/bank_data.h"
#include "banking/euro.h"
#include "tools/sepa/sepa_versions.h"

namespace finovar {

// The fields a payment needs, as stored (CP437, padded).
struct StoredPayment {
  std::string ownName, ownBankCode, ownAccountNo;
  std::string otherName, otherBankCode, otherAccountNo;
  std::string date;
  float amount = 0;
  std::string remittance;  // the document numbers and remark, or the text lines, joined
};

// A stored field without the blanks before and after it.
std::string trimmed(std::string_view field);

StoredPayment storedTransfer(const TransferRecord& r, Edition edition);
StoredPayment storedDebit(const DebitRecord& r);

struct Payment {
  long long number = 0;  // the record's number
  Date date;       // as the record holds it (it decides the currency)
  Date requested;  // the bank day the bank is asked to carry it out on
  std::string ownName, ownIban, ownBic;  // SEPA texts
  std::string otherName, otherIban, otherBic;
  Currency currency = Currency::EUR;  // of the record
  long long storedCents = 0;          // in the record's currency
  long long euroCents = 0;
  std::string remittance;
  std::string mandateId;  // debits: the payer's mandate, its signature date, the sequence
  Date mandateSigned;
  std::string sequence;
};

// How the amounts are read: by the date (DM before 2002), or one currency
// for the whole file.
struct Conversion {
  std::optional<Currency> wholeFile;
};

// The conversion of a run: the currency given on the command line for the
// whole file, else the one the user set for every year (FINOVAR_WAEHRUNG,
// the currency the screens name the amounts in, so the file holds what he
// typed in it), else by the date.
Conversion conversionOf(std::optional<Currency> given);

// A bank of the payment that computes some IBANs by a rule of its own.
struct RuleBank {
  std::string bankCode, rule;
};

struct Checked {
  std::optional<Payment> payment;
  std::string reason;              // German, why it cannot go
  std::vector<std::string> notes;  // German, what the user should know although it goes
  std::vector<RuleBank> ruleBanks;
};

// One side of a payment checked: its IBAN and BIC, or why it cannot go.
struct CheckedSide {
  std::string iban, bic, reason;
  std::vector<std::string> notes;
  std::optional<RuleBank> ruleBank;
};

// The sides checked so far, by side, bank code and account as stored: a
// file names the same own accounts and payees again and again, and the
// check of one gives the same every time. It holds a few thousand at most.
using SideCache = std::unordered_map<std::string, CheckedSide>;

// `cache`, when given, keeps the checked sides for the next records.
Checked checkPayment(const StoredPayment& s, long long number, const Conversion& conversion,
                     const BankData& banks, const SepaVersion& version, SideCache* cache = nullptr);

}  // namespace finovar
