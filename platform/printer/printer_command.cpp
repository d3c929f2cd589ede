#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/terminal/cp437.h"
#include "platform/host/error_text.h"
#include "platform/printer/printer_targets.h"

namespace finovar {

namespace {

constexpr std::chrono::milliseconds kReapPoll{10};
// How long a command that was told to end may take before it is killed.
constexpr std::chrono::milliseconds kTermGrace{1000};

void sleepFor(std::chrono::milliseconds d) { systemPortIo().pause(d); }

std::string lastLine(int fd) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size <= 0) return {};
  // Only the end is of interest: the command's last words.
  constexpr off_t kTail = 512;
  off_t from = st.st_size > kTail ? st.st_size - kTail : 0;
  std::string text(static_cast<std::size_t>(st.st_size - from), '\0');
  ssize_t n = ::pread(fd, text.data(), text.size(), from);
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  std::size_t start = text.find_last_of('\n');
  return start == std::string::npos ? text : text.substr(start + 1);
}

// The longest detail that still fits the message line after "* Druckfehler: ".
constexpr std::size_t kLongestDetail = 52;

std::string describeEnd(const std::string& label, int status) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return label + " nicht gefunden";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 126) return label + " nicht ausführbar";
  if (WIFEXITED(status)) return label + " endete mit Status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return label + " abgebrochen (Signal " + std::to_string(WTERMSIG(status)) + ")";
  return label + " fehlgeschlagen";
}

// The bytes of a job go to the standard input of `/bin/sh -c command`,
// started by the first write of the job. Its output is dropped, its error
// output kept so that a failure can be told in the command's own words.
// The command runs in a process group of its own, so that a command that
// hangs is ended whole, with whatever it started (a pipeline, a child left
// waiting), and not only the shell.
class CommandPrinter : public PrinterPort {
 public:
  CommandPrinter(std::string command, std::chrono::milliseconds patience, CommandWords words)
      : command_(std::move(command)), patience_(patience), words_(std::move(words)) {}
  ~CommandPrinter() override { finish(); }

  PrinterStatus write(std::string_view bytes) override {
    if (failure_) return *failure_;
    if (pid_ < 0) {
      if (PrinterStatus started = start(); !started.ok()) return fail(started);
    }
    PrinterStatus sent = sendToPort(systemPortIo(), input_, TargetKind::Pipe, bytes, patience_, waitObserver());
    if (sent.ok()) return sent;
    // The command stopped reading: when it ended with an error, its own
    // words tell the user more than the broken pipe.
    closeInput();
    Ended ended = reap(kTermGrace);
    return fail(ended.ran && !ended.hung && !ended.status.ok() ? ended.status : sent);
  }

  PrinterStatus finish() override {
    if (pid_ < 0 && !failure_) return {};
    closeInput();
    Ended ended = reap(patience_);
    PrinterStatus result = failure_ && ended.status.ok() ? *failure_ : ended.status;
    failure_.reset();
    return result;
  }

 private:
  PrinterStatus start() {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return systemError(errno);
    int errors = ::memfd_create("printer-command-errors", MFD_CLOEXEC);
    int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const char* argv[] = {"sh", "-c", command_.c_str(), nullptr};
    pid_t pid = ::fork();
    if (pid == 0) {
      // Only async-signal-safe calls from here to exec.
      ::setpgid(0, 0);
      ::dup2(pipeFds[0], 0);
      if (devNull >= 0) ::dup2(devNull, 1);
      if (errors >= 0) ::dup2(errors, 2);
      ::signal(SIGPIPE, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      ::execv("/bin/sh", const_cast<char* const*>(argv));
      ::_exit(127);
    }
    int forkErr = errno;
    ::close(pipeFds[0]);
    if (devNull >= 0) ::close(devNull);
    if (pid < 0) {
      ::close(pipeFds[1]);
      if (errors >= 0) ::close(errors);
      return systemError(forkErr);
    }
    ::setpgid(pid, pid);  // also here: the group is there before any kill of ours
    pid_ = pid;
    errors_ = errors;
    input_ = pipeFds[1];
    ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);
    return {};
  }

  struct Ended {
    bool ran = false;   // a command was running
    bool hung = false;  // it did not end in time and was ended
    PrinterStatus status;
  };

  // Waits for the command to end, ending it when it takes longer than `most`
  // or the user gives the wait up: asked to end first, killed when it does
  // not end within a grace; it is always waited for, so nothing of it stays.
  Ended reap(std::chrono::milliseconds most) {
    if (pid_ < 0) return {};
    int status = 0;
    bool ended = waitUpTo(most, status, true);
    bool hung = !ended;
    if (!ended) {
      endGroup(SIGTERM);
      ended = waitUpTo(kTermGrace, status, false);
    }
    if (!ended) {
      endGroup(SIGKILL);
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
    // What the shell started may outlive it (a pipeline's other commands);
    // the group alone now, as the shell's own number may be reused.
    if (hung) ::kill(-pid_, SIGKILL);
    std::string words = lastLine(errors_);
    if (errors_ >= 0) ::close(errors_);
    errors_ = -1;
    pid_ = -1;
    if (hung) return {true, true, {PrinterFault::Other, cp437(words_.label + " antwortet nicht")}};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {true, false, {}};
    // The command's own last words when they fit the line (the shell's
    // words for a missing or unusable command are replaced by ours).
    const bool shellFailed = WIFEXITED(status) && (WEXITSTATUS(status) == 127 || WEXITSTATUS(status) == 126);
    std::string detail = cp437(describeEnd(words_.label, status));
    for (const std::string& prefix : words_.ownPrefixes)
      if (words.starts_with(prefix)) words.erase(0, prefix.size());
    if (!words.empty() && !shellFailed) {
      const std::string own = cp437(words_.label + ": " + words);
      if (own.size() <= kLongestDetail) detail = own;
    }
    return {true, false, {PrinterFault::Other, detail}};
  }

  // The command's whole process group; the shell alone when the group could
  // not be made. Only while the shell has not been waited for.
  void endGroup(int sig) const {
    if (::kill(-pid_, sig) != 0) ::kill(pid_, sig);
  }

  // `told`: the wait observer is told and may give the wait up.
  bool waitUpTo(std::chrono::milliseconds most, int& status, bool told) {
    for (std::chrono::milliseconds waited{0};; waited += kReapPoll) {
      pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_) return true;
      if (r < 0 && errno != EINTR) {
        status = 0;  // not our child any more (reaped elsewhere): nothing to tell
        return true;
      }
      if (waited >= most) return false;
      // Told every 50 ms; the user may give the wait up, as a hang.
      if (told && waited.count() % 50 == 0 && waitObserver() && !waitObserver()(waited)) return false;
      sleepFor(kReapPoll);
    }
  }

  void closeInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
  }

  PrinterStatus fail(PrinterStatus status) {
    failure_ = status;
    return status;
  }

  static PrinterStatus systemError(int err) { return {PrinterFault::Other, errorText(err, ErrorContext::Printer)}; }

  std::string command_;
  std::chrono::milliseconds patience_;
  CommandWords words_;
  pid_t pid_ = -1;
  int input_ = -1;
  int errors_ = -1;
  std::optional<PrinterStatus> failure_;
};

}  // namespace

std::unique_ptr<PrinterPort> makeCommandPrinter(std::string command, std::chrono::milliseconds patience,
                                                CommandWords words) {
  return std::make_unique<CommandPrinter>(std::move(command), patience, std::move(words));
}

}  // namespace finovar
