#pragma once
// The command line of fieldtest: fields one after another, each a
// descriptor with its own settings, separated by "--".
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace finovar::fieldtest {

struct FieldRequest {
  std::string descriptor;  // may be empty ("" on the command line): only the message is shown
  std::optional<std::string> content, message, lowChar, highChar;  // UTF-8
  std::optional<double> minValue, maxValue;
  std::vector<std::pair<int, float>> cells;  // cell number, value; in the order given
};

struct Arguments {
  std::vector<FieldRequest> fields;
  std::optional<std::string> keys;  // run without terminal, keys written as in the tests
  bool help = false;
};

// The arguments, or an error text for the user.
struct Parsed {
  Arguments arguments;
  std::string error;
};
Parsed parseArguments(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace finovar::fieldtest
