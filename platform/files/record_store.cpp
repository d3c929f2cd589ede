#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>

#include "platform/files/append_journal.h"
#include "platform/files/record_file.h"

namespace finovar {

namespace {

// Data and delivered files are plain names in their directory: nothing
// that reaches into another directory.
bool isPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool isRegularFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// Files nobody but the store holds any more are closed, so that a program
// that opens many files between two returns to its menu keeps few open.
void closeUnused(std::vector<std::shared_ptr<RecordFile>>& files) {
  std::erase_if(files, [](const std::shared_ptr<RecordFile>& f) { return f.use_count() == 1; });
}

}  // namespace

RecordStore::RecordStore(std::filesystem::path dataDir, FileIo& io) : dir_(std::move(dataDir)), io_(io) {}

std::filesystem::path RecordStore::resolve(const std::filesystem::path& dir, std::string_view name) {
  std::filesystem::path exact = dir / name;
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(exact, ec))) return exact;
  std::filesystem::path found;
  std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    // Of several spellings the first in byte order, so the choice never
    // depends on the order of the directory.
    if (sameIgnoringCase(entry, name) && (found.empty() || entry < found.filename().string()))
      found = dir / entry;
  }
  return found.empty() ? exact : found;
}

std::shared_ptr<RecordFile> RecordStore::open(std::string_view name, int recordLength, IoStatus* status) {
  IoStatus ignored;
  IoStatus& result = status ? *status : ignored;
  if (!isPlainName(name) || recordLength <= 0) {
    result = {IoError::Other, EINVAL};
    return nullptr;
  }
  closeUnused(open_);
  std::filesystem::path path = resolve(dir_, name);
  int fd = io_.open(path, true);
  if (fd < 0) {
    result = statusFromErrno(-fd);
    return nullptr;
  }
  result = {};
  // An append a crash cut short is taken back before anything else is
  // read or stored.
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(appendJournalPath(path), ec)) &&
      io_.lock(fd) == 0) {
    std::string notice = undoInterruptedAppend(io_, path, fd);
    io_.unlock(fd);
    if (!notice.empty()) notices_.push_back(std::move(notice));
  }
  auto file = std::make_shared<RecordFile>(io_, std::move(path), recordLength, fd);
  open_.push_back(file);
  return file;
}

std::shared_ptr<RecordFile> RecordStore::openDelivered(std::string_view name, int recordLength,
                                                       const std::filesystem::path& programDir) {
  if (!isPlainName(name) || recordLength <= 0) return nullptr;
  closeUnused(open_);
  // An installed suite keeps them in share/finovar beside bin/.
  const std::filesystem::path shared =
      programDir.empty() ? std::filesystem::path() : programDir.parent_path() / "share" / "finovar";
  const std::filesystem::path* dirs[] = {&dir_, &programDir, &shared};
  for (const std::filesystem::path* dir : dirs) {
    if (dir->empty() && dir != &dir_) continue;
    std::filesystem::path path = resolve(*dir, name);
    if (!isRegularFile(path)) continue;
    int fd = io_.openForReading(path);
    if (fd < 0) continue;
    auto file = std::make_shared<RecordFile>(io_, std::move(path), recordLength, fd);
    open_.push_back(file);
    return file;
  }
  return nullptr;
}

void RecordStore::closeAll() {
  for (const std::shared_ptr<RecordFile>& file : open_) file->close();
  open_.clear();
}

}  // namespace finovar
