#include "platform/resident/pty_child.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace finovar {
namespace {

winsize sizeOf(int rows, int cols) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  return ws;
}

int statusOf(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return 1;
}

}  // namespace

std::optional<PtyChild> PtyChild::open(int rows, int cols) {
  int master = -1, slave = -1;
  char name[256] = {};
  winsize ws = sizeOf(rows, cols);
  if (openpty(&master, &slave, name, nullptr, &ws) != 0) return std::nullopt;
  fcntl(master, F_SETFD, FD_CLOEXEC);
  return PtyChild(master, slave, name);
}

PtyChild::PtyChild(PtyChild&& other) noexcept
    : master_(other.master_),
      slave_(other.slave_),
      name_(std::move(other.name_)),
      pid_(other.pid_),
      status_(other.status_) {
  other.master_ = other.slave_ = -1;
  other.pid_ = -1;
}

PtyChild::~PtyChild() {
  hangUp();
  if (slave_ >= 0) close(slave_);
}

bool PtyChild::start(const std::vector<std::string>& argv,
                     const std::vector<std::pair<std::string, std::string>>& set,
                     const std::vector<std::string>& unset) {
  if (argv.empty() || slave_ < 0) return false;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    close(master_);
    if (login_tty(slave_) != 0) _exit(127);
    for (const auto& [name, value] : set) setenv(name.c_str(), value.c_str(), 1);
    for (const std::string& name : unset) unsetenv(name.c_str());
    // The program starts with the signals as a shell gives them.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGCHLD, SIGWINCH, SIGCONT, SIGTSTP})
      signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execvp(args[0], args.data());
    const std::string message = argv[0] + ": " + std::strerror(errno) + "\r\n";
    ssize_t ignored = write(STDERR_FILENO, message.data(), message.size());
    (void)ignored;
    _exit(127);
  }
  pid_ = pid;
  // The program holds the slave now; here it would keep the terminal from hanging up at its end.
  close(slave_);
  slave_ = -1;
  return true;
}

void PtyChild::resize(int rows, int cols) const {
  winsize ws = sizeOf(rows, cols);
  if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &ws);
}

std::optional<int> PtyChild::reap(bool block) {
  if (status_ || pid_ < 0) return status_;
  int raw = 0;
  pid_t r;
  do {
    r = waitpid(pid_, &raw, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == pid_) status_ = statusOf(raw);
  return status_;
}

void PtyChild::hangUp() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

void PtyChild::end(std::chrono::milliseconds grace) {
  const pid_t foreground = master_ >= 0 ? tcgetpgrp(master_) : -1;
  hangUp();
  if (pid_ < 0 || reap(false)) return;
  kill(pid_, SIGHUP);
  kill(pid_, SIGCONT);
  const auto until = std::chrono::steady_clock::now() + grace;
  while (!reap(false)) {
    if (std::chrono::steady_clock::now() >= until) {
      kill(-pid_, SIGKILL);
      if (foreground > 0 && foreground != pid_) kill(-foreground, SIGKILL);
      reap(true);
      return;
    }
    usleep(10'000);
  }
}

}  // namespace finovar
