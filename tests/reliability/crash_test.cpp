// Programs killed with SIGKILL at random moments while they store: no record
// that reached the disk is lost or damaged, no file ends in part of a
// record, and the next start stores again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/reliability/crash_programs.h"

namespace finovar::crash {
namespace {

// The checker on a log whose last entry a kill tore, as the kernel leaves it
// when SIGKILL arrives while the entry's write crosses a page of the log.
class TornLog : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Appends records through the logging file calls, as a program stores.
  void store(const std::vector<std::string>& records) {
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    ASSERT_GE(logFd, 0);
    LoggingIo io(logFd);
    RecordFile file(io, dir / program.file, program.recordLength, io.open(dir / program.file, true));
    for (const std::string& r : records) {
      long long n = 0;
      ASSERT_TRUE(file.append(r, n).ok());
    }
    file.close();
    ::close(logFd);
  }
  std::vector<std::string> check(bool killed) {
    std::vector<std::string> faults;
    checkAgainstLog(program, dir, log, faults, killed);
    return faults;
  }
  const Program program{"torn", "TORN.DAT", 8, "", {}};
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("finovar-torn-" + std::to_string(::getpid()));
  const std::filesystem::path log = dir / "log";
};

TEST_F(TornLog, IsNotToldAndTheNextStartIsReadAfterIt) {
  store({"eins", "zwei"});
  // Tear the 'D' of the second record in the middle of its bytes.
  std::filesystem::resize_file(log, std::filesystem::file_size(log) - 3);
  EXPECT_THAT(check(true), ::testing::IsEmpty());
  EXPECT_THAT(check(false), ::testing::ElementsAre(::testing::HasSubstr("torn entry")));

  cutTornEntry(log);
  store({"drei", "vier"});
  EXPECT_THAT(check(false), ::testing::IsEmpty());

  // The checker still sees a record told as on the disk that is not, and one
  // the program never wrote.
  std::string bytes = readAll(dir / program.file);
  bytes.replace(2 * 8, 4, "DREI");
  std::ofstream(dir / program.file, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_THAT(check(false), ::testing::ElementsAre(::testing::HasSubstr("stored record at byte 16"),
                                                   ::testing::HasSubstr("record at byte 16 is none")));
}

TEST(Crash, KilledWhileStoringLosesNothingStoredAndStartsAgain) {
  for (const Program& program : storingPrograms(6)) {
    ASSERT_EQ(storedByAWholeRun(program), 6) << program.name << ": the script stores";
    const Outcome out = killRepeatedly(program, 80, 1990);
    EXPECT_EQ(out.kills, 80) << program.name;
    EXPECT_GT(out.recordsChecked, 80) << program.name << ": the kills found records to check";
    for (const std::string& fault : out.faults) ADD_FAILURE() << fault;
  }
}

}  // namespace
}  // namespace finovar::crash
