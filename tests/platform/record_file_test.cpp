#include "platform/files/record_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <set>
#include <vector>

#include <sys/wait.h>

#include "tests/platform/scratch.h"

namespace finovar {
namespace {

using testing::readFile;
using testing::ScratchDir;
using testing::writeFile;

// Passes every call to the real system and counts them.
class CountingIo : public FileIo {
 public:
  int open(const std::filesystem::path& p, bool create) override { return log('o'), real.open(p, create); }
  int openForReading(const std::filesystem::path& p) override { return log('r'), real.openForReading(p); }
  long long size(int fd) override { return log('s'), real.size(fd); }
  long long pread(int fd, void* b, std::size_t n, long long o) override {
    return log('p'), real.pread(fd, b, n, o);
  }
  long long pwrite(int fd, const void* b, std::size_t n, long long o) override {
    return log('w'), real.pwrite(fd, b, n, o);
  }
  int sync(int fd) override { return log('y'), real.sync(fd); }
  void close(int fd) override { log('c'), real.close(fd); }
  long long countOf(char c) const { return std::count(calls.begin(), calls.end(), c); }

  FileIo& real = systemFileIo();
  std::string calls;

 private:
  void log(char c) { calls += c; }
};

std::string record(int n, int len, char fill = '.') {
  std::string r = "Satz " + std::to_string(n);
  r.resize(static_cast<std::size_t>(len), fill);
  return r;
}

TEST(RecordFile, APartialRecordIsNotCountedAndTheNextNewRecordOverwritesIt) {
  ScratchDir dir;
  writeFile(dir / "konto.dat", record(1, 10) + record(2, 10) + "Satz 3");
  RecordStore store(dir.path());
  auto file = store.open("konto.dat", 10);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->count(), 2);
  std::string out;
  EXPECT_FALSE(file->read(3, out));
  EXPECT_TRUE(file->lastStatus().ok());
  ASSERT_TRUE(file->write(3, "neu").ok());
  EXPECT_EQ(readFile(dir / "konto.dat"), record(1, 10) + record(2, 10) + "neu       ");
  EXPECT_EQ(file->count(), 3);
}

TEST(RecordFile, AWriteIsOnePositionedWriteOfTheWholeRecordSyncedBeforeItReturns) {
  ScratchDir dir;
  CountingIo io;
  RecordStore store(dir.path(), io);
  auto file = store.open("benutzer.dat", 8);
  ASSERT_TRUE(file);
  io.calls.clear();
  ASSERT_TRUE(file->write(1, "kurz").ok());
  EXPECT_EQ(io.calls, "swy");
  EXPECT_EQ(readFile(dir / "benutzer.dat"), "kurz    ");
  ASSERT_TRUE(file->write(2, "viel zu lang").ok());
  ASSERT_TRUE(file->write(1, "anders").ok());
  EXPECT_EQ(readFile(dir / "benutzer.dat"), "anders  viel zu ");
}

TEST(RecordFile, WritingOutsideTheRecordsOrOnePastThemIsRefused) {
  ScratchDir dir;
  RecordStore store(dir.path());
  auto file = store.open("scheck.90", 5);
  ASSERT_TRUE(file->write(1, "eins").ok());
  for (long long n : {0LL, -1LL, 3LL, 1000LL}) {
    IoStatus s = file->write(n, "x");
    EXPECT_EQ(s.error, IoError::Other) << n;
  }
  EXPECT_EQ(readFile(dir / "scheck.90"), "eins ");
}

TEST(RecordFile, AFileRemovedMeanwhileIsToldAsMissingNotStoredInto) {
  ScratchDir dir;
  RecordStore store(dir.path());
  auto file = store.open("Konto.dat", 5);
  ASSERT_TRUE(file->write(1, "eins").ok());
  std::filesystem::remove(dir / "Konto.dat");
  EXPECT_EQ(file->write(2, "zwei").error, IoError::Missing);
  EXPECT_EQ(file->count(), 0);
  EXPECT_EQ(file->lastStatus().error, IoError::Missing);
}

TEST(RecordStore, NamesMatchWithoutRegardToCaseTheExactSpellingFirst) {
  ScratchDir dir;
  writeFile(dir / "KONTO.DAT", record(1, 10));
  RecordStore store(dir.path());
  auto upper = store.open("Konto.dat", 10);
  ASSERT_TRUE(upper);
  EXPECT_EQ(upper->path(), dir / "KONTO.DAT");
  EXPECT_EQ(upper->count(), 1);

  writeFile(dir / "konto.dat", record(7, 10) + record(8, 10));
  EXPECT_EQ(store.open("konto.dat", 10)->count(), 2);
  EXPECT_EQ(store.open("KONTO.DAT", 10)->count(), 1);

  auto created = store.open("UEBER.90", 390);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->count(), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "UEBER.90"));
}

