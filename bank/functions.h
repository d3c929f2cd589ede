#pragma once
// The functions the main menu starts. Each owns the screen until it returns
// what comes next to the menu loop.
#include "bank/bank_program.h"

namespace finovar {

Next startAddressManager(BankProgram& p);  // item 1
Next startGuaranteeRegister(BankProgram& p);  // item 2
Next runInformation(BankProgram& p);  // item 7
Next createUserAccount(BankProgram& p);  // item 3
Next showUserAccount(BankProgram& p);  // item 4
Next createPayeeAccount(BankProgram& p);  // item 5
Next showPayeeAccount(BankProgram& p);  // item 6
Next enterTransfers(BankProgram& p);  // item 8
Next showTransfers(BankProgram& p);  // item 9
Next enterDebits(BankProgram& p);  // item 10
Next showDebits(BankProgram& p);  // item 11
Next newDeduction(BankProgram& p);  // item 12
Next showDeductions(BankProgram& p);  // item 13
Next newCheque(BankProgram& p);  // item 14
Next showCheques(BankProgram& p);  // item 15
Next changeSystemYear(BankProgram& p);  // item 16
// A function that is not there yet: straight back to the menu.
Next notYetAvailable(BankProgram& p);

}  // namespace finovar
