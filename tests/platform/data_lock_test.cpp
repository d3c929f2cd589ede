// The data directory's lock: what stands at its name, what the file
// system answers, and what a program started in place inherits decide
// whether a program gets in, is refused with a German text, or goes on
// after a notice. "Held" is checked from outside: a second open of the
// file cannot take the lock.
#include "platform/files/data_lock.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "tests/platform/scratch.h"

namespace finovar {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;
using testing::Setting;

// The system's calls, with chosen errors in place of some.
class FailingCalls : public LockCalls {
 public:
  int openForWritingErr = 0, openForReadingErr = 0, flockErr = 0;
  int open(const char* path, int flags, mode_t mode) override {
    const int err = (flags & O_ACCMODE) == O_RDONLY ? openForReadingErr : openForWritingErr;
    if (err != 0) {
      errno = err;
      return -1;
    }
    return LockCalls::open(path, flags, mode);
  }
  int flock(int fd, int operation) override {
    if (flockErr != 0) {
      errno = flockErr;
      return -1;
    }
    return LockCalls::flock(fd, operation);
  }
};

bool heldByAnother(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

// Every line fits the 80 columns of a terminal, the first after "kestil1: ".
void expectFits(const std::string& text) {
  std::size_t start = 0, line = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::size_t columns = 0;
    for (std::size_t i = start; i < end; ++i) columns += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    EXPECT_LE(columns + (line == 0 ? 9 : 0), 80u) << text.substr(start, end - start);
    start = end + 1;
    ++line;
  }
}

struct Outcome {
  bool started = false;
  bool held = false;
  std::string refusal, notice;
};

Outcome take(const fs::path& dir, LockCalls& calls = systemLockCalls()) {
  Outcome o;
  std::optional<DataLock> lock = DataLock::take(dir, o.refusal, o.notice, calls);
  o.started = lock.has_value();
  o.held = heldByAnother(dir / DataLock::kFileName);
  return o;
}

TEST(DataLock, WhatStandsAtTheLockFilesName) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& dir, const fs::path& elsewhere)> make;
    const char* said;  // nullptr: the program starts and holds the lock
  } cases[] = {
      {"nothing yet", [](auto&, auto&) {}, nullptr},
      {"a lock file of an earlier run", [](auto& d, auto&) { testing::writeFile(d / ".finovar-sperre", ""); }, nullptr},
      {"a directory", [](auto& d, auto&) { fs::create_directory(d / ".finovar-sperre"); }, "keine gewöhnliche Datei"},
      {"a dangling link", [](auto& d, auto& e) { fs::create_symlink(e / "x", d / ".finovar-sperre"); },
       "keine gewöhnliche Datei"},
      {"a link to /dev/null", [](auto& d, auto&) { fs::create_symlink("/dev/null", d / ".finovar-sperre"); },
       "keine gewöhnliche Datei"},
      {"a link to another directory's lock file",
       [](auto& d, auto& e) {
         testing::writeFile(e / "x", "");
         fs::create_symlink(e / "x", d / ".finovar-sperre");
       },
       "keine gewöhnliche Datei"},
      {"a pipe", [](auto& d, auto&) { ::mkfifo((d / ".finovar-sperre").c_str(), 0666); }, "keine gewöhnliche Datei"},
  };
  for (const Case& c : cases) {
    ScratchDir dir, elsewhere;
    c.make(dir.path(), elsewhere.path());
    const bool before = fs::exists(elsewhere / "x");
    const Outcome o = take(dir.path());
    expectFits(o.refusal);
    if (c.said == nullptr) {
      EXPECT_TRUE(o.started) << c.what << ": " << o.refusal;
      EXPECT_TRUE(o.held) << c.what;
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / ".finovar-sperre"))) << c.what;
    } else {
      EXPECT_FALSE(o.started) << c.what;
      EXPECT_NE(o.refusal.find(c.said), std::string::npos) << c.what << ": " << o.refusal;
    }
    EXPECT_EQ(fs::exists(elsewhere / "x"), before) << c.what << ": a file was made outside the data directory";
  }
}

