#include "tools/girocode/arguments.h"

#include <algorithm>
#include <cctype>

namespace finovar {

namespace {

// The options of finovar-sepa that have no meaning for a payment code.
bool sepaOnly(const std::string& arg) {
  const std::string name = arg.substr(0, arg.find('='));
  return name == "--pruefen" || name == "--version" || name == "--mandatsdatum" || name == "--sequenz";
}

std::optional<CodeOutput> outputOf(const std::string& file) {
  const std::size_t dot = file.find_last_of('.');
  const std::size_t slash = file.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  std::string ending = file.substr(dot + 1);
  std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ending == "pdf") return CodeOutput::Pdf;
  if (ending == "png") return CodeOutput::Png;
  if (ending == "svg") return CodeOutput::Svg;
  return std::nullopt;
}

}  // namespace

std::optional<GirocodeArguments> parseGirocodeArguments(const std::vector<std::string>& args, std::string& problem) {
  for (const std::string& arg : args) {
    if (sepaOnly(arg)) {
      problem = "unbekannte Angabe " + arg.substr(0, arg.find('='));
      return std::nullopt;
    }
  }
  // Without -o the codes are shown, not written: for the shared parser that
  // is a check only. Put first, so that it is never taken as the value of
  // an option the user left without one.
  std::vector<std::string> shared = args;
  shared.insert(shared.begin(), "--pruefen");
  std::optional<SepaArguments> selection = parseSepaArguments(shared, problem);
  if (!selection) return std::nullopt;
  selection->checkOnly = false;
  GirocodeArguments a{*selection, CodeOutput::Terminal};
  if (!a.selection.output.empty()) {
    const std::optional<CodeOutput> out = outputOf(a.selection.output);
    if (!out) {
      problem = "-o " + a.selection.output + ": die Endung sagt, was geschrieben wird: .pdf, .png oder .svg";
      return std::nullopt;
    }
    a.output = *out;
  }
  return a;
}

}  // namespace finovar
