#include "platform/resident/resident.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/files/write_all.h"
#include "platform/terminal/key_decoder.h"
#include "platform/resident/pty_child.h"
#include "platform/resident/screen_model.h"
#include "platform/resident/terminal_input.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminfo_caps.h"
#include "platform/terminal/tty_guard.h"

namespace finovar {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kEscDelay{25};
// How long a program whose terminal hung up may take to end by itself.
constexpr std::chrono::milliseconds kEndGrace{1000};
// What the program underneath may write while a pop-up stands before it
// has to wait for the pop-up to close (the bytes follow when it closes).
constexpr std::size_t kHeldLimit = 4 << 20;
constexpr std::size_t kReadSize = 64 << 10;
constexpr int kReadRounds = 16;
// What is read from the program's terminal after the program has ended.
constexpr std::size_t kDrainLimit = 1 << 20;

int gChildWake[2] = {-1, -1};

void onChild(int) {
  const int saved = errno;
  ssize_t ignored = write(gChildWake[1], "!", 1);
  (void)ignored;
  errno = saved;
}

void drainFd(int fd) {
  char buf[64];
  while (read(fd, buf, sizeof buf) > 0) {
  }
}

// The terminal's size as the model and the program get it: within what a
// terminal can be (a size set from outside may be anything).
std::pair<int, int> windowSize(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {25, 80};
  return {ScreenModel::rowsWithin(ws.ws_row), ScreenModel::colsWithin(ws.ws_col)};
}

// The running facility's setting: "<pid> <pty name>". A terminal is ours
// when the process still runs and our standard input is its pseudo terminal.
bool alreadyResident(int fd) {
  const char* v = std::getenv(Resident::kSetting);
  if (v == nullptr) return false;
  char* end = nullptr;
  const long pid = std::strtol(v, &end, 10);
  if (pid <= 0 || end == nullptr || *end != ' ') return false;
  const char* tty = ttyname(fd);
  if (tty == nullptr || std::strcmp(tty, end + 1) != 0) return false;
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool utf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

std::vector<KeySequence> keyTable(const TerminalCaps& caps) {
  std::vector<KeySequence> table = caps.keys;
  const auto& common = commonKeySequences();
  table.insert(table.end(), common.begin(), common.end());
  return table;
}

}  // namespace

struct Resident::Parts {
  ResidentOptions options;
  int in = -1, out = -1;
  bool colours = true;
  ColourMode mode = ColourMode::Sixteen;
  std::vector<KeySequence> keys;
  bool utf8 = true;
  int rows = 25, cols = 80;
  std::optional<PtyChild> child;
  std::unique_ptr<ScreenModel> model;
};

Resident::Resident(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
Resident::~Resident() = default;

bool Resident::colours() const { return parts_->colours; }

std::unique_ptr<Resident> Resident::install(ResidentOptions options, Installation& result) {
  auto p = std::make_unique<Parts>();
  p->options = std::move(options);
  p->in = STDIN_FILENO;
  if (!isatty(p->in)) {
    result = Installation::NoTerminal;
    return nullptr;
  }
  if (alreadyResident(p->in)) {
    result = Installation::AlreadyResident;
    return nullptr;
  }
  p->out = isatty(STDOUT_FILENO) ? STDOUT_FILENO : p->in;
  std::tie(p->rows, p->cols) = windowSize(p->in);
  if (std::optional<PtyChild> pty = PtyChild::open(p->rows, p->cols)) p->child.emplace(std::move(*pty));
  p->model = ScreenModel::create(p->rows, p->cols);
  if (!p->child || !p->model) {
    result = Installation::NoMemory;
    return nullptr;
  }
  const TerminalCaps caps = loadTerminalCaps({}, p->out);
  const char* noColour = std::getenv("NO_COLOR");
  p->colours = caps.colours >= 8 && (noColour == nullptr || *noColour == '\0');
  p->mode = !p->colours ? ColourMode::Mono : caps.colours >= 16 ? ColourMode::Sixteen : ColourMode::Eight;
  p->keys = keyTable(caps);
  p->utf8 = utf8Locale();
  result = Installation::Installed;
  return std::unique_ptr<Resident>(new Resident(std::move(p)));
}

namespace {

// The loop of one run: the bytes between the terminal, the program and the
// model, and the pop-up while it stands.
class Session {
 public:
  Session(Resident::Parts& p, PopUp& popUp, TtyGuard& guard)
      : p_(p), popUp_(popUp), guard_(guard), renderer_(p.mode, false), decoder_(p.keys) {}

  int run();

 private:
  void fromTerminal();
  void toPopUp(std::string_view bytes);
  std::size_t fromProgram();
  void openPopUp();
  void keys();
  void popDown();
  std::string closePopUp();
  void resize();
  void continued();
  void toTerminal(std::string_view bytes) {
    if (!writeWaiting(p_.out, bytes)) guard_.requestEnd();
  }
  void toProgram(std::string_view bytes) {
    if (!bytes.empty() && p_.child->master() >= 0) writeWaiting(p_.child->master(), bytes);
  }
  int end(int status);
  int endProgram();

  Resident::Parts& p_;
  PopUp& popUp_;
  TtyGuard& guard_;
  ScreenRenderer renderer_;
  KeyDecoder decoder_;
  VideoMemory canvas_;
  bool open_ = false;
  std::string restore_;  // paints the covered cells as they were when the pop-up opened
  std::string held_;     // what the program wrote while the pop-up stands
  Clock::time_point lastKey_;
  bool programGone_ = false;
  std::uint32_t dyingModes_ = 0;  // the program's modes that a death of tipplor puts back
  bool childSignalled_ = true;  // SIGCHLD came (or may have, before the first look)
  std::unique_ptr<char[]> readBuffer_ = std::make_unique_for_overwrite<char[]>(kReadSize);
};

int Session::run() {
  // The program's output is read until none is there (fromProgram).
  const int master = p_.child->master();
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  for (;;) {
    if (guard_.takeResize()) resize();
    if (guard_.takeContinued()) continued();
    if (guard_.endRequested()) return end(-1);
    // Whether the program has ended is asked only after SIGCHLD: the
    // question costs more than the read and the write of a stream's piece.
    std::optional<int> status;
    if (childSignalled_) {
      childSignalled_ = false;
      status = p_.child->reap(false);
    }
    if (status) {
      // Whatever the program wrote before it ended is shown still: the
      // pop-up goes, and what its terminal holds is taken, but no more than
      // a terminal holds, as something the program left running may go on
      // writing.
      popDown();
      for (std::size_t drained = 0; !programGone_ && drained < kDrainLimit;) {
        pollfd pf{p_.child->master(), POLLIN, 0};
        if (poll(&pf, 1, 0) <= 0) break;
        const std::size_t n = fromProgram();
        if (n == 0) break;
        drained += n;
      }
      return end(*status);
    }
    // No process holds the program's terminal any longer: the program has
    // ended, or it closed its terminal and runs on. Either way it is ended
    // as a hang-up ends it, and its status is tipplor's.
    if (programGone_) return endProgram();

    int timeout = -1;
    if (open_ && decoder_.waiting()) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(lastKey_ + kEscDelay - Clock::now()).count();
      timeout = static_cast<int>(std::max<long long>(left, 0));
    }
    const bool readProgram = !open_ || held_.size() < kHeldLimit;
    pollfd fds[4] = {{p_.in, POLLIN, 0},
                     {readProgram ? p_.child->master() : -1, POLLIN, 0},
                     {guard_.wakeFd(), POLLIN, 0},
                     {gChildWake[0], POLLIN, 0}};
    const int ready = poll(fds, 4, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      guard_.requestEnd();  // nothing can be waited for: ended as when the terminal has gone
      return end(-1);
    }
    if (fds[2].revents != 0) guard_.drain();
    if (fds[3].revents != 0) {
      drainFd(gChildWake[0]);
      childSignalled_ = true;
    }
    if (fds[1].revents != 0) fromProgram();
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) fromTerminal();
    if (open_ && decoder_.waiting() && Clock::now() - lastKey_ >= kEscDelay) {
      decoder_.delayPassed();
      keys();
    }
  }
}

void Session::fromTerminal() {
  char buf[4096];
  const ssize_t n = read(p_.in, buf, sizeof buf);
  if (n <= 0) {
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    guard_.requestEnd();  // the terminal has gone
    return;
  }
  std::string_view bytes(buf, static_cast<std::size_t>(n));
  if (open_) return toPopUp(bytes);
  const std::optional<HotKeyHit> hit = findAltC(bytes, p_.utf8);
  if (!hit) return toProgram(bytes);
  toProgram(bytes.substr(0, hit->at));
  const std::string_view rest = bytes.substr(hit->at + hit->length);
  const Rect area = popUp_.area();
  if (p_.rows < area.bottom || p_.cols < area.right) {
    toTerminal("\a");  // the window does not fit into this terminal
    return toProgram(rest);
  }
  openPopUp();
  if (!rest.empty()) toPopUp(rest);
}

void Session::toPopUp(std::string_view bytes) {
  std::string forKeys;
  for (std::size_t i = 0; i < bytes.size();) {
    if (const std::size_t n = terminalAnswerLength(bytes, i)) {
      toProgram(bytes.substr(i, n));
      i += n;
    } else {
      forKeys += bytes[i++];
    }
  }
  if (forKeys.empty()) return;
  decoder_.feed(forKeys);
  lastKey_ = Clock::now();
  keys();
}

// A stream comes a few kilobytes a read; as long as the next piece is there
// at once it is taken without a wait in poll (a few rounds, so that keys and
// signals are not kept waiting).
std::size_t Session::fromProgram() {
  std::size_t taken = 0;
  for (int round = 0; round < kReadRounds; ++round) {
    if (open_ && held_.size() >= kHeldLimit) return taken;
    const ssize_t n = read(p_.child->master(), readBuffer_.get(), kReadSize);
    if (n <= 0) {
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) return taken;
      programGone_ = true;  // EIO: no process holds the terminal any longer
      return taken;
    }
    taken += static_cast<std::size_t>(n);
    const std::string_view bytes(readBuffer_.get(), static_cast<std::size_t>(n));
    p_.model->feed(bytes);
    // Should tipplor itself die (a crash, a second end signal), the modes
    // the program switched go back with its last breath.
    if (p_.model->switchedModes() != dyingModes_) {
      dyingModes_ = p_.model->switchedModes();
      guard_.setDyingReset(p_.model->modesToPutBack());
    }
    if (open_)
      held_.append(bytes);
    else
      toTerminal(bytes);
  }
  return taken;
}

