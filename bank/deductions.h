#pragma once
// What the deduction screens share: the entry of a deduction's fields, run
// by a new deduction and by the change of a shown one, and showing a
// record's fields on the screen.
#include <string>
#include <string_view>

#include "bank/bank_program.h"
#include "bank/deduction_record.h"
#include "platform/files/record_file.h"

namespace finovar {

// Asks the fields of a deduction on the present screen, offering and
// updating the program-wide entry values (p.deductionValues), and stores it
// when the reason field is left forward: n == 0 appends a new one, else it
// is the change of record n, `previous` its stored bytes (the unwritten ones
// are kept). ESC in any field stores nothing.
// Always ends with the return to the menu.
Next enterDeduction(BankProgram& p, RecordFile& file, long long n, std::string_view previous);

// The net amount of a position on the entry screen ("#######.## DM" at
// column 60) and the net total (the sum of the net amounts as shown) at
// row 7, column 60, in 0 on 7.
void showEnteredNetAmount(BankProgram& p, int position, float amount);
void showEnteredNetTotal(BankProgram& p, const DeductionRecord& d);

}  // namespace finovar
