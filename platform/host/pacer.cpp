#include "platform/host/pacer.h"

#include <thread>

#include "platform/host/settings.h"

namespace finovar {

namespace {

constexpr double kSecondsPerStep = 0.00025;
// A single wait never exceeds a day, whatever the scale: keeps the
// conversion to nanoseconds in range.
constexpr double kLongestWait = 86400;

}  // namespace

Pacer Pacer::fromEnvironment() { return Pacer(pauseScaleSetting()); }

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
