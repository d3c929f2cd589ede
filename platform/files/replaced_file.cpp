#include "platform/files/replaced_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/files/write_all.h"

namespace finovar {

namespace {

constexpr std::string_view kMark = ".tmp-";
constexpr std::size_t kRandomLength = 6;

// The mode a new file gets: what the user's umask leaves of rw for all.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string directoryOf(const std::string& path) {
  const std::filesystem::path dir = std::filesystem::path(path).parent_path();
  return dir.empty() ? std::string(".") : dir.string();
}

// The longest name of a file in a folder.
constexpr std::size_t kLongestName = 255;

// "<path>.tmp-<pid>-" and six random letters or digits; the file's own name
// is cut short so that the whole fits into a file name.
std::string temporaryName(const std::string& path) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char random[kRandomLength] = {};
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    static unsigned counter = 0;
    for (unsigned char& r : random) r = static_cast<unsigned char>(++counter * 7919u + static_cast<unsigned>(::getpid()));
  }
  const std::string mark = std::string(kMark) + std::to_string(::getpid()) + "-";
  const std::size_t slash = path.find_last_of('/');
  const std::size_t own = path.size() - (slash == std::string::npos ? 0 : slash + 1);
  const std::size_t length = own + mark.size() + kRandomLength;
  std::string name = path;
  if (length > kLongestName) name.resize(path.size() - std::min(own, length - kLongestName));
  name += mark;
  for (unsigned char r : random) name += kLetters[r % (sizeof kLetters - 1)];
  return name;
}

// The writer's process id in a name of that form, or 0.
pid_t writerOf(std::string_view name) {
  const std::size_t mark = name.rfind(kMark);
  if (mark == std::string_view::npos) return 0;
  const std::string_view rest = name.substr(mark + kMark.size());
  long pid = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
  if (ec != std::errc() || pid <= 0 || end == rest.data()) return 0;
  const std::string_view tail(end, static_cast<std::size_t>(rest.data() + rest.size() - end));
  if (tail.size() != kRandomLength + 1 || tail[0] != '-') return 0;
  return static_cast<pid_t>(pid);
}

// Holds the writer's lock on the new contents from the start.
void lockAsWriter(int fd) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EINTR) {
  }
}

}  // namespace

void removeStaleTemporaries(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  const int dirFd = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    const pid_t writer = writerOf(e->d_name);
    if (writer == 0 || writer == ::getpid()) continue;
    if (::kill(writer, 0) == 0 || errno != ESRCH) continue;  // the writer lives (or is somebody else's)
    const int fd = ::openat(dirFd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    struct stat st {};
    // Not while anybody holds its lock: a writer of another process space.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(dirFd, e->d_name, 0);
    ::close(fd);
  }
  ::closedir(d);
}

ReplacedFile::~ReplacedFile() { discard(); }

bool ReplacedFile::open(const std::string& path) {
  discard();
  struct stat st {};
  const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : newFileMode();
  const std::string dir = directoryOf(path);
  removeStaleTemporaries(dir);
  fd_ = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  unnamed_ = fd_ >= 0;
  synced_ = false;
  if (!unnamed_) {
    // A file system without unnamed files: a name of the writer's own.
    for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
      std::string name = temporaryName(path);
      fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
      if (fd_ >= 0) temporary_ = std::move(name);
      else if (errno != EEXIST) return false;
    }
    if (fd_ < 0) return false;
  }
  lockAsWriter(fd_);
  target_ = path;
  ::fchmod(fd_, mode);
  return true;
}

bool ReplacedFile::write(std::string_view bytes) {
  if (fd_ < 0 || synced_) {
    errno = EBADF;
    return false;
  }
  return writeAll(fd_, bytes);
}

bool ReplacedFile::sync() {
  int err = 0;
  if (fd_ < 0 || synced_) err = EBADF;
  else if (::fsync(fd_) != 0 && errno != EINVAL) err = errno;  // EINVAL: a file system without syncing
  // An unnamed file stays open: it is given its name from the descriptor.
  if (err == 0 && !unnamed_ && ::close(fd_) != 0) err = errno;
  if (!unnamed_) fd_ = -1;
  if (err == 0) {
    synced_ = true;
    return true;
  }
  discard();
  errno = err;
  return false;
}

// The complete unnamed contents get a temporary name in the folder, from
// which they are renamed over the file (a link cannot replace a name).
bool ReplacedFile::linkUnnamed() {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = temporaryName(target_);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
      temporary_ = std::move(name);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool ReplacedFile::putInPlace() {
  errno = EBADF;  // unless sync() came first
  bool placed = synced_ && (!unnamed_ || linkUnnamed()) && !temporary_.empty() &&
                std::rename(temporary_.c_str(), target_.c_str()) == 0;
  if (placed) {
    temporary_.clear();
    // The new name made lasting too.
    const int dirFd = ::open(directoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
      ::fsync(dirFd);
      ::close(dirFd);
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    synced_ = false;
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
  synced_ = false;
  unnamed_ = false;
}

}  // namespace finovar
