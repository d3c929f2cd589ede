#pragma once
// The banks with an IBAN rule of their own among the records of a run, and
// the records each concerns: told once per bank at the end of the records.
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tools/sepa/payment.h"

namespace finovar {

class RuleBankRecords {
 public:
  // Record `number` concerns each of `banks`.
  void add(const std::vector<RuleBank>& banks, long long number);
  // "Die Bank 12345678 bildet manche IBANs nach eigener Regel 000503: die
  // IBAN der Sätze 4, 9 vor dem Senden bestätigen lassen", a line a bank.
  void tell(std::ostream& err) const;

 private:
  // By bank code: the rule and the records.
  std::map<std::string, std::pair<std::string, std::vector<long long>>> banks_;
};

// The closing count of a run's `count` records at such banks, left out
// (--nur-standardregel) or written: "3 Sätze bei Banken mit eigener
// IBAN-Regel, die IBANs vor dem Senden bestätigen lassen.", a line.
void tellRuleRecordCount(std::ostream& err, long long count, bool leftOut);

}  // namespace finovar
