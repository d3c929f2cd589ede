#include "platform/files/record_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/files/append_journal.h"

namespace finovar {

namespace {

// Sequential reading fetches this much at a time, rounded down to whole
// records (at least one).
constexpr long long kReadAheadBytes = 64 * 1024;

constexpr IoStatus kClosed{IoError::Other, EBADF};
constexpr IoStatus kNotARecord{IoError::Other, EINVAL};

}  // namespace

RecordFile::RecordFile(FileIo& io, std::filesystem::path path, int recordLength, int fd)
    : io_(io), path_(std::move(path)), recordLength_(recordLength > 0 ? recordLength : 1), fd_(fd) {}

RecordFile::~RecordFile() { close(); }

void RecordFile::close() {
  if (fd_ >= 0) io_.close(fd_);
  fd_ = -1;
  dropBuffer();
}

long long RecordFile::count() {
  if (fd_ < 0) {
    last_ = kClosed;
    return 0;
  }
  long long size = io_.size(fd_);
  if (size < 0) {
    last_ = statusFromErrno(static_cast<int>(-size));
    return 0;
  }
  last_ = {};
  // Another program changed the file: what was read ahead may be stale.
  if (size != knownSize_) dropBuffer();
  knownSize_ = size;
  return size / recordLength_;
}

long long RecordFile::length() {
  count();  // reads the size into knownSize_
  return last_.ok() ? knownSize_ : -1;
}

bool RecordFile::fillBuffer(long long first) {
  dropBuffer();
  long long len = recordLength_;
  long long records = std::max(1LL, kReadAheadBytes / len);
  buffer_.resize(static_cast<std::size_t>(records * len));
  long long want = records * len, got = 0, offset = (first - 1) * len;
  while (got < want) {
    long long n = io_.pread(fd_, buffer_.data() + got, static_cast<std::size_t>(want - got), offset + got);
    if (n == -EINTR) continue;
    if (n < 0) {
      last_ = statusFromErrno(static_cast<int>(-n));
      return false;
    }
    if (n == 0) break;
    got += n;
  }
  bufferCount_ = got / len;
  bufferFirst_ = bufferCount_ > 0 ? first : 0;
  return true;
}

bool RecordFile::readRecord(long long n, std::string& out) {
  if (fd_ < 0) {
    last_ = kClosed;
    return false;
  }
  last_ = {};
  if (!inBuffer(n)) {
    if (n < 1 || n > LLONG_MAX / recordLength_) return false;
    long long first = n;
    // Reading backwards: fetch the block that ends at n.
    if (bufferFirst_ != 0 && n == bufferFirst_ - 1) {
      long long records = std::max(1LL, kReadAheadBytes / recordLength_);
      first = std::max(1LL, n - records + 1);
    }
    if (!fillBuffer(first) || !inBuffer(n)) return false;
  }
  copyOut(n, out);
  return true;
}

void RecordFile::copyOut(long long n, std::string& out) const {
  std::size_t len = static_cast<std::size_t>(recordLength_);
  if (out.size() != len) out.resize(len);
  std::memcpy(out.data(), buffer_.data() + static_cast<std::size_t>(n - bufferFirst_) * len, len);
}

IoStatus RecordFile::append(std::string_view record, long long& n) {
  n = 0;
  if (fd_ < 0) return last_ = kClosed;
  if (int r = io_.lock(fd_); r < 0) return last_ = statusFromErrno(-r);
  const long long size = io_.size(fd_);
  IoStatus status;
  if (size < 0) {
    status = statusFromErrno(static_cast<int>(-size));
  } else {
    const long long next = size / recordLength_ + 1;
    status = write(next, record);
    if (status.ok()) n = next;
  }
  io_.unlock(fd_);
  return last_ = status;
}

IoStatus RecordFile::appendAll(const std::vector<std::string>& records, long long& first) {
  const auto len = static_cast<std::size_t>(recordLength_);
  bool given = false;
  return appendAll(
      [&](std::string& bytes, IoStatus&) {
        if (given || records.empty()) return false;
        given = true;
        bytes.clear();
        bytes.reserve(records.size() * len);
        for (const std::string& r : records) {
          const std::size_t at = bytes.size();
          bytes.append(r, 0, len);
          bytes.resize(at + len, ' ');
        }
        return true;
      },
      first);
}

IoStatus RecordFile::appendAll(const RecordPieces& next, long long& first) {
  first = 0;
  if (fd_ < 0) return last_ = kClosed;
  if (int r = io_.lock(fd_); r < 0) return last_ = statusFromErrno(-r);
  const long long len = recordLength_;
  const long long size = io_.size(fd_);
  IoStatus status;
  if (size < 0) status = statusFromErrno(static_cast<int>(-size));
  const long long whole = size < 0 ? 0 : size / len * len;
  std::string part;  // the trailing partial record, to be put back on failure
  if (status.ok() && size > whole) {
    part.resize(static_cast<std::size_t>(size - whole));
    const long long got = io_.pread(fd_, part.data(), part.size(), whole);
    if (got != static_cast<long long>(part.size())) status = statusFromErrno(got < 0 ? static_cast<int>(-got) : EIO);
  }
  std::string bytes;
  IoStatus failed;
  bool journal = false;
  long long done = 0;
  int err = 0;
  while (status.ok() && err == 0 && next(bytes, failed)) {
    if (!journal && !bytes.empty()) {
      status = writeAppendJournal(path_, recordLength_, size, part);
      if (!status.ok()) break;
      journal = true;
    }
    for (std::size_t at = 0; at < bytes.size();) {
      const long long n = io_.pwrite(fd_, bytes.data() + at, bytes.size() - at, whole + done);
      if (n == -EINTR) continue;
      if (n <= 0) {
        err = n < 0 ? static_cast<int>(-n) : ENOSPC;
        break;
      }
      // A short write of a regular file: the disk filled up.
      if (n < static_cast<long long>(bytes.size() - at)) {
        err = ENOSPC;
        break;
      }
      at += static_cast<std::size_t>(n);
      done += n;
    }
  }
  if (status.ok() && err == 0 && !failed.ok()) status = failed;
  if (status.ok() && err == 0 && journal) {
    if (int s = io_.sync(fd_); s < 0) err = -s;
  }
  if (err != 0) status = statusFromErrno(err);
  if (journal) {
    if (!status.ok()) {
      // Nothing of the new records stays: the file as it was.
      io_.truncate(fd_, whole);
      if (!part.empty()) io_.pwrite(fd_, part.data(), part.size(), whole);
      io_.sync(fd_);
    } else {
      first = whole / len + 1;
    }
    removeAppendJournal(path_);
  }
  dropBuffer();
  knownSize_ = -1;
  io_.unlock(fd_);
  return last_ = status;
}

IoStatus RecordFile::write(long long n, std::string_view record) {
  if (fd_ < 0) return last_ = kClosed;
  long long len = recordLength_;
  if (n < 1 || n > LLONG_MAX / len) return last_ = kNotARecord;
  long long size = io_.size(fd_);
  if (size < 0) return last_ = statusFromErrno(static_cast<int>(-size));
  if (size != knownSize_) dropBuffer();
  // Records are stored one after the other: writing past the end would
  // leave a hole no program could read as a record.
  if (n > size / len + 1) return last_ = kNotARecord;

  std::string bytes(record.substr(0, static_cast<std::size_t>(len)));
  bytes.resize(static_cast<std::size_t>(len), ' ');
  long long offset = (n - 1) * len;
  long long written = io_.pwrite(fd_, bytes.data(), bytes.size(), offset);
  int err = 0;
  if (written < 0)
    err = static_cast<int>(-written);
  else if (written < len)
    err = ENOSPC;  // a short write of a regular file: the disk filled up
  else if (int s = io_.sync(fd_); s < 0)
    err = -s;
  if (err != 0) {
    // A new record that was not stored whole is taken back off the end (the
    // user is told it is not stored, so it must not be there, in part or
    // whole); what a changed record holds now is not known.
    if (offset + len > size) io_.truncate(fd_, size);
    dropBuffer();
    knownSize_ = -1;
    return last_ = statusFromErrno(err);
  }
  if (inBuffer(n)) std::memcpy(buffer_.data() + (n - bufferFirst_) * len, bytes.data(), bytes.size());
  knownSize_ = std::max(size, offset + len);
  return last_ = {};
}

}  // namespace finovar
