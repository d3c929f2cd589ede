// Faults injected through the host layer's file interface while a program
// stores: the n-th call fails, for every n of a store, with each error a
// disk can give. Either the record is stored whole, or the user is told in
// German and nothing is stored; no file ends in part of a record.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "bank/bank_program.h"
#include "platform/terminal/cp437.h"
#include "tests/reliability/crash_harness.h"
#include "tests/reliability/failing_io.h"

namespace finovar::crash {
namespace {

constexpr const char* kStorePayee =
    "{Down}{Down}{Down}{Down}{Enter}Kunde{Enter}{F1}1000{F1}1{F1}{F1}{F1}5{Enter}70090100text{Enter}s";

TEST(Injection, EveryFailedCallOfAStoreIsToldInGermanAndStoresNothingOrAll) {
  const auto dir = std::filesystem::temp_directory_path() / ("finovar-inject-" + std::to_string(::getpid()));
  int clean = 0;
  {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    FailingIo io(0, 0);
    TestHost t(dir, Date{1990, 6, 15}, FINOVAR_BIN_DIR, io);
    t.terminal.type(kStorePayee);
    EXPECT_THROW(runBankProgram(t.host(), Edition::Standard), KeyScriptEnded);
    clean = io.calls;
    ASSERT_EQ(readAll(dir / "Konto.dat").size(), 180u);
  }
  for (int err : {ENOSPC, EIO, EACCES, EROFS, ENOENT, 0 /* a short write */}) {
    for (int n = 1; n <= clean; ++n) {
      std::filesystem::remove_all(dir);
      std::filesystem::create_directories(dir);
      FailingIo io(n, err);
      TestHost t(dir, Date{1990, 6, 15}, FINOVAR_BIN_DIR, io);
      t.terminal.keepHistory(true);
      t.terminal.type(kStorePayee);
      EXPECT_THROW(runBankProgram(t.host(), Edition::Standard), KeyScriptEnded);
      const std::string what = std::string(err ? std::strerror(err) : "short write") + " at call " + std::to_string(n);
      const std::size_t stored = readAll(dir / "Konto.dat").size();
      EXPECT_TRUE(stored == 0 || stored == 180) << what << ": " << stored << " bytes";
      std::string said;
      for (const VideoMemory& v : t.terminal.history()) said += utf8FromCp437(v.text(23)) + "\n";
      const bool toldNotStored = said.find("Nicht gespeichert") != std::string::npos ||
                                 said.find("nicht zu öffnen") != std::string::npos ||
                                 said.find("Nicht lesbar") != std::string::npos;
      if (stored == 0) {
        EXPECT_TRUE(toldNotStored) << what << ": nothing stored and nothing told\n" << said;
      }
      if (said.find("Nicht gespeichert") != std::string::npos) {
        EXPECT_EQ(stored, 0u) << what << ": told not stored, but stored";
      }
      if (err != 0) {
        EXPECT_EQ(said.find(std::strerror(err)), std::string::npos) << what << ": the system's words";
      }
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace finovar::crash
