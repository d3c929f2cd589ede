#pragma once
// The local time of day, for the files a tool stamps with the moment they
// were made (the date comes from the suite's clock).
#include <string>

namespace finovar {

// "HH:MM:SS"
std::string timeOfDayNow();

}  // namespace finovar
