#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/record_file.h"

namespace finovar {

namespace {

bool refusedForWriting(int err) { return err == EACCES || err == EPERM || err == EROFS; }

int openRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path, flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd < 0 ? -errno : fd;
}

class PosixFileIo : public FileIo {
 public:
  int open(const std::filesystem::path& path, bool create) override {
    int fd = openRetrying(path.c_str(), O_RDWR | (create ? O_CREAT : 0), 0666);
    if (fd >= 0 || !refusedForWriting(-fd)) return fd;
    // A file the user may read but not change (a read-only file, a write-
    // protected disk) is still opened, for reading; a missing one that
    // cannot be created stays refused for the permission.
    int readOnly = openRetrying(path.c_str(), O_RDONLY);
    return readOnly >= 0 ? readOnly : fd;
  }

  int openForReading(const std::filesystem::path& path) override {
    return openRetrying(path.c_str(), O_RDONLY);
  }

  long long size(int fd) override {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return -errno;
    // A file removed while it was open would take every write and keep none.
    if (st.st_nlink == 0) return -ENOENT;
    return static_cast<long long>(st.st_size);
  }

  long long pread(int fd, void* buf, std::size_t n, long long offset) override {
    ssize_t r;
    do r = ::pread(fd, buf, n, static_cast<off_t>(offset));
    while (r < 0 && errno == EINTR);
    return r < 0 ? -errno : r;
  }

  long long pwrite(int fd, const void* buf, std::size_t n, long long offset) override {
    ssize_t r;
    do r = ::pwrite(fd, buf, n, static_cast<off_t>(offset));
    while (r < 0 && errno == EINTR);
    if (r >= 0) return r;
    int err = errno;
    // A file opened for reading only: the user has no permission to change it.
    if (err == EBADF) {
      int flags = ::fcntl(fd, F_GETFL);
      if (flags >= 0 && (flags & O_ACCMODE) == O_RDONLY) return -EACCES;
    }
    return -err;
  }

  int sync(int fd) override {
    int r;
    do r = ::fsync(fd);
    while (r != 0 && errno == EINTR);
    return r != 0 ? -errno : 0;
  }

  void close(int fd) override { ::close(fd); }

  int lock(int fd) override {
    int r;
    do r = ::flock(fd, LOCK_EX);
    while (r != 0 && errno == EINTR);
    return r != 0 ? -errno : 0;
  }

  void unlock(int fd) override { ::flock(fd, LOCK_UN); }

  int truncate(int fd, long long size) override {
    int r;
    do r = ::ftruncate(fd, static_cast<off_t>(size));
    while (r != 0 && errno == EINTR);
    return r != 0 ? -errno : 0;
  }
};

}  // namespace

FileIo& systemFileIo() {
  static PosixFileIo io;
  return io;
}

IoStatus statusFromErrno(int err) {
  switch (err) {
    case 0:
      return {};
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return {IoError::NoSpace, err};
    case EACCES:
    case EPERM:
    case EROFS:
      return {IoError::NoPermission, err};
    case ENOENT:
    case ENOTDIR:
    case ESTALE:
      return {IoError::Missing, err};
    default:
      return {IoError::Other, err};
  }
}

}  // namespace finovar
