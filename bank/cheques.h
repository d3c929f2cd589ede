#pragma once
// What the cheque screens share: the field colours of the cheque screen,
// the entry of a cheque's fields (a new cheque and the change of a shown
// one), and the second choice line that follows storing.
#include <array>
#include <string_view>

#include "bank/bank_program.h"
#include "bank/cheque_record.h"
#include "platform/files/record_file.h"

namespace finovar {

// While it lives, every field and value of the cheque screen stands in 0 on
// 7 (cells 15 to 18); the colours the program had are put back after.
class ChequeColours {
 public:
  explicit ChequeColours(BankProgram& p);
  ~ChequeColours();
  ChequeColours(const ChequeColours&) = delete;
  ChequeColours& operator=(const ChequeColours&) = delete;

 private:
  BankProgram& p_;
  std::array<float, 4> saved_;
};

enum class ChequeEntryEnd { Stored, Abandoned };

// Asks the kind of cheque and the other fields on the present screen (the
// entry values in p.chequeValues) and stores the cheque: n == 0 appends a
// new one and sets n to the number it got; else it is the change of record
// n, `previous` its stored bytes (the unwritten ones are kept). ESC in any
// field stores nothing.
ChequeEntryEnd enterCheque(BankProgram& p, RecordFile& file, long long& n, std::string_view previous);

// ShowCheques from its second choice line, cheque n (0: none) being the one
// shown or just stored.
Next chequeChoices(BankProgram& p, RecordFile& file, long long n);

}  // namespace finovar
