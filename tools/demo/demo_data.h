#pragma once
// A demo data directory: a few own accounts, payees, transfers and direct
// debits of both editions, deductions, cheques and guarantees, all of one year, so that a
// newcomer sees lists and forms at once.
#include <filesystem>
#include <string>

namespace finovar {

// Writes the demo files for the two-digit `dataYear` (the year as four
// digits in `year`) into `dir`. False, with the reason, when `dir` already
// holds a record file of the suite (nothing is written then) or a file
// cannot be written.
bool writeDemoData(const std::filesystem::path& dir, int year, std::string& why);

}  // namespace finovar
