#pragma once
// The records of a file read a block at a time, so the export holds one
// block of whole records, never the whole file, however large it is.
#include <cstddef>
#include <string>
#include <string_view>

namespace finovar {

class RecordSource {
 public:
  explicit RecordSource(int fd) : fd_(fd) {}
  explicit RecordSource(std::string_view bytes) : bytes_(bytes) {}

  enum class Next { Record, End, Partial, Failed };
  // The next `length` bytes as `record`, valid until the next call: Partial
  // when fewer were left (`record` holds them), Failed when the file could
  // not be read (see error()); the records read before a failed read come
  // first. Every call of one source asks for the same length.
  Next next(std::size_t length, std::string_view& record);
  // The system's error of a failed read, 0 while none failed.
  int error() const { return error_; }

 private:
  // Reads the next block of whole records (or what the file has left, up to
  // a failed read) into `block_`; `bytes_` then views it.
  void fill(std::size_t length);

  int fd_ = -1;  // -1: from `bytes_` alone
  std::string_view bytes_;
  std::string block_;
  bool atEnd_ = false;
  int error_ = 0;
};

}  // namespace finovar
