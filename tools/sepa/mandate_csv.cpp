#include "tools/sepa/mandate_csv.h"

#include "tools/import/csv_reader.h"

namespace finovar {

namespace {

// A mandates file holds one row a payer; more than this is no such file,
// and its rows would be held in memory.
constexpr std::size_t kMaxMandateRows = 200'000;

}  // namespace

std::optional<std::vector<MandateCsvRow>> readMandateCsv(const std::string& path, std::string& problem,
                                                         std::string& readAs) {
  std::string why;
  const std::unique_ptr<CsvReader> reader = CsvReader::openFile(path, why);
  if (!reader) {
    problem = path + ": " + why;
    return std::nullopt;
  }
  if (const std::string refusal = reader->encodingRefusal(); !refusal.empty()) {
    problem = path + " " + refusal;
    return std::nullopt;
  }
  readAs = encodingName(*reader->encoding().encoding);
  std::vector<MandateCsvRow> rows;
  CsvRow row;
  while (reader->next(row)) {
    if (rows.size() == kMaxMandateRows) {
      problem = path + " hat mehr als " + std::to_string(kMaxMandateRows) + " Zeilen, für eine Mandatsliste zu viele";
      return std::nullopt;
    }
    rows.push_back({row.line, std::move(row.cells), std::move(row.fault)});
  }
  if (!reader->readFault().empty()) {
    problem = path + ": " + reader->readFault();
    return std::nullopt;
  }
  return rows;
}

}  // namespace finovar
