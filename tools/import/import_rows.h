#pragma once
// The rows of a CSV file checked as new records of an account file: the
// header names the columns (the export's own header, or any of its field
// names with an IBAN column in place of account number and bank code);
// every row is checked by the rules of the account's screen, the record's
// widths and the bank's account check, and compared with the stored
// records and the rows before it.
#include <string>
#include <vector>

#include "banking/bank_data.h"
#include "tools/import/account_kind.h"
#include "tools/import/csv_reader.h"

namespace finovar {

struct CheckedRow {
  long long line = 0;
  std::string name;    // UTF-8, for the report
  std::string record;  // the record's bytes when the row is good
  std::string fault;   // German: why it cannot be stored
  std::string notice;  // German: what the user should know (the record is stored)
  std::string duplicate;  // German: why it is left out as stored already
};

struct CheckedFile {
  std::string fault;  // the header or the file as a whole cannot be used
  std::vector<CheckedRow> rows;
};

// `stored` holds the records of the account file as they are now.
CheckedFile checkRows(const AccountKind& kind, const CsvTable& table, const std::vector<std::string>& stored,
                      const BankData& banks);

}  // namespace finovar