TEST(RecordStore, ANameReachingOutOfTheDataDirectoryIsRefused) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "sub");
  RecordStore store(dir / "sub");
  for (const char* name : {"../konto.dat", "a/b", "..", ".", "", "/tmp/konto.dat"}) {
    IoStatus status;
    EXPECT_FALSE(store.open(name, 10, &status)) << name;
    EXPECT_EQ(status.error, IoError::Other) << name;
    EXPECT_FALSE(store.openDelivered(name, 80, dir.path())) << name;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir / "sub"));
  EXPECT_FALSE(std::filesystem::exists(dir / "konto.dat"));
}

TEST(RecordFile, SequentialReadingReadsAheadInBothDirections) {
  ScratchDir dir;
  const int len = 180, total = 1000;
  std::string all;
  for (int n = 1; n <= total; ++n) all += record(n, len);
  writeFile(dir / "konto.dat", all);
  CountingIo io;
  RecordStore store(dir.path(), io);
  auto file = store.open("konto.dat", len);
  ASSERT_EQ(file->count(), total);
  std::string out;
  for (int n = 1; n <= total; ++n) {
    ASSERT_TRUE(file->read(n, out));
    ASSERT_EQ(out, record(n, len)) << n;
  }
  EXPECT_FALSE(file->read(total + 1, out));
  EXPECT_LE(io.countOf('p'), 1 + total * len / 65536 + 2);
  io.calls.clear();
  for (int n = total; n >= 1; --n) {
    ASSERT_TRUE(file->read(n, out));
    ASSERT_EQ(out, record(n, len)) << n;
  }
  EXPECT_LE(io.countOf('p'), 1 + total * len / 65536 + 2);
}

TEST(RecordFile, ReadingSeesWritesOfItsOwnAndNewRecordsOfOthers) {
  ScratchDir dir;
  writeFile(dir / "konto.dat", record(1, 10) + record(2, 10) + record(3, 10));
  RecordStore store(dir.path()), otherProgram(dir.path());
  auto file = store.open("konto.dat", 10);
  std::string out;
  ASSERT_TRUE(file->read(1, out));
  ASSERT_TRUE(file->write(2, "geaendert").ok());
  ASSERT_TRUE(file->read(2, out));
  EXPECT_EQ(out, "geaendert ");

  auto other = otherProgram.open("KONTO.DAT", 10);
  ASSERT_TRUE(other->write(4, "vier").ok());
  ASSERT_TRUE(other->write(3, "drei").ok());
  EXPECT_EQ(file->count(), 4);
  ASSERT_TRUE(file->read(3, out));
  EXPECT_EQ(out, "drei      ");
  ASSERT_TRUE(file->read(4, out));
  EXPECT_EQ(out, "vier      ");
}

TEST(RecordStore, DeliveredFilesComeFromTheDataDirectoryFirstAndAreOnlyRead) {
  ScratchDir data, programs;
  writeFile(programs / "Bankmenu.msk", record(1, 80, ' '));
  writeFile(programs / "konto.msk", record(2, 80, ' '));
  writeFile(data / "KONTO.MSK", record(3, 80, ' '));
  RecordStore store(data.path());
  std::string out;

  auto own = store.openDelivered("konto.msk", 80, programs.path());
  ASSERT_TRUE(own);
  ASSERT_TRUE(own->read(1, out));
  EXPECT_EQ(out, record(3, 80, ' '));

  auto delivered = store.openDelivered("BANKMENU.MSK", 80, programs.path());
  ASSERT_TRUE(delivered);
  ASSERT_TRUE(delivered->read(1, out));
  EXPECT_EQ(out, record(1, 80, ' '));
  EXPECT_EQ(delivered->write(1, "x").error, IoError::NoPermission);
  EXPECT_EQ(readFile(programs / "Bankmenu.msk"), record(1, 80, ' '));

  EXPECT_FALSE(store.openDelivered("fehlt.msk", 80, programs.path()));
  EXPECT_FALSE(std::filesystem::exists(data / "fehlt.msk"));
  EXPECT_FALSE(std::filesystem::exists(programs / "fehlt.msk"));
}

