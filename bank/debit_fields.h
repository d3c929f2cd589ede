#pragma once
// The fields of a direct debit the user enters or changes: the debit date,
// the text lines of the edition (four or two) and the amount, in that order.
#include "bank/bank_program.h"
#include "bank/debit_record.h"
#include "program/entry_sequence.h"

namespace finovar {

enum class DebitFieldUse {
  Entry,   // a new debit: the date must not lie before the working year
  Change,  // a stored one: the stored values stay visible, no year check
};

// Asks the fields, offering and updating `entry`. F10 in the date and in
// the first text line shows the calendar and takes the field as it stands.
// F2 in the date ends with BackFromFirst. `changed`, when given, collects
// the layout names of the fields taken.
SequenceEnd askDebitFields(BankProgram& p, DebitFieldUse use, DebitEntry& entry,
                           std::vector<const char*>* changed = nullptr);

// The rows at which the edition shows its text lines (0: not shown).
int debitTextRow(Edition edition, int line);

}  // namespace finovar
