#pragma once
// A scratch data directory holding one record file of many records, made for
// a benchmark and removed afterwards.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace finovar::bench {

class RecordData {
 public:
  // `record(n)` gives the bytes of record n (1-based).
  template <typename MakeRecord>
  RecordData(const std::string& fileName, long long count, MakeRecord record) {
    std::string pattern = (std::filesystem::temp_directory_path() / "finovar-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    file_ = dir_ / fileName;
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    std::string block;
    for (long long n = 1; n <= count; ++n) {
      block += record(n);
      if (block.size() >= (1 << 20) || n == count) {
        if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) std::abort();
        block.clear();
      }
    }
    ::close(fd);
  }
  ~RecordData() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  RecordData(const RecordData&) = delete;
  RecordData& operator=(const RecordData&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path file_;
};

}  // namespace finovar::bench