TEST(RecordStore, AFileClosedWithAllOthersNeverTouchesAFileOpenedLater) {
  ScratchDir dir;
  RecordStore store(dir.path());
  auto stale = store.open("alt.dat", 4);
  ASSERT_TRUE(stale->write(1, "alt").ok());
  store.closeAll();
  EXPECT_FALSE(stale->isOpen());
  auto fresh = store.open("neu.dat", 4);
  EXPECT_FALSE(stale->write(1, "weg").ok());
  std::string out;
  EXPECT_FALSE(stale->read(1, out));
  EXPECT_EQ(stale->count(), 0);
  EXPECT_EQ(fresh->count(), 0);
  EXPECT_EQ(readFile(dir / "neu.dat"), "");
  EXPECT_EQ(readFile(dir / "alt.dat"), "alt ");
}

// The checks of a read-only directory, run in a child process that may not
// write there (as root: as the unprivileged user "nobody").
[[noreturn]] void checkReadOnlyDirectory(const std::filesystem::path& dir) {
  int failures = 0;
  auto check = [&](bool ok, const char* what) {
    if (!ok) std::fprintf(stderr, "failed: %s\n", what), ++failures;
  };
  if (::geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    ::chown(dir.c_str(), kNobody, kNobody);
    ::chown((dir / "Konto.dat").c_str(), kNobody, kNobody);
    check(::setgid(kNobody) == 0 && ::setuid(kNobody) == 0, "dropping privileges");
  }
  ::chmod((dir / "Konto.dat").c_str(), 0444);
  ::chmod(dir.c_str(), 0555);

  RecordStore store(dir);
  IoStatus status;
  check(!store.open("neu.dat", 10, &status), "a missing file is not opened");
  check(status.error == IoError::NoPermission, "... for want of permission");
  check(!std::filesystem::exists(dir / "neu.dat"), "... and not created");

  auto file = store.open("KONTO.DAT", 10, &status);
  check(file != nullptr && status.ok(), "an existing file opens for reading");
  if (file) {
    std::string out;
    check(file->count() == 1 && file->read(1, out) && out == record(1, 10), "... and reads");
    check(file->write(1, "x").error == IoError::NoPermission, "rewriting is refused for want of permission");
    check(file->write(2, "x").error == IoError::NoPermission, "appending is refused for want of permission");
  }
  std::_Exit(failures);
}

TEST(RecordStoreDeathTest, InAReadOnlyDirectoryFilesAreReadAndWritingIsRefused) {
  ScratchDir dir;
  writeFile(dir / "Konto.dat", record(1, 10));
  EXPECT_EXIT(checkReadOnlyDirectory(dir.path()), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(readFile(dir / "Konto.dat"), record(1, 10));
}

}  // namespace
}  // namespace finovar

namespace finovar {
namespace {

TEST(RecordFileAppend, TwoProgramsThatCountedTheSameNumberStoreTwoRecords) {
  testing::ScratchDir dir;
  RecordStore first(dir.path()), second(dir.path());
  auto a = first.open("UEBER.90", 10), b = second.open("UEBER.90", 10);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->count() + 1, 1);  // both screens opened on record 1
  EXPECT_EQ(b->count() + 1, 1);
  long long na = 0, nb = 0;
  ASSERT_TRUE(b->append("von B", nb).ok());
  ASSERT_TRUE(a->append("von A", na).ok());
  EXPECT_EQ(nb, 1);
  EXPECT_EQ(na, 2);
  EXPECT_EQ(testing::readFile(dir / "UEBER.90"), "von B     von A     ");
}

TEST(RecordFileAppend, ProcessesStoringAtOnceLoseNoRecord) {
  testing::ScratchDir dir;
  constexpr int kProcesses = 6, kEach = 40, kLength = 50;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      RecordStore store(dir.path());
      auto file = store.open("Konto.dat", kLength);
      int failures = 0;
      for (int i = 0; i < kEach; ++i) {
        long long n = 0;
        std::string r = std::to_string(p) + ":" + std::to_string(i);
        r.resize(kLength, '.');
        if (!file || !file->append(r, n).ok()) ++failures;
      }
      ::_exit(failures == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string bytes = testing::readFile(dir / "Konto.dat");
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kProcesses * kEach * kLength));
  std::set<std::string> seen;
  for (std::size_t at = 0; at < bytes.size(); at += kLength) seen.insert(bytes.substr(at, kLength));
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kProcesses * kEach)) << "every record stored once, none lost";
}

}  // namespace
}  // namespace finovar
