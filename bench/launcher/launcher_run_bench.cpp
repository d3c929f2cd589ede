// The launcher's whole run, from its start to the drawn bank menu, in a
// pseudo terminal of 80 x 25: wall time against the standing and transition
// times the launcher is meant to take (two seconds of standing, 79 slide-in
// steps of 9 DelayUnits of 1.25 ms, a sweep without waits), and the CPU time
// of the run against its wall time (goal: below a tenth: the waits use no
// CPU). Medians of five runs.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "bench/common/median.h"

namespace {

constexpr double kDesignedSeconds = 2.0 + 79 * 9 * 0.00125;
constexpr int kRuns = 5;

struct RunTimes {
  double wall = -1, cpu = 0;
};

RunTimes runToMenu(const std::filesystem::path& dir) {
  const std::string program = std::string(FINOVAR_BIN_DIR) + "/tambro";
  struct winsize ws {};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int master = -1;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) _exit(127);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("FINOVAR_PAUSE_SCALE", "1", 1);
    ::unsetenv("FINOVAR_SCREEN_FD");
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  RunTimes t;
  const std::string marker = "Zur\xC3\xBC" "ck zu Dos";
  std::string seen;
  char buf[65536];
  while (t.wall < 0) {
    struct pollfd p {master, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) break;
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<std::size_t>(n));
    if (seen.find(marker) != std::string::npos)
      t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  ::kill(pid, SIGTERM);
  struct rusage usage {};
  int status = 0;
  while (::wait4(pid, &status, WNOHANG, &usage) == 0) {
    struct pollfd p {master, POLLIN, 0};
    if (::poll(&p, 1, 50) > 0 && ::read(master, buf, sizeof buf) <= 0) break;
  }
  if (usage.ru_utime.tv_sec == 0 && usage.ru_utime.tv_usec == 0) ::wait4(pid, &status, 0, &usage);
  ::close(master);
  t.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return t;
}

double median(const std::vector<double>& v) { return finovar::bench::medianOf(v); }

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "finovar-launch-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  const std::filesystem::path dir(pattern);
  std::vector<double> walls, cpus, shares;
  for (int i = 0; i < kRuns; ++i) {
    const RunTimes t = runToMenu(dir);
    if (t.wall < 0) {
      std::fprintf(stderr, "run %d: the bank menu did not appear\n", i + 1);
      std::filesystem::remove_all(dir);
      return 1;
    }
    std::printf("run %d: %.3f s wall, %.3f s CPU\n", i + 1, t.wall, t.cpu);
    walls.push_back(t.wall);
    cpus.push_back(t.cpu);
    shares.push_back(t.cpu / t.wall);
  }
  std::filesystem::remove_all(dir);
  std::printf("launcher to bank menu: median %.3f s wall, designed %.3f s: ratio %.3f (goal: about 1)\n",
              median(walls), kDesignedSeconds, median(walls) / kDesignedSeconds);
  std::printf("CPU / wall time: median %.3f (goal < 0.1)\n", median(shares));
  return 0;
}
