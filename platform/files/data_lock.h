#pragma once
// One program of the suite per data directory: the bank program, the
// guarantee register and the address manager hold a kernel lock (flock) on
// a small file in the data directory while they run. The lock goes with
// the process: a program that dies leaves nothing that blocks the next
// start. It is handed on to a program started in place (the descriptor and
// FINOVAR_LOCK_FD survive the exec) and never to a print command or any
// other child.
//
// The lock file is a regular file of the directory itself: a link is not
// followed, and a directory, device or pipe of that name is refused. A
// handed-on descriptor counts only when it holds the lock. A lock that
// cannot be had refuses the start, except on a file system that has no
// locks at all: there the program goes on after one notice.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace finovar {

// The two system calls of the lock, replaceable in tests (an error the
// machine cannot give on demand: no locks on the file system, no
// permission for root).
class LockCalls {
 public:
  virtual ~LockCalls() = default;
  virtual int open(const char* path, int flags, mode_t mode);  // fd, or -1 and errno
  virtual int flock(int fd, int operation);                    // 0, or -1 and errno
};

LockCalls& systemLockCalls();

class DataLock {
 public:
  static constexpr const char* kSetting = "FINOVAR_LOCK_FD";
  static constexpr const char* kFileName = ".finovar-sperre";

  // Takes the lock of `dataDir` (or keeps the one handed on by the program
  // this one replaced). nullopt and a German message (UTF-8, lines of at
  // most 80 columns after the program's name) in `refusal` when the lock
  // cannot be had. On a file system without locks: a lock that holds
  // nothing, and in `notice` what the user is to know (empty when a
  // program before this one in the same run has told it already).
  static std::optional<DataLock> take(const std::filesystem::path& dataDir, std::string& refusal,
                                      std::string& notice, LockCalls& calls = systemLockCalls());

  DataLock(DataLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DataLock& operator=(DataLock&&) = delete;
  ~DataLock();

  // Lets the descriptor survive the exec that replaces this program.
  static void handOnAtExec();
  // After an exec that failed: the descriptor is this program's alone again.
  static void keepAfterFailedExec();

 private:
  explicit DataLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace finovar
