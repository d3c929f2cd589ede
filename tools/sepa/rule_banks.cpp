#include "tools/sepa/rule_banks.h"

namespace finovar {

void RuleBankRecords::add(const std::vector<RuleBank>& banks, long long number) {
  for (const RuleBank& b : banks) {
    auto& [rule, records] = banks_[b.bankCode];
    rule = b.rule;
    if (records.empty() || records.back() != number) records.push_back(number);
  }
}

void RuleBankRecords::tell(std::ostream& err) const {
  for (const auto& [code, ruleAndRecords] : banks_) {
    const auto& [rule, records] = ruleAndRecords;
    err << "Die Bank " << code << " bildet manche IBANs nach eigener Regel " << rule << ": die IBAN "
        << (records.size() == 1 ? "des Satzes " : "der Sätze ");
    for (std::size_t i = 0; i < records.size(); ++i) err << (i > 0 ? ", " : "") << records[i];
    err << " vor dem Senden bestätigen lassen\n";
  }
}

void tellRuleRecordCount(std::ostream& err, long long count, bool leftOut) {
  if (count <= 0) return;
  err << count << (count == 1 ? " Satz" : " Sätze") << " bei Banken mit eigener IBAN-Regel"
      << (leftOut ? ", ausgelassen (--nur-standardregel)" : ", die IBANs vor dem Senden bestätigen lassen") << ".\n";
}

}  // namespace finovar
