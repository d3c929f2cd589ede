#pragma once
// The screens of the bank program drawn from their mask files, each with
// its overlays (title bar, heading, bottom rows) in their order.
#include <string_view>

#include "bank/bank_program.h"
#include "platform/files/record_file.h"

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

// Stores the record of an account screen: a new one at the end of the file
// as it is now (the number shown corrected when another program stored
// first), a changed one in place as record n. False when the disk refused.
bool storeAccountRecord(BankProgram& p, RecordFile& file, long long n, bool isNew, std::string_view bytes);

}  // namespace finovar
