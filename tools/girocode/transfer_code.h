#pragma once
// A transfer of the register as a payment code: checked and converted by
// the same rules as for a SEPA file (IBAN, BIC, account check, DM before
// 2002, the SEPA character set and lengths), so that the code and the SEPA
// file of a record agree field for field.
#include <optional>
#include <string>
#include <vector>

#include "banking/bank_data.h"
#include "tools/girocode/qr_symbol.h"
#include "tools/sepa/payment.h"

namespace finovar {

struct TransferCode {
  Payment payment;
  std::string payload;
  QrSymbol symbol;
};

struct CodeOrReason {
  std::optional<TransferCode> code;
  std::string reason;              // German, why the record gets no code
  std::vector<std::string> notes;  // German, what the user should know although it gets one
  std::vector<RuleBank> ruleBanks;  // the record's banks that compute some IBANs by a rule of their own
};

CodeOrReason transferCodeOf(const StoredPayment& stored, long long number, const Conversion& conversion,
                            const BankData& banks);

}  // namespace finovar
