#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/terminal/cp437.h"
#include "platform/host/error_text.h"

namespace finovar {

namespace {

// As many links as the system itself follows in one path.
constexpr int kMostLinks = 40;

std::string systemWhy(int err) {
  if (err == ENOENT) return cp437("Datei nicht gefunden");
  return errorText(err, ErrorContext::OpeningFile);
}

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash + 1);
}

}  // namespace

std::string notAFileText(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return cp437("ist ein Verzeichnis, keine Datei");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return cp437("ist ein Gerät, keine Datei");
  if (S_ISFIFO(mode)) return cp437("ist eine benannte Pipe, keine Datei");
  if (S_ISSOCK(mode)) return cp437("ist ein Socket, keine Datei");
  return cp437("ist keine gewöhnliche Datei");
}

int openRegularFile(const std::string& path, std::string& why) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    why = systemWhy(errno);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    why = notAFileText(st.st_mode);
    return -1;
  }
  // Without waiting, should the name have become a pipe since.
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    why = systemWhy(errno);
    return -1;
  }
  const bool seen = ::fstat(fd, &st) == 0;
  if (!seen || !S_ISREG(st.st_mode)) {
    why = seen ? notAFileText(st.st_mode) : systemWhy(errno);
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool fileToReplace(const std::string& path, std::string& target, std::string& why) {
  std::string at = path;
  for (int links = 0;; ++links) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0) {
      if (errno != ENOENT) {
        why = systemWhy(errno);
        return false;
      }
      target = at;  // not there yet: made new
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      why = notAFileText(st.st_mode);
      if (!why.empty()) return false;
      target = at;
      return true;
    }
    if (links == kMostLinks) {
      why = errorText(ELOOP, ErrorContext::OpeningFile);
      return false;
    }
    std::string link(4096, '\0');
    const ssize_t n = ::readlink(at.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<std::size_t>(n) >= link.size()) {
      why = systemWhy(n < 0 ? errno : ENAMETOOLONG);
      return false;
    }
    link.resize(static_cast<std::size_t>(n));
    at = link.starts_with('/') ? link : directoryOf(at) + link;
  }
}

long readSome(int fd, char* into, std::size_t n) {
  ssize_t got;
  do got = ::read(fd, into, n);
  while (got < 0 && errno == EINTR);
  return static_cast<long>(got);
}

}  // namespace finovar
