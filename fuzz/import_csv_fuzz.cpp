// A CSV file of any bytes read and checked as payees to import. The reader
// keeps its bounds, every row it passes is a whole record, and what passes
// comes back unchanged through the export and a second import.
#include <cstdlib>
#include <sstream>

#include "banking/bank_data.h"
#include "tools/export/record_kinds.h"
#include "tools/import/import_rows.h"

using namespace finovar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const BankData banks{BicTable()};
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  {
    const std::unique_ptr<CsvReader> rows = CsvReader::fromBytes(std::string(bytes));
    CsvRow r;
    while (rows->next(r)) {
      if (r.cells.size() > kMaxCsvCells) std::abort();
      for (const std::string& cell : r.cells)
        if (cell.size() > kMaxCsvFieldBytes) std::abort();
    }
  }
  const AccountKind& kind = payeeAccountKind();
  const std::unique_ptr<CsvReader> reader = CsvReader::fromBytes(std::string(bytes));
  const CheckedFile checked = checkRows(kind, *reader, {}, banks);
  std::string records;
  for (const CheckedRow& r : checked.rows) {
    if (!r.record.empty() && r.record.size() != static_cast<std::size_t>(kind.recordLength)) std::abort();
    if (!r.record.empty() && !r.fault.empty()) std::abort();
    records += r.record;
  }
  if (records.empty()) return 0;
  std::ostringstream csv, err;
  RecordSource in(records);
  const CsvOptions options{.banks = &banks};
  kindOfFile(kind.fileName)->write(in, csv, err, options);
  const std::unique_ptr<CsvReader> back = CsvReader::fromBytes(csv.str());
  const CheckedFile again = checkRows(kind, *back, {}, banks);
  std::string stored;
  for (const CheckedRow& r : again.rows) stored += r.record;
  if (stored != records) std::abort();
  return 0;
}
