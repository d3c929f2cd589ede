#include <linux/lp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/terminal/cp437.h"
#include "platform/host/error_text.h"
#include "platform/printer/printer_targets.h"

namespace finovar {

namespace {

constexpr std::chrono::milliseconds kPrinterPoll{10};
constexpr std::chrono::milliseconds kPipePoll{100};

// Writing into a pipe whose reader has gone raises SIGPIPE, which would end
// the whole program. It is held back for the write and a SIGPIPE the write
// caused is taken off again; the write then fails with EPIPE.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipeOnly_);
    sigaddset(&pipeOnly_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeOnly_, &old_);
  }
  ~SigpipeHeld() {
    if (!wasPending_) {
      timespec zero{};
      while (sigtimedwait(&pipeOnly_, nullptr, &zero) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t pipeOnly_{}, old_{};
  bool wasPending_ = false;
};

class SystemPortIo : public PortIo {
 public:
  int lpStatus(int fd) override {
    int status = 0;
    if (::ioctl(fd, LPGETSTATUS, &status) != 0) return -errno;
    return status & 0xFF;
  }

  long long write(int fd, const void* data, std::size_t n) override {
    SigpipeHeld held;
    ssize_t r = ::write(fd, data, n);
    return r < 0 ? -errno : r;
  }

  void waitWritable(int fd, std::chrono::milliseconds most) override {
    pollfd p{fd, POLLOUT, 0};
    ::poll(&p, 1, static_cast<int>(most.count()));
  }

  void pause(std::chrono::milliseconds d) override { std::this_thread::sleep_for(d); }
};

PrinterStatus other(const std::string& words) { return {PrinterFault::Other, cp437(words)}; }

}  // namespace

PortIo& systemPortIo() {
  static SystemPortIo io;
  return io;
}

PrinterStatus statusFromPortErrno(TargetKind kind, int err) {
  if (kind == TargetKind::Printer || kind == TargetKind::Device) {
    if (err == ENOSPC) return {PrinterFault::OutOfPaper, {}};
    if (err == EIO || err == ENODEV || err == ENXIO || err == ENOENT) return {PrinterFault::DeviceFault, {}};
  }
  return {PrinterFault::Other, errorText(err, ErrorContext::Printer)};
}

PrinterStatus sendToPort(PortIo& io, int fd, TargetKind kind, std::string_view bytes,
                         std::chrono::milliseconds patience, const PrinterWait& observer) {
  std::chrono::milliseconds waited{0};
  while (!bytes.empty()) {
    if (kind == TargetKind::Printer) {
      int status = io.lpStatus(fd);
      PrinterFault fault = status >= 0 ? faultFromLpStatus(status) : PrinterFault::None;
      if (fault != PrinterFault::None) return {fault, {}};
    }
    long long n = io.write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      waited = std::chrono::milliseconds{0};
      continue;
    }
    int err = n < 0 ? static_cast<int>(-n) : EAGAIN;
    if (err == EINTR) continue;
    if (err != EAGAIN && err != EWOULDBLOCK) {
      if (kind == TargetKind::Printer) {
        int status = io.lpStatus(fd);
        PrinterFault fault = status >= 0 ? faultFromLpStatus(status) : PrinterFault::None;
        if (fault != PrinterFault::None) return {fault, {}};
      }
      return statusFromPortErrno(kind, err);
    }
    // The target is busy: wait a little, but not for ever.
    if (waited >= patience) return other("Drucker nimmt keine Daten an (Zeitüberschreitung)");
    if (observer && !observer(waited)) return printerWaitGivenUp();
    std::chrono::milliseconds step = kind == TargetKind::Printer ? kPrinterPoll : kPipePoll;
    // Printer devices answer every poll at once, so they are waited for by time.
    if (kind == TargetKind::Printer)
      io.pause(step);
    else
      io.waitWritable(fd, step);
    waited += step;
  }
  return {};
}

}  // namespace finovar
