// fieldtest: a maintainer's tool that reads fields with the entry engine in
// the terminal, one after another in the same EntryBlock, and afterwards
// reports each call. `fieldtest --help` says how.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/terminal/cp437.h"
#include "platform/host/host.h"
#include "tools/fieldtest/arguments.h"
#include "tools/fieldtest/run_fields.h"

namespace {

using namespace finovar;
using namespace finovar::fieldtest;

void report(const std::vector<CallResult>& results) {
  for (std::size_t i = 0; i < results.size(); ++i) std::cout << reportLine(i + 1, results[i]) << '\n';
}

// Without terminal: the keys from the command line, the screen printed after the results.
int runHeadless(const Arguments& a) {
  TestHost test(std::filesystem::temp_directory_path());
  test.terminal.type(*a.keys);
  std::vector<CallResult> results;
  bool waiting = false;
  try {
    runFields(test.host(), a.fields, results);
  } catch (const KeyScriptEnded&) {
    waiting = true;
  }
  report(results);
  if (waiting) std::cout << results.size() + 1 << ": wartet noch auf eine Taste\n";
  test.host().present();
  std::cout << test.terminal.dump();
  return waiting ? 1 : 0;
}

int runInTerminal(const Arguments& a) {
  std::vector<CallResult> results;
  bool ended = false;
  {
    RealHost real;
    runFields(real.host(), a.fields, results);
    ended = real.host().terminal.endRequested();
  }  // the terminal is put back here
  report(results);
  return ended ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Parsed parsed = parseArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.arguments.help) {
    std::cout << kUsage;
    return 0;
  }
  if (!parsed.error.empty()) {
    std::cerr << "fieldtest: " << parsed.error << "\n\n" << kUsage;
    return 2;
  }
  try {
    return parsed.arguments.keys ? runHeadless(parsed.arguments) : runInTerminal(parsed.arguments);
  } catch (const std::exception& e) {
    std::cerr << "fieldtest: " << e.what() << '\n';
    return 1;
  }
}
