#pragma once
// A help program run on the headless terminal in a fresh data directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/terminal/cp437.h"
#include "platform/host/host.h"

namespace finovar::testing {

class HelpRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = std::filesystem::temp_directory_path() /
              ("finovar-help-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    host = std::make_unique<TestHost>(dataDir, Date{1990, 6, 15});
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }

  // A data file of `records` records of `length` bytes (plus `extra` bytes).
  void makeFile(const std::string& name, long long records, int length, int extra = 0) {
    std::ofstream(dataDir / name, std::ios::binary).close();
    std::filesystem::resize_file(dataDir / name, records * length + extra);
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(dataDir / name); }
  std::uintmax_t size(const std::string& name) const { return std::filesystem::file_size(dataDir / name); }

  std::string row(int r, int col = 1, int len = 80) const { return host->terminal.text(r, col, len); }

  std::filesystem::path dataDir;
  std::unique_ptr<TestHost> host;
};

}  // namespace finovar::testing
