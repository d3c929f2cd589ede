#pragma once
#include <string>

// The two options every program of the suite answers, in German and in the
// form Debian's programs use: --help (what the program is, how it is
// started, where to read more) and --version. Every other argument is left
// to the program, and most ignore them, as they always did.
namespace finovar {

struct ProgramInfo {
  const char* name;         // "tambro1"
  const char* usage;        // after the name: "" or "[/B]" ...
  const char* description;  // one or more lines, each ended with \n
};

// Answers --help or --version on standard output and ends the process
// (status 0); returns when neither is given.
void answerStandardOptions(int argc, char** argv, const ProgramInfo& info);

// A wrong call told on standard error in one line: "NAME: PROBLEM. Aufruf:
// NAME USAGE (mehr: --help)", without the full stop behind a question.
void tellWrongCall(const char* name, const std::string& problem, const char* usage);

}  // namespace finovar
