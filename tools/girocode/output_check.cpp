#include "tools/girocode/output_check.h"

#include "tools/export/record_kinds.h"

namespace finovar {

std::unique_ptr<OutputFile> openToolOutput(const std::filesystem::path& target, const std::filesystem::path& input,
                                           std::string& problem) {
  if (kindOfFile(target.string())) {
    // The programs take a name in any case for the record file: a file of
    // that name is never written here.
    problem = target.string() + " ist der Name einer Satzdatei der Suite; bitte einen anderen. Nichts geschrieben.";
    return nullptr;
  }
  std::unique_ptr<OutputFile> out = OutputFile::create(target, input, problem);
  if (!out) problem += " Nichts geschrieben.";
  return out;
}

}  // namespace finovar
