#pragma once
// The host layer's file interface with one call that fails: the n-th call
// (counting every call but close, unlock and truncate) gives the error
// `err`, or with `err` 0 a short write (half the bytes; EIO for a call
// that cannot be short). Everything else
// goes to the real files.
#include <cerrno>
#include <filesystem>

#include "platform/files/record_file.h"

namespace finovar {

class FailingIo : public FileIo {
 public:
  FailingIo(int failAt, int err) : failAt_(failAt), err_(err) {}
  int open(const std::filesystem::path& p, bool create) override { return fail() ? -error() : real_.open(p, create); }
  long long size(int fd) override { return fail() ? -error() : real_.size(fd); }
  long long pread(int fd, void* b, std::size_t n, long long o) override {
    return fail() ? -error() : real_.pread(fd, b, n, o);
  }
  long long pwrite(int fd, const void* b, std::size_t n, long long o) override {
    if (!fail()) return real_.pwrite(fd, b, n, o);
    if (err_ != 0) return -err_;
    return real_.pwrite(fd, b, n / 2, o);  // a short write
  }
  int sync(int fd) override { return fail() ? -error() : real_.sync(fd); }
  void close(int fd) override { real_.close(fd); }
  int lock(int fd) override { return fail() ? -error() : real_.lock(fd); }
  void unlock(int fd) override { real_.unlock(fd); }
  int truncate(int fd, long long size) override { return real_.truncate(fd, size); }
  int calls = 0;  // how many calls were counted so far

 private:
  bool fail() { return ++calls == failAt_; }
  // Where a call cannot be short, a short-write run fails it with EIO
  // (an open that "failed" with 0 would hand out standard input).
  int error() const { return err_ ? err_ : EIO; }
  FileIo& real_ = systemFileIo();
  int failAt_, err_;
};

}  // namespace finovar
