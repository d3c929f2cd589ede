#pragma once
// finovar-girocode's work: the transfers of a file, each checked as for a
// SEPA file, shown one at a time as payment codes on the terminal or
// written to a PDF (a page each), PNG or SVG (one transfer).
#include <ostream>

#include "banking/bank_data.h"
#include "tools/girocode/arguments.h"

namespace finovar {

// The exit status: 0 every selected record got its code, 1 records left
// out or nothing written, 2 a wrong call, 128 + n after signal n.
int runGirocode(const GirocodeArguments& args, const BankData& banks, std::ostream& err);

}  // namespace finovar
