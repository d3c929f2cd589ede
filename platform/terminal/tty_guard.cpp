#include "platform/terminal/tty_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace finovar {
namespace {

// State the signal handlers use; only async-signal-safe calls touch it there.
int gFd = -1;
termios gOriginal;
bool gHaveOriginal = false;
char gReset[64];
std::size_t gResetLength = 0;
// Bytes for a death only (a crash, a second end signal), written before the
// emergency reset. Two slots: the next bytes go into the one the handlers do
// not read, which is then made the one they read.
constexpr std::size_t kDyingBytes = 256;
char gDying[2][kDyingBytes];
std::size_t gDyingLength[2] = {0, 0};
volatile std::sig_atomic_t gDyingSlot = 0;
int gWake[2] = {-1, -1};
volatile std::sig_atomic_t gEnd = 0;
volatile std::sig_atomic_t gResize = 0;
volatile std::sig_atomic_t gContinued = 0;

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
constexpr int kOtherSignals[] = {SIGWINCH, SIGCONT};
constexpr int kStopSignals[] = {SIGTSTP};
struct sigaction gOld[NSIG];

void writeDying() {
  const int slot = gDyingSlot;
  if (gFd >= 0 && gDyingLength[slot] > 0) {
    ssize_t ignored = write(gFd, gDying[slot], gDyingLength[slot]);
    (void)ignored;
  }
}

void emergencyRestore() {
  if (gFd < 0) return;
  if (gResetLength > 0) {
    ssize_t ignored = write(gFd, gReset, gResetLength);
    (void)ignored;
  }
  if (gHaveOriginal) tcsetattr(gFd, TCSANOW, &gOriginal);
}

void wake() {
  const int saved = errno;
  if (gWake[1] >= 0) {
    ssize_t ignored = write(gWake[1], "!", 1);
    (void)ignored;
  }
  errno = saved;
}

void onEnd(int sig) {
  if (gEnd != 0) {  // asked again: the program does not end by itself
    writeDying();
    emergencyRestore();
    _exit(128 + sig);
  }
  gEnd = sig;
  wake();
}

void onWindow(int sig) {
  if (sig == SIGCONT)
    gContinued = 1;
  else
    gResize = 1;
  wake();
}

// A stop from outside (kill -TSTP; Ctrl+Z is a plain key in raw mode): the
// terminal is handed back as it was before the program stops, and taken
// again (modes and screen) when it is continued.
void onStop(int sig) {
  const int saved = errno;
  emergencyRestore();
  struct sigaction dfl {}, mine {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, &mine);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);  // stops here until SIGCONT
  sigaction(sig, &mine, nullptr);
  gContinued = 1;
  wake();
  errno = saved;
}

void onCrash(int sig, siginfo_t* info, void*) {
  writeDying();
  emergencyRestore();
  // The handler that was there before takes over: a fault happens again on
  // return, a signal sent by someone is sent again.
  sigaction(sig, &gOld[sig], nullptr);
  if (info == nullptr || info->si_code <= 0) raise(sig);
}

void install(int sig, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(sig, &sa, &gOld[sig]);
}

void installCrash(int sig) {
  struct sigaction sa {};
  sa.sa_sigaction = onCrash;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_SIGINFO | SA_RESTART;
  sigaction(sig, &sa, &gOld[sig]);
}

}  // namespace

TtyGuard::TtyGuard(int fd, std::optional<termios> original) : fd_(fd), original_(original) {
  if (gFd >= 0) throw std::logic_error("only one terminal per process");
  if (!original_) {
    termios now;
    if (tcgetattr(fd_, &now) == 0) original_ = now;
  }
  if (pipe2(gWake, O_NONBLOCK | O_CLOEXEC) != 0) gWake[0] = gWake[1] = -1;
  gFd = fd_;
  gHaveOriginal = original_.has_value();
  if (original_) gOriginal = *original_;
  gEnd = 0;
  gResize = 0;
  gContinued = 0;
  for (int sig : kEndSignals) install(sig, onEnd);
  for (int sig : kOtherSignals) install(sig, onWindow);
  for (int sig : kStopSignals) install(sig, onStop);
  for (int sig : kCrashSignals) installCrash(sig);
}

TtyGuard::~TtyGuard() {
  for (int sig : kEndSignals) sigaction(sig, &gOld[sig], nullptr);
  for (int sig : kOtherSignals) sigaction(sig, &gOld[sig], nullptr);
  for (int sig : kStopSignals) sigaction(sig, &gOld[sig], nullptr);
  for (int sig : kCrashSignals) sigaction(sig, &gOld[sig], nullptr);
  gFd = -1;
  gResetLength = 0;
  gDyingLength[0] = gDyingLength[1] = 0;
  for (int& fd : gWake) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

void TtyGuard::enterRaw() {
  if (!original_) return;
  termios raw = *original_;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN);
  // Ctrl+C stays the request to end; Ctrl+Z and Ctrl+\ become plain keys.
  raw.c_lflag |= ISIG;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // TCSANOW: keys typed ahead stay waiting.
  tcsetattr(fd_, TCSANOW, &raw);
}

void TtyGuard::enterPassThrough() {
  if (!original_) return;
  termios raw = *original_;
  cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd_, TCSANOW, &raw);
}

void TtyGuard::restoreModes() {
  if (original_) tcsetattr(fd_, TCSADRAIN, &*original_);
}

void TtyGuard::setEmergencyReset(const std::string& bytes) {
  gResetLength = 0;
  if (bytes.size() > sizeof gReset) return;
  std::memcpy(gReset, bytes.data(), bytes.size());
  gResetLength = bytes.size();
}

void TtyGuard::setDyingReset(std::string_view bytes) {
  const int slot = 1 - gDyingSlot;
  const std::size_t n = std::min(bytes.size(), kDyingBytes);
  std::memcpy(gDying[slot], bytes.data(), n);
  gDyingLength[slot] = n;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  gDyingSlot = slot;
}

int TtyGuard::wakeFd() const { return gWake[0]; }

void TtyGuard::drain() {
  char buf[64];
  while (gWake[0] >= 0 && read(gWake[0], buf, sizeof buf) > 0) {
  }
}

bool TtyGuard::endRequested() const { return gEnd != 0; }

int TtyGuard::endSignal() const { return gEnd; }

void TtyGuard::requestEnd() {
  if (gEnd == 0) gEnd = SIGHUP;
}

bool TtyGuard::takeResize() {
  const bool r = gResize != 0;
  gResize = 0;
  return r;
}

bool TtyGuard::takeContinued() {
  const bool r = gContinued != 0;
  gContinued = 0;
  return r;
}

}  // namespace finovar
