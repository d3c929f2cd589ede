#include "platform/files/append_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "platform/files/write_all.h"

namespace finovar {

namespace {

constexpr std::string_view kMagic = "finovar-journal\n";
constexpr std::string_view kSuffix = ".journal";

int syncDirectoryOf(const std::filesystem::path& file) {
  const std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int r = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  // A file system that cannot sync a directory has nothing to sync.
  return r == EINVAL ? 0 : r;
}

bool readLine(std::string_view& in, long long& value) {
  const std::size_t end = in.find('\n');
  if (end == std::string_view::npos) return false;
  const auto [ptr, ec] = std::from_chars(in.data(), in.data() + end, value);
  if (ec != std::errc() || ptr != in.data() + end || value < 0) return false;
  in.remove_prefix(end + 1);
  return true;
}

struct Journal {
  long long recordLength = 0, size = 0;
  std::string part;
};

// A journal as written; false for one torn by a kill while it was written
// (then the append had not begun: it starts once the journal is synced).
bool parse(std::string_view in, Journal& j) {
  if (!in.starts_with(kMagic)) return false;
  in.remove_prefix(kMagic.size());
  if (!readLine(in, j.recordLength) || !readLine(in, j.size) || j.recordLength <= 0) return false;
  if (static_cast<long long>(in.size()) != j.size % j.recordLength) return false;
  j.part = std::string(in);
  return true;
}

// The journal's bytes, at most a header and one record.
bool readJournal(const std::filesystem::path& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  char block[4096];
  long n;
  while (bytes.size() < 1 << 20 && (n = ::read(fd, block, sizeof block)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    bytes.append(block, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

}  // namespace

std::filesystem::path appendJournalPath(const std::filesystem::path& file) {
  std::filesystem::path p = file;
  p += std::string(kSuffix);
  return p;
}

IoStatus writeAppendJournal(const std::filesystem::path& file, int recordLength, long long size,
                            std::string_view part) {
  const std::filesystem::path path = appendJournalPath(file);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return statusFromErrno(errno);
  std::string bytes(kMagic);
  bytes += std::to_string(recordLength) + "\n" + std::to_string(size) + "\n";
  bytes += part;
  int err = writeAll(fd, bytes) ? 0 : (errno != 0 ? errno : EIO);
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  ::close(fd);
  if (err == 0) err = syncDirectoryOf(path);
  if (err != 0) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return statusFromErrno(err);
  }
  return {};
}

void removeAppendJournal(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::remove(appendJournalPath(file), ec)) syncDirectoryOf(file);
}

std::string undoInterruptedAppend(FileIo& io, const std::filesystem::path& file, int fd) {
  const std::filesystem::path path = appendJournalPath(file);
  std::string bytes;
  if (!readJournal(path, bytes)) return {};
  Journal j;
  const long long now = io.size(fd);
  const std::string name = file.filename().string();
  if (!parse(bytes, j) || now < 0) {
    removeAppendJournal(file);
    return {};
  }
  const long long whole = j.size - j.size % j.recordLength;
  if (now < whole) {
    // Shorter than before the append: cut by someone else; nothing of the
    // append is left to take back.
    removeAppendJournal(file);
    return {};
  }
  if (now == j.size) {
    std::string tail(j.part.size(), '\0');
    if (io.pread(fd, tail.data(), tail.size(), whole) == static_cast<long long>(tail.size()) && tail == j.part) {
      removeAppendJournal(file);
      return {};
    }
  }
  if (io.truncate(fd, whole) != 0 ||
      (!j.part.empty() && io.pwrite(fd, j.part.data(), j.part.size(), whole) != static_cast<long long>(j.part.size())) ||
      io.sync(fd) != 0) {
    return name + ": ein abgebrochenes Anhängen ist nicht zurückzunehmen\n(die Datei ist nicht zu ändern).";
  }
  removeAppendJournal(file);
  const long long records = whole / j.recordLength;
  return name + ": ein abgebrochenes Anhängen ist zurückgenommen,\ndie Datei ist wieder wie vorher (" +
         std::to_string(records) + (records == 1 ? " Satz)." : " Sätze).");
}

std::vector<std::string> undoInterruptedAppends(const std::filesystem::path& dataDir, FileIo& io) {
  std::vector<std::string> notices;
  std::error_code ec;
  std::filesystem::directory_iterator it(dataDir.empty() ? "." : dataDir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry.size() <= kSuffix.size() || !entry.ends_with(kSuffix)) continue;
    const std::filesystem::path file = it->path().parent_path() / entry.substr(0, entry.size() - kSuffix.size());
    std::error_code fe;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, fe))) continue;
    const int fd = io.open(file, false);
    if (fd < 0) continue;
    if (io.lock(fd) == 0) {
      const std::string notice = undoInterruptedAppend(io, file, fd);
      if (!notice.empty()) notices.push_back(notice);
      io.unlock(fd);
    }
    io.close(fd);
  }
  return notices;
}

}  // namespace finovar
