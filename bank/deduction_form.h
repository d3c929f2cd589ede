#pragma once
// The printout of one deduction: 73 lines of continuous paper at 12
// characters per inch, emphasized, with the positions in a box and the net
// total, the VAT and the gross total under them.
#include <string>

#include "bank/bank_program.h"
#include "bank/deduction_record.h"

namespace finovar {

inline constexpr int kDeductionFormLines = 73;

// The bytes of the printout (ESC "M" and ESC "E" before line 7, ESC "F"
// after line 73); the VAT at `vatRate` hundredths of a percent, named in
// its line; the amounts named in `currency` (DM unless given).
std::string deductionForm(const DeductionRecord& r, int vatRate, Currency currency = Currency::DM);

// Prints it with the printer-fault handling (the message row is the
// caller's); false when an error ended the printout (it has been told).
bool printDeduction(BankProgram& p, const DeductionRecord& r);

}  // namespace finovar
