#pragma once
// Writing a whole buffer to a file descriptor, going on after a signal or a
// partial write.
#include <string_view>

namespace finovar {

// False when the system refused the rest (errno tells why).
bool writeAll(int fd, std::string_view bytes);

}  // namespace finovar
