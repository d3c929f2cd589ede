#pragma once
// The screens of the bank program drawn from their mask files, each with
// its overlays (title bar, heading, bottom rows) in their order.
#include "bank/bank_program.h"

namespace finovar {

enum class BankMask { Menu, UserAccount, PayeeAccount, Transfer, Deduction, Cheque };

// ShowMask: the menu instance uses p.displayDate for its title bar; the
// others that write one take the date from the system date themselves.
// The colours of the last overlay stay set (0 on 7 for most screens).
void showMask(BankProgram& p, BankMask mask);

// How a function's screen starts: the cursor shown in its fields, the mask drawn.
void showFunctionScreen(BankProgram& p, BankMask mask);

// The record number of the account screens, at row 7, column 63.
void showAccountRecordNumber(BankProgram& p, long long n, int attr);

}  // namespace finovar
