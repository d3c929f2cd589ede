#include "tools/export/record_source.h"

#include <cerrno>

#include "platform/files/regular_file.h"

namespace finovar {

RecordSource::Next RecordSource::next(std::size_t length, std::string& record) {
  record.clear();
  if (error_ != 0) return Next::Failed;
  if (fd_ < 0) {
    record.assign(bytes_.substr(0, length));
    bytes_.remove_prefix(record.size());
  } else {
    record.resize(length);
    std::size_t got = 0;
    while (got < length) {
      const long n = readSome(fd_, record.data() + got, length - got);
      if (n < 0) {
        error_ = errno ? errno : EIO;
        record.clear();
        return Next::Failed;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    record.resize(got);
  }
  if (record.empty()) return Next::End;
  return record.size() < length ? Next::Partial : Next::Record;
}

}  // namespace finovar
