#pragma once
// The collective transfer forms of both editions, 24 printer lines each,
// and their printing with the printer-fault handling.
//
// The extended edition prints the transfer just entered from the screen
// data (the entered fields, the payee's and the user's master records), so
// it can print before the transfer is stored; its range printing and both
// printings of the standard edition work from the stored record.
#include <functional>
#include <string>
#include <string_view>

#include "bank/accounts.h"
#include "bank/bank_program.h"
#include "bank/transfer_record.h"
#include "platform/files/record_file.h"

namespace finovar {

inline constexpr int kTransferFormLines = 24;

// Which printing a stored transfer's form is for: the standard edition's
// range printing starts each form with ESC "P".
enum class TransferPrint { Single, Range };

// The extended edition's form of the transfer on the screen. The forms
// name their amount in `currency` (the forms of the DM years unless given).
std::string enteredTransferForm(const TransferEntry& entry, const UserAccount& sender, const PayeeAccount& payee,
                                Currency currency = Currency::DM);
// The form of a stored transfer in the edition's layout.
std::string storedTransferForm(Edition edition, const TransferRecord& record, TransferPrint use,
                               Currency currency = Currency::DM);

// The printer messages of the two printings (CP437).
std::string singleFormPrinterMessage();
std::string rangePrinterMessage();

// PrintTransferForm: prints one form; the message row is the caller's
// (cell 19). False when an error ended the printing (it has been told).
bool printTransferForm(BankProgram& p, std::string_view form);

// The printing of PrintTransferRange: the stored transfers first to last of
// the open transfer file, each on its form, then ESC "F". A record that
// cannot be read ends the printing (told on the message line). False when
// the printing did not run to its end.
bool printTransferRange(BankProgram& p, RecordFile& file, long long first, long long last);

// The same printing for any record file: `formOf` makes the form from a
// record's bytes; `recordWord` (UTF-8, "Lastschrift") names a record that
// cannot be read.
bool printRecordRange(BankProgram& p, RecordFile& file, long long first, long long last, const char* recordWord,
                      const std::function<std::string(std::string_view bytes)>& formOf);

}  // namespace finovar
