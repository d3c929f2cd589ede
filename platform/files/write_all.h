#pragma once
// Writing a whole buffer to a file descriptor, going on after a signal or a
// partial write.
#include <string_view>

namespace finovar {

// False when the system refused the rest (errno tells why).
bool writeAll(int fd, std::string_view bytes);
// The same, also to a descriptor that is non-blocking (a terminal that
// another program sharing it has made so): a full one is waited for, not
// taken as gone.
bool writeWaiting(int fd, std::string_view bytes);

}  // namespace finovar
