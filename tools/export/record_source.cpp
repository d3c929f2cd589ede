#include "tools/export/record_source.h"

#include <algorithm>
#include <cerrno>

#include "platform/files/regular_file.h"

namespace finovar {

namespace {
constexpr std::size_t kBlockBytes = 64 * 1024;
}

void RecordSource::fill(std::size_t length) {
  block_.resize(std::max<std::size_t>(1, kBlockBytes / length) * length);
  std::size_t got = 0;
  while (got < block_.size()) {
    const long n = readSome(fd_, block_.data() + got, block_.size() - got);
    if (n < 0) {
      error_ = errno ? errno : EIO;
      break;
    }
    if (n == 0) {
      atEnd_ = true;
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  bytes_ = std::string_view(block_.data(), got);
}

RecordSource::Next RecordSource::next(std::size_t length, std::string_view& record) {
  // A block holds whole records; only the last one, at the end of the file
  // or before a failed read, may hold less.
  if (bytes_.empty() && fd_ >= 0 && !atEnd_ && error_ == 0) fill(length);
  if (bytes_.size() >= length) {
    record = bytes_.substr(0, length);
    bytes_.remove_prefix(length);
    return Next::Record;
  }
  if (error_ != 0) {
    record = {};
    return Next::Failed;
  }
  record = bytes_;
  bytes_ = {};
  return record.empty() ? Next::End : Next::Partial;
}

}  // namespace finovar
