// The import killed with SIGKILL at random moments while it appends many
// payees, and as soon as its journal shows that the append has begun: the
// next program that opens Konto.dat finds it as it was before or with all
// the new rows, never with part of them.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "bank/accounts.h"
#include "platform/files/append_journal.h"
#include "tests/reliability/crash_harness.h"

namespace finovar::crash {
namespace {

constexpr int kRows = 50000;

pid_t startImport(const std::filesystem::path& dir) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int null = ::open("/dev/null", O_WRONLY);
  if (null < 0 || ::chdir(dir.c_str()) != 0) _exit(127);
  ::dup2(null, 1);
  ::dup2(null, 2);
  const std::string program = std::string(FINOVAR_BIN_DIR) + "/finovar-import";
  ::execl(program.c_str(), "finovar-import", "neu.csv", "--ja", static_cast<char*>(nullptr));
  _exit(127);
}

TEST(ImportCrash, KilledWhileAppendingLeavesTheFileAsBeforeOrWithAllRows) {
  const auto dir = std::filesystem::temp_directory_path() / ("finovar-import-crash-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string csv = "Name;IBAN\n";
  for (int i = 0; i < kRows; ++i) csv += "Kunde " + std::to_string(i) + ";DE89370400440532013000\n";
  std::ofstream(dir / "neu.csv", std::ios::binary) << csv;
  PayeeAccount stored;
  stored.name = "Alt";
  stored.accountNo = "4713";
  stored.bankCode = "70150000";
  // Two stored payees and part of a third, which the first new row overwrites.
  const std::string before = payeeAccountLayout().encode(stored) + payeeAccountLayout().encode(stored) +
                             std::string(90, 'h');
  const auto konto = dir / kPayeeAccountFile;

  std::ofstream(konto, std::ios::binary | std::ios::trunc) << before;
  int status = 0;
  const auto start = std::chrono::steady_clock::now();
  ::waitpid(startImport(dir), &status, 0);
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string all = readAll(konto);
  ASSERT_EQ(all.size(), (2u + kRows) * 180u);
  ASSERT_EQ(all.compare(0, 360, before, 0, 360), 0);

  std::mt19937 random(1990);
  int kills = 0, asBefore = 0, withAll = 0, journals = 0;
  for (int k = 0; k < 40; ++k) {
    std::filesystem::remove(appendJournalPath(konto));
    std::ofstream(konto, std::ios::binary | std::ios::trunc) << before;
    const pid_t pid = startImport(dir);
    if (k % 2 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(random() % (whole.count() + 1)));
    } else {
      // Once the append has begun, a moment within it.
      std::error_code ec;
      while (!std::filesystem::exists(appendJournalPath(konto), ec) && ::waitpid(pid, &status, WNOHANG) == 0) {
      }
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    ++kills;
    journals += std::filesystem::exists(appendJournalPath(konto));
    {
      RecordStore next(dir);
      ASSERT_TRUE(next.open(kPayeeAccountFile, 180));
    }
    const std::string now = readAll(konto);
    asBefore += now == before;
    withAll += now == all;
    EXPECT_TRUE(now == before || now == all) << "kill " << k << ": " << now.size() << " bytes";
    EXPECT_FALSE(std::filesystem::exists(appendJournalPath(konto))) << "kill " << k;
  }
  EXPECT_EQ(kills, 40);
  EXPECT_GT(journals, 0) << "some kills came while the append ran";
  std::printf("%d kills: %d as before, %d with all rows, %d during the append\n", kills, asBefore, withAll, journals);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace finovar::crash
