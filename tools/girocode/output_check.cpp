#include "tools/girocode/output_check.h"

namespace finovar {

std::unique_ptr<OutputFile> openToolOutput(const std::filesystem::path& target, const std::filesystem::path& input,
                                           std::string& problem) {
  std::unique_ptr<OutputFile> out = OutputFile::create(target, input, problem, "die Ausgabe",
                                                       "zahlungscode" + target.extension().string());
  if (!out) problem += " Nichts geschrieben.";
  return out;
}

}  // namespace finovar
