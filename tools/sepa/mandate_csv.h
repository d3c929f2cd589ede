#pragma once
// The mandates file's rows as the suite's CSV reader gives them (UTF-8,
// Windows-1252 or the PC's code page, "," or ";"). Only this file knows that
// reader.
#include <optional>
#include <string>
#include <vector>

namespace finovar {

struct MandateCsvRow {
  long long line = 0;
  std::vector<std::string> cells;  // CP437
  std::string fault;               // German (UTF-8), empty when the row could be read
};

// The rows of the file at `path` and, in `readAs`, the character set they
// were read in ("Windows-1252"); nullopt with a German `problem` when it is
// missing, no regular file, no text, mixes two character sets, holds too
// many rows or cannot be read.
std::optional<std::vector<MandateCsvRow>> readMandateCsv(const std::string& path, std::string& problem,
                                                         std::string& readAs);

}  // namespace finovar
