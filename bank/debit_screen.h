#pragma once
// The direct-debit screens on the mask "lastkto.cp2": the entry screen and
// the display screen with their title bars and headings, and the value
// areas written in 15 on 0.
#include "bank/accounts.h"
#include "bank/bank_program.h"
#include "bank/debit_record.h"

namespace finovar {

// The start of each function: entry block start values (message row 24),
// the files closed, the mask rows 2 to 25, title bar and heading.
void showDebitEntryScreen(BankProgram& p);
void showDebitDisplayScreen(BankProgram& p);

// The entry's areas: the creditor at row 20, the payer at rows 7 and 10.
void showCreditorAccount(BankProgram& p, const UserAccount& a);
void showPayerAccount(BankProgram& p, const PayeeAccount& a);

// A stored debit on the display screen.
void showDebit(BankProgram& p, const DebitRecord& r);

}  // namespace finovar
