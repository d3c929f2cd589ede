#pragma once
// One program of the suite per data directory: the bank program, the
// guarantee register and the address manager hold a kernel lock (flock) on
// a small file in the data directory while they run. The lock goes with
// the process: a program that dies leaves nothing that blocks the next
// start. It is handed on to a program started in place (the descriptor and
// FINOVAR_LOCK_FD survive the exec) and never to a print command or any
// other child.
#include <filesystem>
#include <optional>
#include <string>

namespace finovar {

class DataLock {
 public:
  static constexpr const char* kSetting = "FINOVAR_LOCK_FD";
  static constexpr const char* kFileName = ".finovar-sperre";

  // Takes the lock of `dataDir` (or keeps the one handed on by the program
  // this one replaced). nullopt and a German message in `refusal` when
  // another program holds it.
  static std::optional<DataLock> take(const std::filesystem::path& dataDir, std::string& refusal);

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
