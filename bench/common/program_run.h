#pragma once
// A program run as a user starts it, for the benchmarks that measure whole
// programs against a peer: its wall time and its largest resident memory,
// standard output into a file of the caller's choice, standard error dropped,
// in the working directory `dir` when one is given.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/median.h"

extern char** environ;

namespace finovar::bench {

struct ProgramRun {
  double seconds = 0;
  double maxRssKb = 0;
  bool ok = false;  // it ran and ended with status 0
};

inline ProgramRun runProgram(const std::vector<std::string>& argv, const std::string& output,
                             const std::filesystem::path& dir = {}) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  ProgramRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  struct rusage usage {};
  if (::wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.maxRssKb = static_cast<double>(usage.ru_maxrss);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// The medians of `runs` runs of each program, taken in turns so that a busy
// moment of the machine falls on both alike.
struct Compared {
  ProgramRun ours, peer;
};

inline Compared comparePrograms(const std::vector<std::string>& ours, const std::vector<std::string>& peer,
                                const std::string& output, int runs) {
  std::vector<double> ourSeconds, ourRss, peerSeconds, peerRss;
  Compared c;
  c.ours.ok = c.peer.ok = true;
  for (int i = 0; i < runs; ++i) {
    const ProgramRun o = runProgram(ours, output), p = runProgram(peer, output);
    c.ours.ok = c.ours.ok && o.ok;
    c.peer.ok = c.peer.ok && p.ok;
    ourSeconds.push_back(o.seconds), ourRss.push_back(o.maxRssKb);
    peerSeconds.push_back(p.seconds), peerRss.push_back(p.maxRssKb);
  }
  c.ours.seconds = medianOf(ourSeconds), c.ours.maxRssKb = medianOf(ourRss);
  c.peer.seconds = medianOf(peerSeconds), c.peer.maxRssKb = medianOf(peerRss);
  return c;
}

}  // namespace finovar::bench
