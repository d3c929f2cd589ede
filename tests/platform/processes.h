#pragma once
// For the tests of what a program starts: how many processes run a given
// command line, to see that nothing of a command stays behind.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace finovar::test {

// The processes whose command line is `argv` (a process that has ended and
// waits to be reaped has none, and is not counted).
inline int processesRunning(const std::vector<std::string>& argv) {
  std::string wanted;
  for (const std::string& a : argv) wanted += a + '\0';
  int found = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    std::ifstream in(entry.path() / "cmdline", std::ios::binary);
    const std::string cmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (cmdline == wanted) ++found;
  }
  return found;
}

}  // namespace finovar::test
