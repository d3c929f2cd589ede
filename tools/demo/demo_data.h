#pragma once
// A demo data directory: a few own accounts, payees, transfers and direct
// debits of both editions, deductions, cheques and guarantees, all of one year, so that a
// newcomer sees lists and forms at once.
#include <filesystem>
#include <string>

namespace finovar {

// Writes the demo files of `year` into `dir`, which is created when it does
// not exist. False, with the reason, when `dir` is not empty (nothing is
// written then), cannot be created, or a file cannot be written. Every text
// is CP437, as the programs write it.
bool writeDemoData(const std::filesystem::path& dir, int year, std::string& why);

}  // namespace finovar
