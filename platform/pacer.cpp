#include "platform/pacer.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace finovar {

namespace {

constexpr double kSecondsPerStep = 0.00025;
// A single wait never exceeds a day, whatever the scale: keeps the
// conversion to nanoseconds in range.
constexpr double kLongestWait = 86400;

double scaleFromText(const char* text) {
  if (text == nullptr || *text == '\0') return 1;
  char* end = nullptr;
  errno = 0;
  double value = std::strtod(text, &end);
  while (*end == ' ' || *end == '\t') ++end;
  if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < 0) return 1;
  return value;
}

}  // namespace

Pacer Pacer::fromEnvironment() { return Pacer(scaleFromText(std::getenv("FINOVAR_PAUSE_SCALE"))); }

void Pacer::pause(int steps) const {
  if (steps > 0) sleep(std::chrono::duration<double>(steps * kSecondsPerStep));
}

void Pacer::sleep(std::chrono::duration<double> d) const {
  double seconds = d.count() * scale_;
  if (!(seconds > 0)) return;
  if (seconds > kLongestWait) seconds = kLongestWait;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace finovar
