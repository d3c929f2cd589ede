// tipplor stands between the user and every program, so it must cost
// nothing noticeable. Measured side by side in one run, each in a fresh
// pseudo terminal of 80 x 25 that this program reads as fast as it can:
//
// - throughput: `cat` of a large text file (100 MB; TIPPLOR_BENCH_MB sets
//   another size) under tipplor and under its floor, the smallest relay of
//   the same two pseudo-terminal hops (pty_relay.c: a poll loop that copies,
//   no screen model); goal: tipplor at 0.9 of the relay or better, for plain
//   text and for half of that size in lines full of colour changes (SGR
//   around every few characters). Beside them the bare pseudo terminal (one
//   hop) and tmux; goal: tipplor at least as fast as tmux for plain text;
// - the latency of a key echoed by a program (cat on a raw terminal):
//   straight, under tipplor, under tmux; goal: tipplor adds no more than tmux;
// - Alt-C to the drawn calculator and ESC to the restored screen (ESC
//   includes the 25 ms in which a lone ESC is told from an escape sequence);
// - the CPU time tipplor and tmux take while the program underneath waits.
//
// Each figure is the median of several runs.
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
#include <sstream>
#include <string>
#include <vector>
#include "bench/common/median.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

const std::string kTipplor = std::string(FINOVAR_BIN_DIR) + "/tipplor";

fs::path scratch() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "finovar-tipplor-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return fs::path(pattern);
  }();
  return dir;
}

// The tmux of the run: a server of its own, no status line, no ESC delay.
std::vector<std::string> underTmux(const std::string& command) {
  static const fs::path conf = [] {
    const fs::path p = scratch() / "tmux.conf";
    std::ofstream(p) << "set -g status off\nset -s escape-time 0\n";
    return p;
  }();
  return {"tmux",        "-L",   "finovar-bench-" + std::to_string(::getpid()), "-f", conf.string(),
          "new-session", command};
}

std::vector<std::string> underTipplor(const std::string& command) {
  return {kTipplor, "--", "sh", "-c", command};
}
std::vector<std::string> underRelay(const std::string& command) {
  return {FINOVAR_RELAY, "sh", "-c", command};
}
std::vector<std::string> straight(const std::string& command) { return {"sh", "-c", command}; }

// A program in a pseudo terminal of its own, its output read here.
class Pty {
 public:
  explicit Pty(const std::vector<std::string>& argv) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    start_ = Clock::now();
    pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LC_ALL", "C.UTF-8", 1);
      for (const char* v : {"TMUX", "FINOVAR_RESIDENT", "FINOVAR_SCREEN_FD"}) ::unsetenv(v);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      ::execvp(args[0], args.data());
      _exit(127);
    }
  }
  ~Pty() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::close(master_);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  pid_t pid() const { return pid_; }
  Clock::time_point started() const { return start_; }

  void send(const std::string& bytes) const {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  }
  // Reads until `marker` has arrived after what was seen before; false at end or after 10 s.
  bool waitFor(const std::string& marker) {
    const std::size_t from = seen_.size() >= marker.size() ? seen_.size() - marker.size() + 1 : 0;
    std::size_t searched = from;
    for (;;) {
      const std::size_t at = seen_.find(marker, searched);
      if (at != std::string::npos) {
        seen_.erase(0, at + marker.size());
        return true;
      }
      searched = seen_.size() >= marker.size() ? seen_.size() - marker.size() + 1 : 0;
      if (!readSome(10000)) return false;
    }
  }
  // Reads and drops everything until the program ends; the seconds since the start.
  double drainToEnd() {
    char buf[1 << 16];
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 60000) <= 0) break;
      if (::read(master_, buf, sizeof buf) <= 0) break;
    }
    const double s = std::chrono::duration<double>(Clock::now() - start_).count();
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    ::close(master_);
    return s;
  }

 private:
  bool readSome(int timeoutMs) {
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char buf[1 << 16];
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    seen_.append(buf, static_cast<std::size_t>(n));
    if (seen_.size() > (1 << 20)) seen_.erase(0, seen_.size() - 4096);
    return true;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  Clock::time_point start_;
  std::string seen_;
};

