#pragma once
// One run of the import: the CSV file read and checked row by row against
// the account file of the data directory, the report, and, after the
// user's yes, the new records appended under the data directory's lock,
// all of them or none.
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "banking/bank_data.h"
#include "platform/files/record_file.h"
#include "tools/import/account_kind.h"

namespace finovar {

struct ImportOptions {
  std::string csvFile;
  const AccountKind* kind = nullptr;
  bool probe = false;  // only check and report
  bool yes = false;    // store without asking
};

// Asks the user the question (UTF-8) and gives the answer; nullopt when
// there is no terminal to ask on.
using Confirm = std::function<std::optional<bool>(const std::string& question)>;

// The exit status: 0 stored (or nothing new, or --probe with every row
// good), 1 a row or the file at fault, the user said no, or nothing could
// be stored.
int runImport(const ImportOptions& options, const std::filesystem::path& dataDir, const BankData& banks, FileIo& io,
              const Confirm& confirm, std::ostream& err);

}  // namespace finovar
