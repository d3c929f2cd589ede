#pragma once
// Reading a whole text file the user names (an export of another program),
// looked up in the data directory unless the name is an absolute path.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/record_file.h"

namespace finovar {

// The file's bytes into `out`. A file larger than `limit` bytes, or a name
// that is not a regular file (a directory, a device), is refused as Other
// (EFBIG, EISDIR, EINVAL) and nothing is read.
IoStatus readTextFile(const std::filesystem::path& dataDir, std::string_view name, std::string& out, std::size_t limit);

// What is left to read of the open file `fd` into `out`. More than `limit`
// bytes is refused as Other (EFBIG); then, as after a read error, `out` is
// empty.
IoStatus readOpenFile(int fd, std::string& out, std::size_t limit);

}  // namespace finovar
