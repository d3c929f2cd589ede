#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/printer/printer_targets.h"

namespace finovar {

namespace {

bool underDev(const std::filesystem::path& p) {
  std::string s = p.lexically_normal().string();
  return s.starts_with("/dev/");
}

// A file (appended to, created when missing) or a device. The target is
// opened by the first write of a job and closed by finish().
class PathPrinter : public PrinterPort {
 public:
  explicit PathPrinter(std::filesystem::path path) : path_(std::move(path)) {}
  ~PathPrinter() override { close(); }

  PrinterStatus write(std::string_view bytes) override {
    if (fd_ < 0) {
      PrinterStatus opened = open();
      if (!opened.ok()) return opened;
    }
    PrinterStatus sent = sendToPort(systemPortIo(), fd_, kind_, bytes, kPrinterPatience, waitObserver());
    // A device is opened anew after a fault: a printer plugged in again is
    // another device to the system.
    if (!sent.ok() && kind_ != TargetKind::File) close();
    return sent;
  }

  PrinterStatus finish() override {
    if (fd_ < 0) return {};
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) return statusFromPortErrno(kind_, errno);
    return {};
  }

 private:
  PrinterStatus open() {
    struct stat st {};
    bool exists = ::stat(path_.c_str(), &st) == 0;
    bool regular = !exists || S_ISREG(st.st_mode);
    // A device that is not there (a printer unplugged) is a device fault,
    // never a reason to create a file in its place.
    if (!exists && underDev(path_)) return {PrinterFault::DeviceFault, {}};
    int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY;
    flags |= regular ? O_CREAT : O_NONBLOCK;
    int fd;
    do fd = ::open(path_.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return statusFromPortErrno(regular ? TargetKind::File : TargetKind::Device, errno);
    fd_ = fd;
    kind_ = TargetKind::File;
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
      kind_ =
          S_ISCHR(st.st_mode) && systemPortIo().lpStatus(fd) >= 0 ? TargetKind::Printer : TargetKind::Device;
    }
    return {};
  }

  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  std::filesystem::path path_;
  int fd_ = -1;
  TargetKind kind_ = TargetKind::File;
};

}  // namespace

std::unique_ptr<PrinterPort> makePathPrinter(std::filesystem::path path) {
  return std::make_unique<PathPrinter>(std::move(path));
}

}  // namespace finovar
