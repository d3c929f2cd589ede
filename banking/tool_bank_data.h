#pragma once
// The bank data a tool of the suite works with, chosen the same way by every
// tool that looks banks up, so that a SEPA file, a payment code, an export
// and an import of the same accounts agree.
#include <memory>
#include <ostream>
#include <string_view>

#include "banking/bank_data.h"

namespace finovar {

// The Bundesbank file FINOVAR_BANKDATEN names, or nullptr when it cannot be
// used (told on `err` as "TOOL: FINOVAR_BANKDATEN: …"; the tool then stops:
// it works on no other data than the ones the user named). Without the
// setting Debian's data, a missing bank-code file among them told ("… Die
// BICs bleiben leer.").
std::unique_ptr<BankData> bankDataOfTool(std::string_view tool, std::ostream& err);

}  // namespace finovar
