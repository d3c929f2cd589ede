#pragma once
// The record files of the suite the export knows: each kind with its name
// for the command line, how its file is named, and its CSV writer.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/export/csv_export.h"
#include "tools/export/record_source.h"

namespace finovar {

struct RecordKind {
  const char* name;     // for --art
  const char* pattern;  // the file name, case ignored; "*" stands for the year
  // Writes the records of `in` as CSV; the number of damaged records.
  std::function<int(RecordSource& in, std::ostream& out, std::ostream& err, const CsvOptions& options)> write;
  // An account file: its rows carry IBAN, BIC and the account check, for
  // which `write` wants the banks' data in the options.
  bool accounts = false;
};

const std::vector<RecordKind>& recordKinds();
// The kind of a file by its name ("NUEBER.90" is the standard edition's transfers).
const RecordKind* kindOfFile(std::string_view fileName);
const RecordKind* kindNamed(std::string_view name);

}  // namespace finovar
