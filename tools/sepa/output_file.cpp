#include "tools/sepa/output_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/terminal/cp437.h"
#include "platform/host/error_text.h"

namespace finovar {

namespace {

std::string reasonOf(int err) { return utf8FromCp437(errorText(err, ErrorContext::OpeningFile)); }

}  // namespace

std::unique_ptr<OutputFile> OutputFile::create(const std::filesystem::path& target, const std::filesystem::path& input,
                                               std::string& problem) {
  struct stat t {};
  int mode = 0666;
  if (::lstat(target.c_str(), &t) == 0) {
    if (!S_ISREG(t.st_mode)) {
      problem = target.string() +
                " ist keine gewöhnliche Datei; geschrieben wird nur in eine neue oder eine "
                "gewöhnliche Datei.";
      return nullptr;
    }
    struct stat i {};
    if (::stat(input.c_str(), &i) == 0 && i.st_dev == t.st_dev && i.st_ino == t.st_ino) {
      problem = target.string() + " ist die Datei, die gelesen wird; sie wird nie überschrieben.";
      return nullptr;
    }
    mode = t.st_mode & 07777;
  } else if (errno != ENOENT) {
    problem = target.string() + ": " + reasonOf(errno);
    return nullptr;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~static_cast<int>(mask);
  }
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string pattern = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    problem = "In " + dir.string() + " kann nicht geschrieben werden: " + reasonOf(errno);
    return nullptr;
  }
  ::close(fd);
  std::unique_ptr<OutputFile> f(new OutputFile(target, pattern, mode));
  if (!f->out_) {
    problem = "In " + dir.string() + " kann nicht geschrieben werden.";
    return nullptr;
  }
  return f;
}

OutputFile::OutputFile(std::filesystem::path target, std::filesystem::path temp, int mode)
    : target_(std::move(target)),
      temp_(std::move(temp)),
      mode_(mode),
      out_(temp_, std::ios::binary | std::ios::trunc) {}

OutputFile::~OutputFile() {
  if (!committed_) {
    out_.close();
    ::unlink(temp_.c_str());
  }
}

bool OutputFile::commit(std::string& problem) {
  out_.flush();
  const bool written = static_cast<bool>(out_);
  out_.close();
  if (!written || out_.fail()) {
    problem = target_.string() + " konnte nicht ganz geschrieben werden (ist die Platte voll?); nichts geschrieben.";
    return false;
  }
  const int fd = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fchmod(fd, static_cast<mode_t>(mode_)) != 0 || ::fsync(fd) != 0) {
    problem = target_.string() + " konnte nicht gesichert werden: " + reasonOf(errno) + "; nichts geschrieben.";
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    problem = target_.string() + " konnte nicht an seinen Platz: " + reasonOf(errno) + "; nichts geschrieben.";
    return false;
  }
  committed_ = true;
  const std::filesystem::path dir = target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".");
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace finovar