void Session::openPopUp() {
  restore_ = p_.model->repaint(popUp_.area());
  canvas_ = VideoMemory();
  canvas_.showCursor(false);
  renderer_.assume(canvas_);
  popUp_.open(canvas_);
  std::string out;
  renderer_.frame(canvas_, out);
  toTerminal(out);
  decoder_.clear();
  open_ = true;
}

void Session::keys() {
  while (open_) {
    const std::optional<Key> key = decoder_.next();
    if (!key) return;
    if (!popUp_.key(*key, canvas_)) {
      popDown();
      return;
    }
    std::string out;
    renderer_.frame(canvas_, out);
    toTerminal(out);
  }
}

void Session::popDown() {
  if (!open_) return;
  std::string out = std::move(restore_);
  out += closePopUp();
  toTerminal(out);
}

// Closes the pop-up without painting anything; returns what the program
// wrote while it stood.
std::string Session::closePopUp() {
  open_ = false;
  decoder_.clear();
  restore_.clear();
  std::string held;
  held.swap(held_);
  return held;
}

void Session::resize() {
  // A pop-up does not outlive a change of the window. The cells it covered
  // are not painted back where they stood: the terminal has its new size
  // already and may have moved its lines (with the pop-up's cells in them),
  // and cells painted for the old width would wrap over the program's text.
  // What the program wrote meanwhile goes on, and then the whole screen is
  // painted from the model at the new size. Without a pop-up what the
  // terminal shows afterwards is the terminal's business.
  const bool stood = open_;
  const std::string out = stood ? closePopUp() : std::string();
  std::tie(p_.rows, p_.cols) = windowSize(p_.in);
  p_.model->resize(p_.rows, p_.cols);
  p_.child->resize(p_.rows, p_.cols);
  if (stood) toTerminal(out + p_.model->repaint(Rect{1, 1, p_.rows, p_.cols}));
}

