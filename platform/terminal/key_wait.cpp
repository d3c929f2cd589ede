#include "platform/terminal/key_wait.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace finovar {

bool waitForTerminal(int fd, TtyGuard& guard, KeyDecoder& decoder, int waitMs) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {guard.wakeFd(), POLLIN, 0}};
  if (poll(fds, guard.wakeFd() >= 0 ? 2 : 1, waitMs) < 0) {
    if (errno != EINTR) guard.requestEnd();
    return false;
  }
  // The wake only says a signal came (its flags tell which): emptied when
  // it is there, so that a key costs no read of it.
  if (fds[1].revents & POLLIN) guard.drain();
  if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) return false;
  char buf[256];
  const ssize_t n = read(fd, buf, sizeof buf);
  if (n > 0) {
    decoder.feed(std::string_view(buf, static_cast<std::size_t>(n)));
    return true;
  }
  if (n == 0 || (errno != EINTR && errno != EAGAIN)) guard.requestEnd();  // the terminal has gone
  return false;
}

}  // namespace finovar
