#pragma once
// The file a tool writes for the user, whole or not at all (a ReplacedFile).
// The target must be a regular file or a new one (no link), and never the
// file being read nor one of the suite's own (output_target.h).
#include <array>
#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/files/replaced_file.h"

namespace finovar {

class OutputFile {
 public:
  // nullptr with a German `problem` when the target may not be written;
  // `what` and `example` name the tool's file in it ("die SEPA-Datei",
  // "ueberweisungen.xml").
  static std::unique_ptr<OutputFile> create(const std::filesystem::path& target, const std::filesystem::path& input,
                                            std::string& problem, std::string_view what = "die SEPA-Datei",
                                            std::string_view example = "ueberweisungen.xml");
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ostream& stream() { return out_; }
  // Puts the complete file in place; false with a German `problem` (and the
  // target as it was) when that fails.
  bool commit(std::string& problem);

 private:
  // The stream's bytes, passed on to the file a block at a time.
  class Blocks : public std::streambuf {
   public:
    explicit Blocks(ReplacedFile& file) : file_(file) { setp(block_.data(), block_.data() + block_.size()); }

   protected:
    int_type overflow(int_type c) override;
    int sync() override;

   private:
    ReplacedFile& file_;
    std::array<char, 64 * 1024> block_;
  };

  explicit OutputFile(std::filesystem::path target) : target_(std::move(target)) {}
  std::filesystem::path target_;
  ReplacedFile file_;
  Blocks blocks_{file_};
  std::ostream out_{&blocks_};
};

}  // namespace finovar
