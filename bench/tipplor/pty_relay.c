/* The smallest relay of the same two pseudo-terminal hops as tipplor: the
 * command runs in a pseudo terminal of its own, and its output is copied to
 * ours and our input to it with one poll loop; no screen model, no hot key.
 * What tipplor costs beyond this is what its own work costs. */
#include <errno.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

static int writeAll(int fd, const char* p, ssize_t n) {
  while (n > 0) {
    const ssize_t w = write(fd, p, (size_t)n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return 0;
    p += w;
    n -= w;
  }
  return 1;
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  struct winsize ws = {25, 80, 0, 0};
  ioctl(STDIN_FILENO, TIOCGWINSZ, &ws);
  struct termios saved, raw;
  const int tty = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (tty) {
    raw = saved;
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  int master = -1;
  const pid_t pid = forkpty(&master, NULL, tty ? &saved : NULL, &ws);
  if (pid < 0) return 1;
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  static char buf[1 << 16];
  struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {master, POLLIN, 0}};
  for (;;) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents != 0) {
      const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      if (n <= 0) fds[0].fd = -1;
      else writeAll(master, buf, n);
    }
    if (fds[1].revents != 0) {
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break; /* EIO: the command and everything it started have gone */
      if (!writeAll(STDOUT_FILENO, buf, n)) break;
    }
  }
  if (tty) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