double median(const std::vector<double>& v) { return finovar::bench::medianOf(v); }

// Lines of text, plain or with a colour change every few words (which the
// screen model has to follow byte by byte).
fs::path textFile(int megabytes, bool coloured) {
  const fs::path p = scratch() / (coloured ? "coloured.txt" : "text.txt");
  std::ofstream out(p, std::ios::binary);
  std::string line;
  for (int i = 0; i < 79; ++i) {
    if (coloured && i % 8 == 0) line += "\x1b[" + std::to_string(31 + i / 8 % 7) + "m";
    line += static_cast<char>('!' + (i * 7) % 90);
  }
  line += coloured ? "\x1b[0m\n" : "\n";
  std::string block;
  while (block.size() < (1 << 20)) block += line;
  block.resize(block.size() - block.size() % line.size());
  const std::size_t total = static_cast<std::size_t>(megabytes) << 20;
  for (std::size_t written = 0; written < total; written += block.size()) out << block;
  return p;
}

double throughput(const std::vector<std::string>& argv) {
  Pty pty(argv);
  return pty.drainToEnd();
}

// Median seconds from a key to its echo, once the program is ready.
double echo(const std::vector<std::string>& argv) {
  Pty pty(argv);
  if (!pty.waitFor("BEREIT")) return -1;
  const std::string letters = "wyzvkjop";
  std::vector<double> times;
  for (int i = 0; i < 200; ++i) {
    const std::string key(1, letters[i % letters.size()]);
    const auto t0 = Clock::now();
    pty.send(key);
    if (!pty.waitFor(key)) return -1;
    times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
  }
  return median(times);
}

// CPU seconds (user + system) of a process so far.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 2));
  std::string f;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::stol(f);
    if (i == 15) stime = std::stol(f);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

pid_t tmuxServer() {
  const std::string cmd =
      "tmux -L finovar-bench-" + std::to_string(::getpid()) + " display-message -p '#{pid}'";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (p == nullptr) return -1;
  long pid = -1;
  if (std::fscanf(p, "%ld", &pid) != 1) pid = -1;
  ::pclose(p);
  return static_cast<pid_t>(pid);
}

}  // namespace

