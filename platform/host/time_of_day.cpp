#include "platform/host/time_of_day.h"

#include <cstdio>
#include <ctime>

namespace finovar {

std::string timeOfDayNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return "00:00:00";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", local.tm_hour % 24, local.tm_min % 60, local.tm_sec % 61);
  return buf;
}

}  // namespace finovar
