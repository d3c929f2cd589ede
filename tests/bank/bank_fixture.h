#pragma once
// A bank program run on the headless terminal in a fresh data directory,
// with the delivered masks beside the programs in bin/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bank/bank_program.h"
#include "platform/host.h"

namespace finovar::testing {

class BankRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = std::filesystem::temp_directory_path() /
              ("finovar-bank-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    host = std::make_unique<TestHost>(dataDir, Date{1990, 6, 15}, FINOVAR_BIN_DIR);
    host->programs.present = {"dormix", "garvel", "quimbel", "tambro1", "kestil1"};
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }

  // Runs the program on the keys; true when it ended by itself, false when it
  // was still waiting for a key after the last one.
  bool run(const std::string& keys, Edition edition = Edition::Standard) {
    host->terminal.type(keys);
    try {
      runBankProgram(host->host(), edition);
      return true;
    } catch (const KeyScriptEnded&) {
      return false;
    }
  }

  // The screen as the user last saw it, as UTF-8.
  std::string row(int r, int col = 1, int len = 80) const { return host->terminal.text(r, col, len); }
  std::uint8_t attr(int r, int c) const { return host->terminal.attr(r, c); }
  std::string screen() const { return host->terminal.dump(); }

  std::filesystem::path dataDir;
  std::unique_ptr<TestHost> host;
};

}  // namespace finovar::testing
