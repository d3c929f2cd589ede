// The time from the start of tambro1 to its drawn menu, against a minimal C
// program that writes the same frame (the bytes tambro1 sent up to its
// menu's last text, taken in the same run) to the same kind of terminal.
// Both run in a pseudo terminal of 80 x 25, TERM=xterm-256color; the clock
// stops when the menu's last text has arrived. Fifteen runs of each, taken
// in turn; printed: the medians and their ratio (goal: below 3).
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "bench/common/median.h"

namespace {

const std::string kMarker = "Zur\xC3\xBC" "ck zu Dos";  // the menu's last item text

struct Seen {
  double seconds = -1;
  std::string bytes;  // the output up to and with the marker
};

// Runs argv in a fresh pty inside `dir` until its output holds the marker; the program is then ended.
Seen runUntilMarker(const std::vector<std::string>& argv, const std::filesystem::path& dir) {
  struct winsize ws {};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int master = -1;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) _exit(127);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("FINOVAR_DATE", "1990-06-15", 1);
    ::unsetenv("FINOVAR_SCREEN_FD");
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    _exit(127);
  }
  Seen seen;
  char buf[65536];
  while (seen.seconds < 0) {
    struct pollfd p {master, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) break;
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;
    seen.bytes.append(buf, static_cast<std::size_t>(n));
    const std::size_t at = seen.bytes.find(kMarker);
    if (at != std::string::npos) {
      seen.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      seen.bytes.resize(at + kMarker.size());
    }
  }
  ::kill(pid, SIGTERM);
  // Answer whatever the program still writes, so that it can end.
  while (::waitpid(pid, nullptr, WNOHANG) == 0) {
    struct pollfd p {master, POLLIN, 0};
    if (::poll(&p, 1, 50) > 0 && ::read(master, buf, sizeof buf) <= 0) break;
  }
  ::waitpid(pid, nullptr, 0);
  ::close(master);
  return seen;
}

double median(const std::vector<double>& v) { return finovar::bench::medianOf(v, -1); }

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "finovar-start-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  const std::filesystem::path dir = pattern;
  const std::vector<std::string> bank = {std::string(FINOVAR_BIN_DIR) + "/tambro1"};
  const Seen first = runUntilMarker(bank, dir);
  if (first.seconds < 0) {
    std::printf("startup_bench: tambro1 drew no menu\n");
    return 1;
  }
  std::ofstream(dir / "frame.bin", std::ios::binary) << first.bytes;
  const std::vector<std::string> floor = {std::string(HELPER_DIR) + "/frame_writer", (dir / "frame.bin").string()};

  std::vector<double> ours, minimal;
  for (int run = 0; run < 15; ++run) {
    const Seen o = runUntilMarker(bank, dir), m = runUntilMarker(floor, dir);
    if (o.seconds > 0) ours.push_back(o.seconds * 1000);
    if (m.seconds > 0) minimal.push_back(m.seconds * 1000);
  }
  std::printf("start to the drawn menu (%zu bytes), medians of %zu runs:\n", first.bytes.size(), ours.size());
  std::printf("  tambro1 %.2f ms, a C program writing the same frame %.2f ms, ratio %.2f (goal < 3)\n",
              median(ours), median(minimal), median(ours) / median(minimal));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
