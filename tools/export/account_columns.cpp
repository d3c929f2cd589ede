#include "tools/export/account_columns.h"

#include "banking/bank_data.h"
#include "banking/stored_connection.h"

namespace finovar {

std::string accountColumnsHeader() {
  return std::string(kIbanColumn) + "," + std::string(kBicColumn) + "," + std::string(kCheckColumn);
}

std::string accountColumnCells(std::string_view bankCode, std::string_view accountNo, const CsvOptions& options,
                               bool& wroteIban) {
  const StoredConnection stored = readStoredConnection(bankCode, accountNo);
  if (!stored.ok()) return ",," + csvField(stored.fault);
  AccountFacts facts;
  if (options.banks) {
    facts = options.banks->facts(stored.connection, false);
  } else if (const std::optional<std::string> iban = germanIban(stored.connection)) {
    facts.iban = *iban;
  }
  if (!facts.iban.empty()) wroteIban = true;
  std::string check = options.banks ? std::string(accountCheckText(facts.check)) : std::string();
  if (!facts.deletion.empty()) check = facts.deletion;
  else if (!facts.ibanRule.empty()) check += "; " + ibanRuleNotice(stored.connection.bankCode, facts.ibanRule);
  return csvField(facts.iban) + "," + csvField(facts.bic) + "," + csvField(check);
}

}  // namespace finovar
