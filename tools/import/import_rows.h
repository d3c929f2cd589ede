#pragma once
// The rows of a CSV file checked as new records of an account file: the
// header names the columns (the export's own names or the German ones of
// the masks, see kGermanColumns, with an IBAN column in place of account
// number and bank code, a BIC column checked against the bank data); every
// row is checked by the rules of the account's screen, the record's widths
// and the bank's account check, and compared with the stored records and
// the rows before it, one row at a time.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "banking/bank_data.h"
#include "program/value_rules.h"
#include "tools/import/account_kind.h"
#include "tools/import/csv_reader.h"
#include "tools/import/duplicate_index.h"

namespace finovar {

struct CheckedRow {
  long long line = 0;
  std::string name;       // UTF-8, for the report (at most kShownChars characters)
  std::string record;     // the record's bytes when the row is good
  std::string fault;      // German: why it cannot be stored
  std::string notice;     // German: what the user should know (the record is stored)
  std::string duplicate;  // German: why it is left out as stored already
};

// A German column name and the field (its name in the record layout) it
// fills.
struct GermanColumn {
  const char* name;  // UTF-8
  const char* field;
};
extern const std::vector<GermanColumn> kGermanColumns;

// A text of the file as a message shows it: at most this many characters,
// then "…".
inline constexpr std::size_t kShownChars = 40;
std::string shownText(std::string_view utf8);

class AccountRows {
 public:
  AccountRows(const AccountKind& kind, const BankData& banks);
  // The header row; false with the German fault when it cannot be used.
  bool takeHeader(const CsvRow& header, std::string& fault);
  // Record n (1-based) of the account file as it is now, for the check
  // against what is stored.
  void addStored(std::string_view record, long long n);
  // Room made at once for the accounts of `n` stored records and rows (up
  // to a bound: a hostile file's lines need not be rows).
  void expect(long long n) { known_.reserve(static_cast<std::size_t>(std::clamp(n, 0LL, 1100000LL))); }
  // A row after the header. A good row is remembered for the rows after it.
  const CheckedRow& check(const CsvRow& row);

 private:
  bool has(std::size_t field) const;
  CheckedRow& failed(std::string fault);
  const std::string& title(std::size_t field) const;
  bool takeIban(const std::string& iban);
  bool checkBic(const std::string& bic, const BankConnection& c);
  void fillBank(const BankConnection& c);

  const AccountKind& kind_;
  const BankData& banks_;
  std::vector<int> columns_;  // the field of each column, or one of the kinds of other cells
  std::vector<bool> present_;
  // Each field's column as the header names it, for the faults of a row.
  std::vector<std::string> titles_;
  std::vector<ValueRules> rules_;
  DuplicateIndex known_;
  CheckedRow out_;
  std::vector<std::string> values_;
};

// The whole file at once, for a small one: the header's fault, or every
// row checked.
struct CheckedFile {
  std::string fault;  // the header or the file as a whole cannot be used
  std::vector<CheckedRow> rows;
};
CheckedFile checkRows(const AccountKind& kind, CsvReader& reader, const std::vector<std::string>& stored,
                      const BankData& banks);

}  // namespace finovar
