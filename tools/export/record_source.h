#pragma once
// The records of a file read one at a time, so the export holds one record,
// never the whole file, however large it is.
#include <cstddef>
#include <string>
#include <string_view>

namespace finovar {

class RecordSource {
 public:
  explicit RecordSource(int fd) : fd_(fd) {}
  explicit RecordSource(std::string_view bytes) : bytes_(bytes) {}

  enum class Next { Record, End, Partial, Failed };
  // The next `length` bytes into `record`: Partial when fewer were left
  // (`record` holds them), Failed when the file could not be read (see
  // error()).
  Next next(std::size_t length, std::string& record);
  // The system's error of a failed read, 0 while none failed.
  int error() const { return error_; }

 private:
  int fd_ = -1;  // -1: from `bytes_`
  std::string_view bytes_;
  int error_ = 0;
};

}  // namespace finovar
