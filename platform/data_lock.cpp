#include "platform/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>


namespace finovar {

namespace {

int gHeld = -1;  // the descriptor of the lock this process holds

bool sameFile(int fd, const std::filesystem::path& path) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The descriptor the replaced program handed on, when it is the lock of this directory.
int handedOn(const std::filesystem::path& path) {
  const char* text = std::getenv(DataLock::kSetting);
  ::unsetenv(DataLock::kSetting);
  if (!text) return -1;
  char* end = nullptr;
  const long fd = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || fd < 0 || fd > 1 << 20) return -1;
  const int d = static_cast<int>(fd);
  if (::fcntl(d, F_GETFD) < 0 || !sameFile(d, path)) return -1;
  ::fcntl(d, F_SETFD, FD_CLOEXEC);
  return d;
}

}  // namespace

std::optional<DataLock> DataLock::take(const std::filesystem::path& dataDir, std::string& refusal) {
  const std::filesystem::path path = dataDir / kFileName;
  if (const int fd = handedOn(path); fd >= 0) {
    gHeld = fd;
    return DataLock(fd);
  }
  int fd;
  do fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  // A directory the user may not write to: no lock can be had there, and no
  // other program can store there either; the programs tell what fails.
  if (fd < 0) return DataLock(-1);
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      refusal =
          "In diesem Datenverzeichnis arbeitet schon ein Programm der Suite.\n"
          "Bitte dort beenden oder ein anderes Verzeichnis wählen.";
      return std::nullopt;
    }
    return DataLock(-1);  // a file system without locks: as without the lock
  }
  gHeld = fd;
  return DataLock(fd);
}

DataLock::~DataLock() {
  if (fd_ < 0) return;
  if (gHeld == fd_) gHeld = -1;
  ::close(fd_);
}

void DataLock::handOnAtExec() {
  if (gHeld < 0) return;
  ::fcntl(gHeld, F_SETFD, 0);
  ::setenv(kSetting, std::to_string(gHeld).c_str(), 1);
}

void DataLock::keepAfterFailedExec() {
  if (gHeld < 0) return;
  ::fcntl(gHeld, F_SETFD, FD_CLOEXEC);
  ::unsetenv(kSetting);
}

}  // namespace finovar
