#pragma once
// The command line of finovar-girocode: the options it shares with
// finovar-sepa (the file, --saetze, --von, --bis, --waehrung, --art, -o),
// read by the same parser.
#include <optional>
#include <string>
#include <vector>

#include "tools/sepa/arguments.h"

namespace finovar {

// Where the codes go: the terminal, or a file whose name ends in .pdf,
// .png or .svg.
enum class CodeOutput { Terminal, Pdf, Png, Svg };

struct GirocodeArguments {
  SepaArguments selection;  // input, output, kind, currency, records and dates
  CodeOutput output = CodeOutput::Terminal;
};

// The arguments, or nullopt with a German `problem`.
std::optional<GirocodeArguments> parseGirocodeArguments(const std::vector<std::string>& args, std::string& problem);

}  // namespace finovar
