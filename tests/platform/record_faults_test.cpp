// Every system call of a record file is failed in turn (once, or from then
// on), and after each run the file must hold nothing but what was written:
// whole records that a write put there, at most one partial record at the
// end, and every record whose write was reported as stored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "platform/files/record_file.h"
#include "tests/platform/scratch.h"

namespace finovar {
namespace {

using testing::ScratchDir;

class FaultyIo : public FileIo {
 public:
  struct Fault {
    int err = 0;              // errno to fail with
    bool shortWrite = false;  // a write takes half the bytes instead (other calls fail with EIO)
    bool persistent = false;  // every call from then on fails
    const char* name = "";
  };
  FaultyIo(int failAt, Fault fault) : failAt_(failAt), fault_(fault) {}

  int open(const std::filesystem::path& p, bool create) override {
    return failing() ? -errFor() : real_.open(p, create);
  }
  long long size(int fd) override { return failing() ? -errFor() : real_.size(fd); }
  long long pread(int fd, void* b, std::size_t n, long long o) override {
    return failing() ? -errFor() : real_.pread(fd, b, n, o);
  }
  long long pwrite(int fd, const void* b, std::size_t n, long long o) override {
    bool fail = failing();
    if (fail && !fault_.shortWrite) return -fault_.err;
    if (fail) n /= 2;
    Unsynced undo{o, std::string(n, '\0'), real_.size(fd)};
    long long old = real_.pread(fd, undo.bytes.data(), n, o);
    undo.bytes.resize(old > 0 ? static_cast<std::size_t>(old) : 0);
    unsynced_.push_back(std::move(undo));
    return real_.pwrite(fd, b, n, o);
  }
  // A failed sync loses what was written since the last good one, as a
  // crash of the disk would.
  int sync(int fd) override {
    if (!failing()) {
      unsynced_.clear();
      return real_.sync(fd);
    }
    for (auto it = unsynced_.rbegin(); it != unsynced_.rend(); ++it) {
      real_.pwrite(fd, it->bytes.data(), it->bytes.size(), it->offset);
      if (::ftruncate(fd, static_cast<off_t>(it->size)) != 0) ADD_FAILURE() << "ftruncate";
    }
    unsynced_.clear();
    return -errFor();
  }
  void close(int fd) override {
    ++calls_;
    real_.close(fd);
  }
  // Taking a failed new record back works even on a failing disk here: the
  // file must end on a whole record.
  int truncate(int fd, long long size) override { return real_.truncate(fd, size); }
  int calls() const { return calls_; }

 private:
  bool failing() {
    ++calls_;
    return failAt_ > 0 && (calls_ == failAt_ || (fault_.persistent && calls_ > failAt_));
  }
  int errFor() const { return fault_.shortWrite ? EIO : fault_.err; }

  struct Unsynced {
    long long offset;
    std::string bytes;  // what was there before
    long long size;     // the file size before
  };

  FileIo& real_ = systemFileIo();
  std::vector<Unsynced> unsynced_;
  int failAt_;
  Fault fault_;
  int calls_ = 0;
};

constexpr int kLen = 16;

std::string image(long long slot, int version) {
  std::string r = "Satz " + std::to_string(slot) + " v" + std::to_string(version);
  r.resize(kLen, '-');
  return r;
}

// What each record may hold: the content last reported as stored, and the
// contents of writes since then that failed (they may have landed, wholly
// or in part).
struct Slot {
  std::optional<std::string> stored;
  std::vector<std::string> attempts;
};

bool byteFromOneOf(const Slot& slot, std::size_t i, char c) {
  if (slot.stored && (*slot.stored)[i] == c) return true;
  for (const std::string& a : slot.attempts)
    if (a[i] == c) return true;
  return false;
}

// Runs the program's part: appends and changes, then reads everything back.
// Returns the number of calls made.
int runScenario(const std::filesystem::path& dir, FaultyIo& io, std::map<long long, Slot>& slots) {
  RecordStore store(dir, io);
  IoStatus status;
  auto file = store.open("ueber.90", kLen, &status);
  if (!file) {
    EXPECT_FALSE(status.ok());
    return io.calls();
  }
  auto write = [&](long long n, int version) {
    std::string content = image(n, version);
    IoStatus s = file->write(n, content);
    EXPECT_EQ(file->lastStatus().ok(), s.ok());
    Slot& slot = slots[n];
    if (s.ok())
      slot = {content, {}};
    else
      slot.attempts.push_back(content);
  };
  auto append = [&](int version) {
    long long count = file->count();
    if (file->lastStatus().ok()) write(count + 1, version);
  };
  append(1);
  append(1);
  append(1);
  write(2, 2);
  append(1);
  write(1, 3);
  append(1);
  long long count = file->count();
  std::string out;
  for (long long n = 1; n <= count; ++n) {
    if (!file->read(n, out)) {
      EXPECT_FALSE(file->lastStatus().ok()) << "a record within the count could not be read";
      continue;
    }
    const Slot& slot = slots[n];
    for (std::size_t i = 0; i < out.size(); ++i)
      EXPECT_TRUE(byteFromOneOf(slot, i, out[i])) << "record " << n;
  }
  store.closeAll();
  return io.calls();
}

void checkFile(const std::filesystem::path& path, const std::map<long long, Slot>& slots,
               const std::string& run) {
  std::string bytes = testing::readFile(path);
  EXPECT_EQ(bytes.size() % kLen, 0u) << run << ": a partial record is left at the end";
  long long whole = static_cast<long long>(bytes.size()) / kLen;
  for (const auto& [n, slot] : slots) {
    if (!slot.stored) continue;
    EXPECT_LE(n, whole) << run << ": record " << n << " was reported stored but is missing";
    if (slot.attempts.empty() && n <= whole) {
      EXPECT_EQ(bytes.substr(static_cast<std::size_t>((n - 1) * kLen), kLen), *slot.stored)
          << run << ": record " << n;
    }
  }
  // Every byte (of whole records and of the partial one) comes from a write
  // made to its record.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    long long n = static_cast<long long>(i) / kLen + 1;
    auto it = slots.find(n);
    ASSERT_TRUE(it != slots.end()) << run << ": record " << n << " appeared without a write";
    ASSERT_TRUE(byteFromOneOf(it->second, i % kLen, bytes[i])) << run << ": byte " << i;
  }
}

TEST(RecordFileFaults, EveryFailedCallIsReportedAndLeavesOnlyWholeWrittenRecords) {
  const FaultyIo::Fault faults[] = {
      {ENOSPC, false, false, "disk full once"},     {ENOSPC, false, true, "disk full"},
      {EACCES, false, false, "no permission once"}, {EIO, false, true, "i/o error"},
      {0, true, false, "short write once"},         {0, true, true, "short writes"},
  };
  int cleanCalls = 0;
  {
    ScratchDir dir;
    FaultyIo io(0, {});
    std::map<long long, Slot> slots;
    cleanCalls = runScenario(dir.path(), io, slots);
    checkFile(dir / "ueber.90", slots, "without faults");
    EXPECT_EQ(testing::readFile(dir / "ueber.90"),
              image(1, 3) + image(2, 2) + image(3, 1) + image(4, 1) + image(5, 1));
  }
  for (const FaultyIo::Fault& fault : faults) {
    for (int failAt = 1; failAt <= cleanCalls + 1; ++failAt) {
      ScratchDir dir;
      FaultyIo io(failAt, fault);
      std::map<long long, Slot> slots;
      std::string run = std::string(fault.name) + " at call " + std::to_string(failAt);
      runScenario(dir.path(), io, slots);
      checkFile(dir / "ueber.90", slots, run);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace finovar
