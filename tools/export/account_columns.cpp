#include "tools/export/account_columns.h"

#include "banking/bank_data.h"
#include "banking/stored_connection.h"

namespace finovar {

std::string accountColumnsHeader() {
  return std::string(kIbanColumn) + "," + std::string(kBicColumn) + "," + std::string(kCheckColumn);
}

void accountColumnCells(std::string_view bankCode, std::string_view accountNo, const CsvOptions& options,
                        bool& wroteIban, CsvOut& out) {
  const StoredConnection stored = readStoredConnection(bankCode, accountNo);
  if (!stored.ok()) {
    out.append(",,");
    out.field(stored.fault);
    return;
  }
  AccountFacts facts;
  if (options.banks) {
    facts = options.banks->facts(stored.connection, false);
  } else if (const std::optional<std::string> iban = germanIban(stored.connection)) {
    facts.iban = *iban;
  }
  if (!facts.iban.empty()) wroteIban = true;
  out.field(facts.iban);
  out.comma();
  out.field(facts.bic);
  out.comma();
  if (!facts.deletion.empty()) {
    out.field(facts.deletion);
  } else if (!facts.ibanRule.empty()) {
    out.field(std::string(options.banks ? accountCheckText(facts.check) : "") + "; " +
              ibanRuleNotice(stored.connection.bankCode, facts.ibanRule));
  } else if (options.banks) {
    out.field(accountCheckText(facts.check));
  }
}

}  // namespace finovar
