// An append that a crash cut short, left with its journal: the next opening
// of the file for storing, or a program taking the directory's lock, puts
// the file back as it was before and says so once.
#include "platform/files/append_journal.h"

#include <gtest/gtest.h>

#include "tests/platform/scratch.h"

namespace finovar {
namespace {

using testing::readFile;
using testing::ScratchDir;
using testing::writeFile;

// A file of two records and 3 bytes of a third, and the journal of an
// append that began on it and wrote two records over the part.
struct CutShort {
  explicit CutShort(const ScratchDir& dir) : file(dir / "Konto.dat") {
    writeFile(file, before);
    EXPECT_TRUE(writeAppendJournal(file, 4, static_cast<long long>(before.size()), "ccc").ok());
    writeFile(file, "aaaabbbbNEU1NE");  // killed in the middle of the second new record
  }
  const std::string before = "aaaabbbbccc";
  std::filesystem::path file;
};

TEST(AppendJournal, OpeningForStoringTakesTheAppendBackAndTellsItOnce) {
  ScratchDir dir;
  const CutShort cut(dir);
  RecordStore store(dir.path());
  ASSERT_TRUE(store.open("konto.dat", 4));
  EXPECT_EQ(readFile(cut.file), cut.before);
  EXPECT_FALSE(std::filesystem::exists(appendJournalPath(cut.file)));
  const std::vector<std::string> told = store.takeNotices();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Konto.dat: ein abgebrochenes Anhängen ist zurückgenommen,\n"
                     "die Datei ist wieder wie vorher (2 Sätze).");
  ASSERT_TRUE(store.open("Konto.dat", 4));
  EXPECT_TRUE(store.takeNotices().empty());
}

TEST(AppendJournal, TheDirectoryIsPutRightWhenItsLockIsTakenAndATornJournalIsDropped) {
  ScratchDir dir;
  const CutShort cut(dir);
  writeFile(dir / "NUEBER.90", "xy");
  writeFile(appendJournalPath(dir / "NUEBER.90"), "finovar-journal\n41");  // torn before its sync: nothing began
  const std::vector<std::string> told = undoInterruptedAppends(dir.path());
  EXPECT_EQ(told.size(), 1u);
  EXPECT_EQ(readFile(cut.file), cut.before);
  EXPECT_EQ(readFile(dir / "NUEBER.90"), "xy");
  EXPECT_FALSE(std::filesystem::exists(appendJournalPath(dir / "NUEBER.90")));
  EXPECT_TRUE(undoInterruptedAppends(dir.path()).empty());
}

TEST(AppendJournal, AnAppendThatEndsLeavesNoJournal) {
  ScratchDir dir;
  writeFile(dir / "Konto.dat", "aaaab");
  RecordStore store(dir.path());
  const auto file = store.open("Konto.dat", 4);
  long long first = 0;
  ASSERT_TRUE(file->appendAll({"NEU1", "NEU2"}, first).ok());
  EXPECT_EQ(first, 2);
  EXPECT_EQ(readFile(dir / "Konto.dat"), "aaaaNEU1NEU2");
  EXPECT_FALSE(std::filesystem::exists(appendJournalPath(dir / "Konto.dat")));
}

}  // namespace
}  // namespace finovar
