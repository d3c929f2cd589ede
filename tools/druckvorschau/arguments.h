#pragma once
// The command line of druckvorschau.
#include <string>
#include <vector>

namespace finovar {

struct PreviewArguments {
  enum class Action { Render, Help, Version, Wrong } action = Action::Render;
  std::string input = "LPT1.PRN";  // "-": standard input
  std::string output;              // empty: the input's name with ".pdf"; "-": standard output
  int formLines = 0;
  std::string wrong;  // the reason, for Wrong (UTF-8)
};

PreviewArguments parsePreviewArguments(const std::vector<std::string>& args);

// Where the PDF goes when -o is not given: LPT1.PRN -> LPT1.pdf; standard
// input -> standard output.
std::string defaultOutput(const std::string& input);

}  // namespace finovar
