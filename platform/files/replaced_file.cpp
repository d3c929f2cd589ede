#include "platform/files/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/files/write_all.h"

namespace finovar {

namespace {

// The mode a new file gets: what the user's umask leaves of rw for all.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

ReplacedFile::~ReplacedFile() { discard(); }

bool ReplacedFile::open(const std::string& path) {
  struct stat st {};
  const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : newFileMode();
  std::string pattern = path + ".tmpXXXXXX";
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) return false;
  target_ = path;
  temporary_ = pattern;
  ::fchmod(fd_, mode);
  return true;
}

bool ReplacedFile::write(std::string_view bytes) {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  return writeAll(fd_, bytes);
}

bool ReplacedFile::sync() {
  int err = 0;
  if (fd_ < 0) err = EBADF;
  else if (::fsync(fd_) != 0 && errno != EINVAL) err = errno;  // EINVAL: a file system without syncing
  if (fd_ >= 0 && ::close(fd_) != 0 && err == 0) err = errno;
  fd_ = -1;
  if (err == 0) return true;
  discard();
  errno = err;
  return false;
}

bool ReplacedFile::putInPlace() {
  errno = EBADF;  // unless sync() came first
  if (fd_ < 0 && !temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) == 0) {
    temporary_.clear();
    // The new name made lasting too.
    const std::filesystem::path dir = std::filesystem::path(target_).parent_path();
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
      ::fsync(dirFd);
      ::close(dirFd);
    }
    return true;
  }
  const int err = errno;
  discard();
  errno = err;
  return false;
}

void ReplacedFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace finovar
