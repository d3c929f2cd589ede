#pragma once
// The entered fields of a transfer in the order they are asked, for entry
// and for a change, in each edition; and asking them.
#include <span>

#include "bank/bank_program.h"
#include "program/entry_sequence.h"
#include "bank/transfer_record.h"

namespace finovar {

struct TransferField {
  EntryStep step;
  const char* recordField;                  // its name in the record layout
  std::string TransferEntry::* text;        // nullptr for the amount
  bool isDate = false;
};

std::span<const TransferField> transferEntryFields(Edition edition);
std::span<const TransferField> transferChangeFields(Edition edition);

// Asks the fields, offering and updating `entry`. F10 in the date field
// shows the calendar and goes on as if the field had been confirmed when it
// holds a whole date (else the field is asked again); with `checkYear` a day
// that does not exist or a year before the working year beeps and is asked
// again. F2 in the first field ends with BackFromFirst. `changed` collects
// the layout names of the fields taken.
SequenceEnd askTransferFields(BankProgram& p, std::span<const TransferField> fields, TransferEntry& entry,
                              bool checkYear, std::vector<const char*>* changed = nullptr);


}  // namespace finovar