// After a stop from outside the terminal was somebody else's: the modes are
// taken again and the whole screen is painted from the model.
void Session::continued() {
  popDown();
  guard_.enterPassThrough();
  toTerminal(p_.model->repaint(Rect{1, 1, p_.rows, p_.cols}));
}

int Session::end(int status) {
  popDown();
  if (status >= 0) return status;
  // Ended from outside (a signal, or the terminal went away): the program
  // underneath loses its terminal as well.
  endProgram();
  return 128 + guard_.endSignal();
}

// The user's terminal is put back first; then the program is told of the
// hang-up and killed with what it started if it does not end within the grace.
int Session::endProgram() {
  popDown();
  guard_.restoreModes();
  p_.child->end(kEndGrace);
  return p_.child->reap(false).value_or(1);
}

}  // namespace

int Resident::run(PopUp& popUp) {
  Parts& p = *parts_;
  if (pipe2(gChildWake, O_NONBLOCK | O_CLOEXEC) != 0) return 1;
  struct sigaction sa {};
  sa.sa_handler = onChild;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  struct sigaction oldChild {};
  sigaction(SIGCHLD, &sa, &oldChild);

  int status = 1;
  {
    TtyGuard guard(p.in, std::nullopt);
    guard.setEmergencyReset("\x1b[0m\x1b[?25h");
    guard.enterPassThrough();

    // The program starts on a clear screen that the model knows: what stood
    // there scrolls away (into the terminal's scrollback), the notice stands
    // in the first row.
    std::string start =
        "\x1b[" + std::to_string(p.rows) + ";1H" + std::string(p.rows, '\n') + "\x1b[H\x1b[2J";
    const TextStyle grey = styleOf(0x07, p.mode);
    std::string colour = "\x1b[0";
    for (int n : {grey.fg, grey.bg})
      if (n != 0) colour += ';' + std::to_string(n);
    start += colour + "m" + p.options.notice + "\x1b[0m\r\n";
    writeWaiting(p.out, start);
    p.model->feed(start);

    std::vector<std::string> command = p.options.command;
    if (command.empty()) {
      const char* shell = std::getenv("SHELL");
      command.push_back(shell != nullptr && *shell != '\0' ? shell : "/bin/sh");
    }
    const std::string setting = std::to_string(getpid()) + " " + p.child->name();
    if (p.child->start(command, {{kSetting, setting}}, {"FINOVAR_SCREEN_FD"})) {
      Session session(p, popUp, guard);
      status = session.run();
      // The modes the program switched and left switched (it ended or was
      // killed in its alternate screen, say) go back to the shell's.
      writeWaiting(p.out, p.model->modesToPutBack());
    }
    guard.restoreModes();
  }
  sigaction(SIGCHLD, &oldChild, nullptr);
  for (int& fd : gChildWake) {
    close(fd);
    fd = -1;
  }
  return status;
}

}  // namespace finovar