int main() {
  const char* mbSetting = std::getenv("TIPPLOR_BENCH_MB");
  const int mb = mbSetting != nullptr ? std::max(1, std::atoi(mbSetting)) : 100;
  const int runs = 5;
  if (std::system("tmux -V > /dev/null 2>&1") != 0) {
    std::printf("tmux is not installed: no peer to measure against\n");
    return 0;
  }
  for (const bool coloured : {false, true}) {
    const int size = coloured ? std::max(1, mb / 2) : mb;
    const std::string cat = "cat " + textFile(size, coloured).string();
    std::vector<double> straightS, relayS, tipplorS, tmuxS;
    for (int i = 0; i < runs; ++i) {
      straightS.push_back(throughput(straight(cat)));
      relayS.push_back(throughput(underRelay(cat)));
      tipplorS.push_back(throughput(underTipplor(cat)));
      tmuxS.push_back(throughput(underTmux(cat)));
    }
    const double bare = median(straightS), relay = median(relayS), tipplor = median(tipplorS), tmux = median(tmuxS);
    std::printf("cat of %d MB of %s, median of %d runs:\n", size, coloured ? "coloured lines" : "text", runs);
    std::printf("  straight %8.3f s  %8.1f MB/s (one hop)\n", bare, size / bare);
    std::printf("  relay    %8.3f s  %8.1f MB/s (two hops, copied)\n", relay, size / relay);
    std::printf("  tipplor  %8.3f s  %8.1f MB/s\n", tipplor, size / tipplor);
    std::printf("  tmux     %8.3f s  %8.1f MB/s\n", tmux, size / tmux);
    std::printf("  tipplor / relay throughput:    %.2f (goal >= 0.9)\n", relay / tipplor);
    std::printf("  tipplor / straight throughput: %.2f\n", bare / tipplor);
    std::printf("  tipplor / tmux throughput:     %.2f%s\n", tmux / tipplor, coloured ? "" : " (goal >= 1)");
  }

  const std::string echoer = "stty raw -echo; echo BEREIT; exec cat";
  std::vector<double> e0, e1, e2;
  for (int i = 0; i < runs; ++i) {
    e0.push_back(echo(straight(echoer)));
    e1.push_back(echo(underTipplor(echoer)));
    e2.push_back(echo(underTmux(echoer)));
  }
  const double direct = median(e0), viaTipplor = median(e1), viaTmux = median(e2);
  std::printf("key to echo, median of %d x 200 keys:\n", runs);
  std::printf("  straight %8.1f us\n  tipplor  %8.1f us (+%.1f)\n  tmux     %8.1f us (+%.1f)\n", direct * 1e6,
              viaTipplor * 1e6, (viaTipplor - direct) * 1e6, viaTmux * 1e6, (viaTmux - direct) * 1e6);
  std::printf("  added latency tipplor / tmux: %.2f (goal <= 1)\n",
              (viaTipplor - direct) / std::max(viaTmux - direct, 1e-9));

  {
    Pty pty(underTipplor("echo BEREIT; exec sleep 1000"));
    if (!pty.waitFor("BEREIT")) return 1;
    std::vector<double> up, down;
    for (int i = 0; i < 50; ++i) {
      auto t0 = Clock::now();
      pty.send(
          "\x1b"
          "c");
      if (!pty.waitFor(
              "\xe2\x95\x99\xe2\x94\x80\xe2\x94\x80\xe2\x94\x80\xe2\x95\x9c \xe2\x95\x99\xe2\x94\x80"
              "\xe2\x94\x80\xe2\x94\x80\xe2\x95\x9c \xe2\x95\x99\xe2\x94\x80\xe2\x95\x9c \xe2\x95\x99"
              "\xe2\x94\x80\xe2\x95\x9c"))  // the window's last row
        return 1;
      up.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
      t0 = Clock::now();
      pty.send("\x1b");
      if (!pty.waitFor("\x1b[?25h")) return 1;  // the end of the restored screen: the cursor back
      down.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    std::printf(
        "calculator, median of 50:\n  Alt-C to the drawn window %8.1f us\n  ESC to the restored screen "
        "%8.1f us (with the 25 ms ESC delay)\n",
        median(up) * 1e6, median(down) * 1e6);
  }

  {
    Pty viaTipplorIdle(underTipplor("echo BEREIT; exec sleep 1000"));
    Pty viaTmuxIdle(underTmux("echo BEREIT; exec sleep 1000"));
    if (!viaTipplorIdle.waitFor("BEREIT") || !viaTmuxIdle.waitFor("BEREIT")) return 1;
    const pid_t server = tmuxServer();
    const double t0 = cpuSeconds(viaTipplorIdle.pid());
    const double m0 = cpuSeconds(viaTmuxIdle.pid()) + cpuSeconds(server);
    const int seconds = 5;
    ::sleep(seconds);
    const double t1 = cpuSeconds(viaTipplorIdle.pid());
    const double m1 = cpuSeconds(viaTmuxIdle.pid()) + cpuSeconds(server);
    std::printf("idle for %d s:\n  tipplor %.2f %% CPU\n  tmux    %.2f %% CPU (client and server)\n", seconds,
                (t1 - t0) / seconds * 100, (m1 - m0) / seconds * 100);
  }
  // The tmux server of the run keeps its sessions after their clients have gone.
  const std::string endTmux = "tmux -L finovar-bench-" + std::to_string(::getpid()) + " kill-server 2>/dev/null";
  if (std::system(endTmux.c_str()) != 0) std::printf("the tmux server of the run had ended already\n");
  std::error_code ec;
  fs::remove_all(scratch(), ec);
  return 0;
}
