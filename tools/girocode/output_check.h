#pragma once
// Where a tool of the suite may write the file the user names: the rules
// of finovar-sepa's -o, kept in one place for this tool.
#include <filesystem>
#include <memory>
#include <string>

#include "tools/sepa/output_file.h"

namespace finovar {

// The output file, or nullptr with a German `problem` (ending in "Nichts
// geschrieben.") when `target` is no regular file (a device, a directory, a
// link), the file being read or one of the suite's own (output_target.h).
std::unique_ptr<OutputFile> openToolOutput(const std::filesystem::path& target, const std::filesystem::path& input,
                                           std::string& problem);

}  // namespace finovar
