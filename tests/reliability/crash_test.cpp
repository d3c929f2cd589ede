// Programs killed with SIGKILL at random moments while they store: no record
// that reached the disk is lost or damaged, no file ends in part of a
// record, and the next start stores again.
#include <gtest/gtest.h>

#include "tests/reliability/crash_programs.h"

namespace finovar::crash {
namespace {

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
