#pragma once
// GARVEL run on the headless terminal in a fresh data directory, with the
// delivered masks beside the programs in bin/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "guarantee/garvel_program.h"
#include "platform/terminal/cp437.h"
#include "platform/host/host.h"

namespace finovar::testing {

// The keys that type one guarantee into the twelve entry fields: each value
// and Enter, no Enter after a value that fills its field (the engine goes on
// by itself then).
inline std::string entryKeys(const std::array<std::string, 12>& values) {
  static constexpr std::array<std::size_t, 12> kLengths = {10, 10, 19, 9, 19, 12, 36, 36, 36, 10, 6, 36};
  std::string keys;
  for (std::size_t i = 0; i < values.size(); ++i) {
    keys += values[i];
    if (values[i].size() < kLengths[i]) keys += "{Enter}";
  }
  return keys;
}

inline GuaranteeRecord guarantee(std::string certificateNo, std::string returnDate, double security,
                                 std::string principal = "Bauherr") {
  GuaranteeRecord r;
  r.issueDate = "01.02.1990";
  r.returnDate = std::move(returnDate);
  r.certificateNo = std::move(certificateNo);
  r.accountNumber = "123456";
  r.principal = std::move(principal);
  r.buildingProject = "Neubau";
  r.workDone = "Maurerarbeiten";
  r.guaranteeKind = cp437("Gewährleistung");
  r.securityAmount = security;
  return r;
}

class GarvelRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = std::filesystem::temp_directory_path() / ("finovar-garvel-" + std::to_string(::getpid()) + "-" +
                                                        info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    host = std::make_unique<TestHost>(dataDir, Date{1990, 6, 15}, FINOVAR_BIN_DIR);
    host->programs.present = {"tambro1", "kestil1"};
    ::unsetenv("FINOVAR_EDITION");
  }
  void TearDown() override {
    ::unsetenv("FINOVAR_EDITION");
    std::filesystem::remove_all(dataDir);
  }

  // Runs GARVEL on the keys; true when it ended by itself, false when it was
  // still waiting for a key after the last one.
  bool run(const std::string& keys) {
    host->terminal.type(keys);
    try {
      runGarvel(host->host());
      return true;
    } catch (const KeyScriptEnded&) {
      return false;
    }
  }

  void store(const std::vector<GuaranteeRecord>& records) {
    std::ofstream out(dataDir / kGuaranteeFile, std::ios::binary | std::ios::app);
    for (const auto& r : records) out << guaranteeLayout().encode(r);
  }
  std::string file() const {
    std::ifstream in(dataDir / kGuaranteeFile, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Record n (1-based) as stored.
  std::string bytes(int n) const { return file().substr(static_cast<std::size_t>((n - 1) * 252), 252); }
  GuaranteeRecord record(int n) const { return guaranteeLayout().decode(bytes(n)); }

  // The screen as the user last saw it, as UTF-8.
  std::string row(int r, int col = 1, int len = 80) const { return host->terminal.text(r, col, len); }
  std::uint8_t attr(int r, int c) const { return host->terminal.attr(r, c); }
  std::string screen() const { return host->terminal.dump(); }
  // Whether any screen presented during the run (with keepHistory on)
  // showed `text` (UTF-8) somewhere on row r.
  bool everShown(int r, const std::string& text) const {
    for (const VideoMemory& v : host->terminal.history())
      if (utf8FromCp437(v.text(r)).find(text) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<TestHost> host;
};

}  // namespace finovar::testing
