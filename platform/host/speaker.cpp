#include "platform/host/speaker.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <system_error>

#include "platform/host/pacer.h"
#include "platform/terminal/terminal.h"
#include "platform/files/write_all.h"

namespace finovar {

namespace {

constexpr double kTicksPerSecond = 18.2;
// Tones closer together than this are one sound (a rumble of short tones,
// a melody) and ring the terminal bell once.
constexpr double kRunGapSeconds = 0.2;

std::string shortest(double value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc{}) return "0";
  return std::string(buf, end);
}

double secondsNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Appends one line; a log that cannot be written is left alone, the
// program goes on.
void appendLine(const std::string& path, const std::string& line) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return;
  writeAll(fd, line + "\n");
  ::close(fd);
}

}  // namespace

std::string toneLogLine(double hz, double ticks) { return shortest(hz) + " " + shortest(ticks); }

TerminalSpeaker::TerminalSpeaker(Terminal& terminal, Pacer& pacer, std::string logPath, std::function<double()> now)
    : terminal_(terminal), pacer_(pacer), logPath_(std::move(logPath)), now_(now ? std::move(now) : secondsNow) {}

void TerminalSpeaker::tone(double hz, double ticks) {
  const double start = now_();
  if (start - lastToneEnd_ > kRunGapSeconds) terminal_.bell();
  if (!logPath_.empty()) appendLine(logPath_, toneLogLine(hz, ticks));
  if (ticks > 0) pacer_.sleep(std::chrono::duration<double>(ticks / kTicksPerSecond));
  lastToneEnd_ = now_();
}

}  // namespace finovar
