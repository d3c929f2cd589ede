#pragma once
// The columns the export adds to the own accounts and the payees: the IBAN
// by the standard rule, the BIC from the bank-code file, and the result of
// the bank's account check (or why the stored connection cannot be read).
#include <string>
#include <string_view>

#include "tools/export/csv_export.h"

namespace finovar {

inline constexpr std::string_view kIbanColumn = "IBAN";
inline constexpr std::string_view kBicColumn = "BIC";
inline constexpr std::string_view kCheckColumn = "AccountCheck";

// "IBAN,BIC,AccountCheck"
std::string accountColumnsHeader();
// The three cells of a stored bank code and account number (CP437 texts as
// the record holds them), with their commas. `wroteIban` is set when the
// IBAN cell is filled.
void accountColumnCells(std::string_view bankCode, std::string_view accountNo, const CsvOptions& options,
                        bool& wroteIban, CsvOut& out);

}  // namespace finovar
