#pragma once
// The file a tool writes for the user, whole or not at all: written beside
// the target under a temporary name, synced, and renamed over the target
// only when complete. The target must be a regular file or a new one, and
// never the file being read.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace finovar {

class OutputFile {
 public:
  // nullptr with a German `problem` when the target may not be written.
  static std::unique_ptr<OutputFile> create(const std::filesystem::path& target, const std::filesystem::path& input,
                                            std::string& problem);
  ~OutputFile();  // a file not committed is removed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ostream& stream() { return out_; }
  // Puts the complete file in place; false with a German `problem` (and the
  // target as it was) when that fails.
  bool commit(std::string& problem);

 private:
  OutputFile(std::filesystem::path target, std::filesystem::path temp, int mode);
  std::filesystem::path target_, temp_;
  int mode_;
  std::ofstream out_;
  bool committed_ = false;
};

}  // namespace finovar
