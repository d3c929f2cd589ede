#pragma once
// Letters and digits from the system's random source, for ids that two
// runs (in the same second, or on two machines) must not share.
#include <cstddef>
#include <string>

namespace finovar {

// `length` characters of A-Z and 0-9.
std::string randomLettersAndDigits(std::size_t length);

}  // namespace finovar