TEST(DataLock, WhatTheFileSystemAnswers) {
  struct Case {
    const char* what;
    int openForWritingErr, openForReadingErr, flockErr;
    bool started, held;
    const char* said;  // in the refusal, or in the notice when started
  } cases[] = {
      {"no permission at all (chmod 000, another user's directory)", EACCES, EACCES, 0, false, false,
       "nicht zu öffnen:\nkeine Zugriffsberechtigung"},
      {"another user's lock file, readable only", EACCES, 0, 0, true, true, ""},
      {"a file system without locks (ENOLCK)", 0, 0, ENOLCK, true, false, "kennt keine Sperren"},
      {"a file system without locks (EOPNOTSUPP)", 0, 0, EOPNOTSUPP, true, false, "kennt keine Sperren"},
      {"a lock that fails otherwise", 0, 0, EIO, false, false, "nicht zu sperren:\nEin-/Ausgabefehler"},
      {"too many open files", EMFILE, 0, 0, false, false, "zu viele offene Dateien"},
      {"a read-only medium without a lock file", EROFS, ENOENT, 0, true, false, ""},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    testing::writeFile(dir / ".finovar-sperre", "");
    FailingCalls calls;
    calls.openForWritingErr = c.openForWritingErr;
    calls.openForReadingErr = c.openForReadingErr;
    calls.flockErr = c.flockErr;
    const Outcome o = take(dir.path(), calls);
    expectFits(o.refusal);
    expectFits(o.notice);
    EXPECT_EQ(o.started, c.started) << c.what << ": " << o.refusal;
    EXPECT_EQ(o.held, c.held) << c.what;
    const std::string& said = c.started ? o.notice : o.refusal;
    if (*c.said == '\0') {
      EXPECT_EQ(said, "") << c.what;
    } else {
      EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
    }
  }
}

TEST(DataLock, ASecondProgramIsRefusedWhileTheLockIsHeld) {
  ScratchDir dir;
  Outcome first;
  std::optional<DataLock> lock = DataLock::take(dir.path(), first.refusal, first.notice);
  ASSERT_TRUE(lock);
  const Outcome second = take(dir.path());
  EXPECT_FALSE(second.started);
  EXPECT_NE(second.refusal.find("arbeitet schon ein anderes Programm"), std::string::npos) << second.refusal;
  expectFits(second.refusal);
}

// flock belongs to the open file: the descriptor a program hands on at
// exec is the holder's own and takes the lock again at once; a descriptor
// opened anew on the same file (exec 9<>.finovar-sperre) does not.
TEST(DataLock, AHandedOnDescriptorCountsOnlyWhenItHoldsTheLock) {
  ScratchDir dir;
  const fs::path file = dir / ".finovar-sperre";
  const int holder = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
  {
    const int own = ::dup(holder);
    Setting handed(DataLock::kSetting, std::to_string(own));
    const Outcome o = take(dir.path());
    EXPECT_TRUE(o.started) << "the holder's own descriptor: " << o.refusal;
  }
  {
    const int reopened = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    Setting handed(DataLock::kSetting, std::to_string(reopened));
    const Outcome o = take(dir.path());
    EXPECT_FALSE(o.started) << "a descriptor opened anew on the held file";
    EXPECT_NE(o.refusal.find("arbeitet schon ein anderes Programm"), std::string::npos) << o.refusal;
    ::close(reopened);
  }
  ::close(holder);
}

TEST(DataLock, TheNoticeOfAFileSystemWithoutLocksIsGivenOncePerRun) {
  ScratchDir dir;
  FailingCalls calls;
  calls.flockErr = ENOLCK;
  EXPECT_NE(take(dir.path(), calls).notice, "");
  {
    // What a program started in place finds after its predecessor told it.
    Setting handed(DataLock::kSetting, "ohne");
    const Outcome o = take(dir.path(), calls);
    EXPECT_TRUE(o.started);
    EXPECT_EQ(o.notice, "");
  }
  {
    // The mark lets no one past a lock that can be had.
    Setting handed(DataLock::kSetting, "ohne");
    const int holder = ::open((dir / ".finovar-sperre").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(take(dir.path()).started);
    ::close(holder);
  }
}

}  // namespace
}  // namespace finovar
