// The time from the start of tambro1 to its drawn menu, against a program
// that only writes one full 80 x 25 screen to the same kind of terminal in
// the same run (goal: below 3 times). Both run in a pseudo terminal of 80 x
// 25; the clock stops when the screen's last text has arrived.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace {

// Runs `program` in a fresh pty inside `dir` and returns the seconds until
// its output holds `marker`; the program is then ended.
double secondsUntil(const std::string& program, const std::string& marker, const std::filesystem::path& dir) {
  struct winsize ws {};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int master = -1;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) _exit(127);
    ::setenv("TERM", "xterm-256color", 1);
    ::unsetenv("FINOVAR_SCREEN_FD");
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string seen;
  char buf[65536];
  double seconds = -1;
  while (seconds < 0) {
    struct pollfd p {master, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) break;
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<std::size_t>(n));
    if (seen.find(marker) != std::string::npos)
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  ::kill(pid, SIGTERM);
  // Answer whatever the program still writes, so that it can end.
  while (::waitpid(pid, nullptr, WNOHANG) == 0) {
    struct pollfd p {master, POLLIN, 0};
    if (::poll(&p, 1, 50) > 0 && ::read(master, buf, sizeof buf) <= 0) break;
  }
  ::waitpid(pid, nullptr, 0);
  ::close(master);
  return seconds;
}

std::filesystem::path scratch() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "finovar-start-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return dir;
}

void BankProgramToMenu(benchmark::State& state) {
  for (auto _ : state) {
    // The last item text of the menu (UTF-8 "Zurück zu Dos").
    const double s = secondsUntil(std::string(FINOVAR_BIN_DIR) + "/tambro1", "Zur\xC3\xBC" "ck zu Dos", scratch());
    if (s < 0) state.SkipWithError("tambro1 drew no menu");
    state.SetIterationTime(s);
  }
}

void OneFullScreen(benchmark::State& state) {
  for (auto _ : state) {
    const double s = secondsUntil(std::string(BENCH_DIR) + "/fullscreen_once", "ENDE", scratch());
    if (s < 0) state.SkipWithError("no screen");
    state.SetIterationTime(s);
  }
}

BENCHMARK(BankProgramToMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(OneFullScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) times_[r.run_name.function_name] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (times_["OneFullScreen"] > 0)
      std::printf("start to menu / one full screen: %.2f (goal < 3)\n",
                  times_["BankProgramToMenu"] / times_["OneFullScreen"]);
    std::error_code ec;
    std::filesystem::remove_all(scratch(), ec);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
