#include "banking/tool_bank_data.h"

#include <string>

#include "platform/host/settings.h"

namespace finovar {

std::unique_ptr<BankData> bankDataOfTool(std::string_view tool, std::ostream& err) {
  std::string problem;
  if (const std::optional<std::string> named = bankDataSetting(); named && !named->empty()) {
    std::unique_ptr<BankData> banks = BankData::fromBankCodeFile(*named, problem);
    if (!banks) err << tool << ": FINOVAR_BANKDATEN: " << problem << "\n";
    return banks;
  }
  std::unique_ptr<BankData> banks = BankData::installed(problem);
  if (!problem.empty()) err << tool << ": " << problem << " Die BICs bleiben leer.\n";
  return banks;
}

}  // namespace finovar
