#pragma once
// A file replaced whole or not at all: its new contents are written beside
// it under a name of their own, then renamed over it. A symbolic link is
// followed and its target replaced, so the link stays a link; a name that
// is no regular file (a device, a directory, a pipe) is refused before
// anything is written.
#include <string>
#include <string_view>

namespace finovar {

class ReplacedFile {
 public:
  ReplacedFile() = default;
  // Removes the new contents unless commit() put them in place.
  ~ReplacedFile();
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  // Starts the new contents of `name`; false with `why` (UTF-8) when that
  // cannot be.
  bool open(const std::string& name, std::string& why);
  // False when the bytes could not be written (errno tells why).
  bool write(std::string_view bytes);
  // Puts the new contents in the file's place; false with `why` (UTF-8).
  bool commit(std::string& why);

 private:
  void discard();

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
};

}  // namespace finovar
