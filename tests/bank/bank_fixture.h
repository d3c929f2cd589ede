#pragma once
// A bank program run on the headless terminal in a fresh data directory,
// with the delivered masks beside the programs in bin/.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "bank/bank_program.h"
#include "platform/host/host.h"

namespace finovar::testing {

// Record writes fail with `err` once armed, reads with `readErr` (while
// `refuseReads`, when given, says so); everything else is the system's.
class RefusingIo : public FileIo {
 public:
  int open(const std::filesystem::path& p, bool create) override { return real.open(p, create); }
  long long size(int fd) override {
    if (sizeFailures > 0) return --sizeFailures, -EIO;
    return real.size(fd);
  }
  long long pread(int fd, void* b, std::size_t n, long long o) override {
    return readErr && (!refuseReads || refuseReads()) ? -readErr : real.pread(fd, b, n, o);
  }
  long long pwrite(int fd, const void* b, std::size_t n, long long o) override {
    return err ? -err : real.pwrite(fd, b, n, o);
  }
  int sync(int fd) override { return real.sync(fd); }
  void close(int fd) override { real.close(fd); }
  int lock(int fd) override { return real.lock(fd); }
  void unlock(int fd) override { real.unlock(fd); }
  int truncate(int fd, long long size) override { return real.truncate(fd, size); }
  FileIo& real = systemFileIo();
  int err = 0;
  int readErr = 0;
  std::function<bool()> refuseReads;
  int sizeFailures = 0;  // the next n size queries fail with EIO
};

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

// The keys that choose menu item n: Down from item 1, then Enter.
inline std::string menu(int item) {
  std::string keys;
  for (int i = 1; i < item; ++i) keys += "{Down}";
  return keys + "{Enter}";
}

}  // namespace finovar::testing
