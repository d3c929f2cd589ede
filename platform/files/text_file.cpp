#include "platform/files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace finovar {

IoStatus readTextFile(const std::filesystem::path& dataDir, std::string_view name, std::string& out,
                      std::size_t limit) {
  out.clear();
  const std::filesystem::path given{std::string(name)};
  const std::filesystem::path path = given.is_absolute() ? given : dataDir / given;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return statusFromErrno(errno);
  struct stat st {};
  IoStatus status;
  if (::fstat(fd, &st) != 0) {
    status = statusFromErrno(errno);
  } else if (!S_ISREG(st.st_mode)) {
    status = statusFromErrno(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  } else if (static_cast<unsigned long long>(st.st_size) > limit) {
    status = statusFromErrno(EFBIG);
  } else {
    status = readOpenFile(fd, out, limit);
  }
  ::close(fd);
  return status;
}

IoStatus readOpenFile(int fd, std::string& out, std::size_t limit) {
  out.clear();
  char block[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      out.clear();
      return statusFromErrno(err);
    }
    if (n == 0) return {};
    out.append(block, static_cast<std::size_t>(n));
    if (out.size() > limit) {
      out.clear();
      return statusFromErrno(EFBIG);
    }
  }
}

}  // namespace finovar
