#pragma once
// A file replaced whole or not at all: its new contents are written beside
// it under a name of their own, synced, and renamed over it only when
// complete, so that a reader (also after a crash) finds the old file or the
// new one. The new file keeps the old one's mode; a file made new gets what
// the user's umask leaves. Which names may be replaced (a link, a device,
// the file being read) is for the caller to check first.
#include <string>
#include <string_view>

namespace finovar {

class ReplacedFile {
 public:
  ReplacedFile() = default;
  // Removes the new contents unless putInPlace() put them there.
  ~ReplacedFile();
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  // Starts the new contents of `path`; false (errno tells why) when no file
  // can be made beside it.
  bool open(const std::string& path);
  // False when the bytes could not be written (errno tells why).
  bool write(std::string_view bytes);
  // Puts the new contents on the disk; false (errno tells why, and the new
  // contents are gone) when that fails.
  bool sync();
  // After sync(): renames the new contents over the file; false (errno
  // tells why, and the file is as it was) when that fails.
  bool putInPlace();

 private:
  void discard();
  bool linkUnnamed();

  std::string target_;
  std::string temporary_;  // the name of the new contents, while they have one
  int fd_ = -1;
  bool unnamed_ = false;  // O_TMPFILE: fd_ stays open until the contents get a name
  bool synced_ = false;
};

// Removes from `dir` the new contents that a ReplacedFile of a process that
// has died left under their temporary name: only regular files of this
// user, of that form, whose writer is gone and whose lock nobody holds.
void removeStaleTemporaries(const std::string& dir);

}  // namespace finovar
