#pragma once
// DORMIX run on the headless terminal in a fresh data directory, with the
// delivered masks beside the programs in bin/; the file and printer bytes
// and the programs started are there to read afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "addresses/address_records.h"
#include "addresses/dormix_program.h"
#include "platform/terminal/cp437.h"
#include "platform/host/host.h"

namespace finovar::testing {

class DormixRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = std::filesystem::temp_directory_path() /
              ("finovar-dormix-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    host = std::make_unique<TestHost>(dataDir, Date{1990, 6, 15}, FINOVAR_BIN_DIR);
    host->programs.present = {"tambro1", "kestil1"};
    host->terminal.keepHistory(true);
    ::unsetenv("FINOVAR_EDITION");
  }
  void TearDown() override {
    std::filesystem::remove_all(dataDir);
    ::unsetenv("FINOVAR_EDITION");
  }

  // Runs DORMIX on the keys; true when it ended by itself, false when it was
  // still waiting for a key after the last one.
  bool run(const std::string& keys) {
    host->terminal.type(keys);
    try {
      runDormix(host->host());
      return true;
    } catch (const KeyScriptEnded&) {
      return false;
    }
  }

  std::string row(int r, int col = 1, int len = 80) const { return host->terminal.text(r, col, len); }
  std::uint8_t attr(int r, int c) const { return host->terminal.attr(r, c); }
  std::string screen() const { return host->terminal.dump(); }
  std::string file(const std::string& name) const {
    std::ifstream in(dataDir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(dataDir / name, std::ios::binary) << bytes;
  }
  // Record n (1-based) of a file of `length`-byte records.
  std::string record(const std::string& name, int length, int n) const {
    return file(name).substr(static_cast<std::size_t>((n - 1) * length), length);
  }
  std::string field(const std::string& bytes, int offset, int width) const { return bytes.substr(offset, width); }
  static std::string padded(const std::string& utf8, std::size_t width) {
    std::string s = cp437(utf8);
    s.resize(width, ' ');
    return s;
  }

  // Whether any screen presented (keepHistory on) held `utf8` in some row.
  bool everShown(const std::string& utf8) const {
    const std::string wanted = cp437(utf8);
    for (const VideoMemory& shown : host->terminal.history())
      for (int r = 1; r <= VideoMemory::kRows; ++r) {
        std::string line;
        for (int c = 1; c <= VideoMemory::kCols; ++c) line += static_cast<char>(shown.cell(r, c).ch);
        if (line.find(wanted) != std::string::npos) return true;
      }
    return false;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<TestHost> host;
};

// The menu items by their place (Down presses from item 1, then Enter).
inline std::string item(int n) {
  std::string keys;
  for (int i = 1; i < n; ++i) keys += "{Down}";
  return keys + "{Enter}";
}

}  // namespace finovar::testing
