#pragma once
// The bank program's state for one run: the entry session (host, entry
// block, engine), the edition, the working year and date, and the saved
// menu screen.
#include <array>
#include <string>

#include "bank/cheque_record.h"
#include "bank/deduction_record.h"
#include "bank/edition.h"
#include "bank/transfer_record.h"
#include "program/entry_session.h"
#include "platform/host/settings.h"

namespace finovar {

// What a function of the bank program hands back to the menu loop.
enum class Next {
  ReturnToMenu,         // menu screen back, bar on item 1
  ReturnToMenuNewYear,  // the same, with the new year patched into the title bar
  Ended,                // the program is over (ended, or replaced by another)
};

struct BankProgram : EntrySession {
  BankProgram(Host& h, Edition e) : EntrySession(h), edition(e), vatRate(vatRateSetting()) {}

  Edition edition;
  std::string dataYear;     // DataYear: last two digits of the system year
  std::string displayDate;  // DisplayDate: DD.MM.YYYY
  std::string newYearText;  // the four digits ReturnToMenuNewYear writes
  // The currency the amounts of the working year are named in (EUR from
  // 2002 on, or FINOVAR_WAEHRUNG).
  Currency currency = Currency::DM;
  VideoMemory::Cells menuScreen{};

  // The current entry values of each screen: they survive from one record to
  // the next for the whole run, so confirming a field copies the last value.
  std::array<std::string, 10> userValues;
  std::array<std::string, 11> payeeValues;
  TransferEntry transferValues;
  // Deductions and cheques: the entry values of the last one entered or
  // loaded for a change (a cheque's three marks are asked anew each time).
  DeductionRecord deductionValues;
  ChequeRecord chequeValues;
  // The VAT rate of the deductions in hundredths of a percent (FINOVAR_MWST).
  int vatRate = kDefaultVatRate;
  // Transfer display: the list name (kept for the run) and the last range.
  std::string transferListName;
  long long rangeFirst = 0, rangeLast = 0;

  // DataYear, DisplayDate and the currency from the system date, DataYear
  // and DisplayDate also into the entry block.
  void computeDates();
};

// Runs the bank program from start-up to its end.
void runBankProgram(Host& host, Edition edition);

}  // namespace finovar
