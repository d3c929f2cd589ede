#pragma once
// finovar-sepa's work: a transfer or debit file (or a range of its records,
// or the records of a date span) as a SEPA file. Every record is checked
// first; one that cannot go to a bank is told with its number and reason
// and left out. Then the file is written in one go: a payment group per
// own account and date, the totals of the converted amounts. Standard
// error ends with the count and the sums in both currencies.
#include <optional>
#include <ostream>
#include <string>

#include "banking/bank_data.h"
#include "tools/sepa/arguments.h"

namespace finovar {

struct SepaContext {
  const BankData& banks;
  std::optional<std::string> creditorIdSetting;  // FINOVAR_GLAEUBIGER_ID as given
  Date today;
  std::string timeOfDay;   // "HH:MM:SS"
  std::string uniquePart;  // 8 letters and digits from the system's random source
};

// The exit status: 0 every record went, 1 some were left out or nothing
// could be written, 2 a wrong call or setting (nothing written).
int runSepa(const SepaArguments& args, const SepaContext& context, std::ostream& err);

}  // namespace finovar
