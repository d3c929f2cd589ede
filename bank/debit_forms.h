#pragma once
// The direct-debit forms of both editions, 24 printer lines each, made from
// a debit record. The form printed right after the entry and the one
// printed from the stored record differ a little (how much of the payer's
// name is printed, where condensed print ends, what the flag for the
// creditor block must say); `DebitPrint` chooses.
#include <string>

#include "bank/debit_record.h"
#include "bank/edition.h"
#include "platform/host/currency.h"

namespace finovar {

inline constexpr int kDebitFormLines = 24;

enum class DebitPrint {
  Entered,  // the debit on the entry screen (stored or not yet)
  Stored,   // a debit read back from the file
};

// The form, its amount named in `currency` (DM unless given).
std::string debitForm(Edition edition, const DebitRecord& record, DebitPrint use,
                      Currency currency = Currency::DM);

// Whether the form carries the creditor block.
bool printsCreditorBlock(Edition edition, const DebitRecord& record, DebitPrint use);

}  // namespace finovar
