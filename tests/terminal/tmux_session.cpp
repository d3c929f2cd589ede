#include "tests/terminal/tmux_session.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace finovar::test {
namespace {

std::vector<std::string> environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("LC_ALL=", 0) == 0 || v.rfind("FINOVAR_SCREEN_FD=", 0) == 0 || v.rfind("TMUX=", 0) == 0)
      continue;
    env.push_back(v);
  }
  env.push_back("LC_ALL=C.UTF-8");  // tmux reads and writes UTF-8 only for a UTF-8 client
  return env;
}

std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A process's /proc file, whole.
std::string procFile(pid_t pid, const char* name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The process named `name` whose terminal is `tty` (its device number), or 0.
pid_t processOn(dev_t tty, const std::string& name) {
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    const std::string id = e.path().filename().string();
    if (id.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(id));
    const std::string stat = procFile(pid, "stat");
    const std::size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || stat.substr(open + 1, close - open - 1) != name)
      continue;
    std::istringstream fields(stat.substr(close + 2));
    std::string state, ppid, pgrp, session;
    long long ttyNr = 0;
    if (fields >> state >> ppid >> pgrp >> session >> ttyNr && static_cast<dev_t>(ttyNr) == tty) return pid;
  }
  return 0;
}

// Bytes a process has read so far.
long long bytesRead(pid_t pid) {
  std::istringstream in(procFile(pid, "io"));
  std::string key;
  long long value = -1;
  while (in >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

// Whether a process sleeps in a system call that waits for input; where
// its system call cannot be seen (a kernel that lets only a process's
// parents look), whether it sleeps at all.
bool waitsForInput(pid_t pid) {
  const std::string text = procFile(pid, "syscall");
  if (text.empty()) {
    const std::string stat = procFile(pid, "stat");
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S';
  }
  std::istringstream in(text);
  long call = -1;
  if (!(in >> call)) return false;  // "running"
#if defined(__x86_64__)
  // read, poll, select, epoll_wait, pselect6, ppoll, epoll_pwait
  const std::initializer_list<long> waiting = {0, 7, 23, 232, 270, 271, 281};
#else
  // read, pselect6, ppoll, epoll_pwait (the generic numbers)
  const std::initializer_list<long> waiting = {63, 72, 73, 22};
#endif
  return std::find(waiting.begin(), waiting.end(), call) != waiting.end();
}

}  // namespace

Command runCommand(const std::vector<std::string>& argv) {
  Command result;
  int out[2];
  if (pipe(out) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> env = environment();
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid;
  const int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (err == 0) {
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) result.out.append(buf, static_cast<std::size_t>(n));
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  close(out[0]);
  return result;
}

std::string show(const std::vector<std::string>& rows) {
  std::string out;
  for (std::size_t i = 0; i < rows.size(); ++i) out += std::to_string(i + 1) + "|" + rows[i] + "\n";
  return out;
}

bool tmuxInstalled() { return runCommand({"tmux", "-V"}).status == 0; }

TmuxSession::TmuxSession(const std::string& shellCommand, int cols, int rows) {
  static std::atomic<int> counter{0};
  const std::string id = std::to_string(getpid()) + "-" + std::to_string(counter++);
  socket_ = "finovar-test-" + id;
  dir_ = std::filesystem::temp_directory_path() / ("finovar-terminal-" + id);
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  // Should the test die before it ends the session, the session ends by itself: the wait for
  // start() and the closing sleep are bounded, and a watchdog ends what still runs after two minutes.
  const std::string script = "cd " + quoted(dir_.string()) +
                             " || exit 1; (sleep 120; kill -TERM $$) >/dev/null 2>&1 & "
                             "i=0; while [ ! -e go ] && [ $i -lt 500 ]; do sleep 0.02; i=$((i+1)); done; " +
                             shellCommand + "; exec sleep 30";
  tmux({"new-session", "-d", "-s", "t", "-x", std::to_string(cols), "-y", std::to_string(rows), "sh", "-c",
        script});
  tmux({"set-option", "-s", "escape-time", "0"});
}

TmuxSession::~TmuxSession() {
  tmux({"kill-server"});
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

Command TmuxSession::tmux(std::vector<std::string> args) const {
  args.insert(args.begin(), {"tmux", "-u", "-f", "/dev/null", "-L", socket_});
  return runCommand(args);
}

void TmuxSession::start() {
  tmux({"pipe-pane", "-t", "t", "-O", "cat > " + quoted((dir_ / "log").string())});
  std::ofstream(dir_ / "go") << "go\n";
}

void TmuxSession::keys(const std::vector<std::string>& names) const {
  std::vector<std::string> args = {"send-keys", "-t", "t"};
  args.insert(args.end(), names.begin(), names.end());
  tmux(args);
}

std::vector<std::string> TmuxSession::rows() const {
  std::vector<std::string> out;
  std::istringstream in(tmux({"capture-pane", "-p", "-t", "t"}).out);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

VtModel TmuxSession::colours() const {
  VtModel vt;
  std::istringstream in(tmux({"capture-pane", "-p", "-e", "-t", "t"}).out);
  int row = 1;
  for (std::string line; std::getline(in, line) && row <= VtModel::kRows; ++row) {
    vt.feed("\x1b[" + std::to_string(row) + ";1H");
    vt.feed(line);
  }
  return vt;
}

TmuxSession::Cursor TmuxSession::cursor() const {
  std::istringstream in(
      tmux({"display-message", "-p", "-t", "t", "#{cursor_x} #{cursor_y} #{cursor_flag}"}).out);
  Cursor c;
  int flag = 0;
  in >> c.x >> c.y >> flag;
  c.visible = flag != 0;
  return c;
}

void TmuxSession::resize(int cols, int rows) const {
  tmux({"resize-window", "-t", "t", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

std::string TmuxSession::file(const std::string& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string TmuxSession::log() const { return file("log"); }

bool TmuxSession::keyWhenWaiting(const std::string& name, const std::string& key) const {
  std::string tty = tmux({"display-message", "-p", "-t", "t", "#{pane_tty}"}).out;
  while (!tty.empty() && tty.back() == '\n') tty.pop_back();
  struct stat st {};
  if (tty.empty() || ::stat(tty.c_str(), &st) != 0) return false;
  pid_t pid = 0;
  if (!waitFor([&] { return (pid = processOn(st.st_rdev, name)) != 0; })) return false;
  // Twice in a row asleep in the wait with the same count read: the
  // program waits for a key. The key is sent then, and it is there once
  // the program has read it.
  long long before = -2;
  const bool waiting = waitFor([&] {
    const long long now = bytesRead(pid);
    const bool still = now == before && waitsForInput(pid);
    before = now;
    return still;
  });
  if (!waiting) return false;
  keys({key});
  return waitFor([&] { return bytesRead(pid) > before; });
}

bool TmuxSession::waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

bool TmuxSession::waitForRow(int row, const std::string& part) const {
  return waitFor([&] {
    std::vector<std::string> r = rows();
    return static_cast<int>(r.size()) >= row && r[row - 1].find(part) != std::string::npos;
  });
}

}  // namespace finovar::test
