#include "tools/druckvorschau/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/terminal/cp437.h"
#include "platform/host/error_text.h"
#include "platform/files/regular_file.h"
#include "platform/files/write_all.h"

namespace finovar {

namespace {

std::string systemWords(int err) { return utf8FromCp437(errorText(err, ErrorContext::OpeningFile)); }

// The mode a new file gets: what the user's umask leaves of rw for all.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

ReplacedFile::~ReplacedFile() { discard(); }

bool ReplacedFile::open(const std::string& name, std::string& why) {
  std::string reason;
  if (!fileToReplace(name, target_, reason)) {
    why = name + ": " + utf8FromCp437(reason);
    return false;
  }
  struct stat st {};
  const mode_t mode = ::stat(target_.c_str(), &st) == 0 ? (st.st_mode & 07777) : newFileMode();
  std::string pattern = target_ + ".tmpXXXXXX";
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) {
    why = name + ": " + systemWords(errno);
    return false;
  }
  temporary_ = pattern;
  ::fchmod(fd_, mode);
  return true;
}

bool ReplacedFile::write(std::string_view bytes) { return fd_ >= 0 && writeAll(fd_, bytes); }

bool ReplacedFile::commit(std::string& why) {
  int err = 0;
  if (fd_ < 0) err = EBADF;
  else if (::fsync(fd_) != 0 && errno != EINVAL) err = errno;
  if (fd_ >= 0 && ::close(fd_) != 0 && err == 0) err = errno;
  fd_ = -1;
  if (err == 0 && std::rename(temporary_.c_str(), target_.c_str()) != 0) err = errno;
  if (err != 0) {
    why = target_ + ": " + systemWords(err);
    discard();
    return false;
  }
  temporary_.clear();
  return true;
}

void ReplacedFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace finovar
