#include "platform/terminal/tty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/files/write_all.h"
#include "platform/terminal/key_wait.h"
#include "platform/terminal/terminfo_caps.h"

namespace finovar {
namespace {

TtyTerminal* gLive = nullptr;  // the terminal that an exit() has to put back

void finishAtExit() {
  if (gLive != nullptr) gLive->finish(nullptr);
}

std::vector<KeySequence> keyTable(const TerminalCaps& caps) {
  std::vector<KeySequence> table = caps.keys;
  const auto& common = commonKeySequences();
  table.insert(table.end(), common.begin(), common.end());
  return table;
}

ColourMode colourMode(bool colours, int count) {
  if (!colours) return ColourMode::Mono;
  return count >= 16 ? ColourMode::Sixteen : ColourMode::Eight;
}

bool noColourSetting() {
  const char* v = std::getenv("NO_COLOR");
  return v != nullptr && *v != '\0';
}

void copyScreen(const VideoMemory& from, VideoMemory& to) {
  to.restoreAll(from.cells());
  to.locate(from.cursorRow(), from.cursorCol());
  to.showCursor(from.cursorVisible());
  to.setCursorShape(from.cursorShapeStart(), from.cursorShapeEnd());
}

bool blank(const VideoMemory& v) {
  return std::all_of(v.cells().begin(), v.cells().end(),
                     [](const Cell& c) { return c.ch == ' ' || c.ch == 0 || c.ch == 255; });
}

// The words of `text` in lines of at most `width` columns (ASCII and
// two-byte UTF-8 letters each take one column).
std::vector<std::string> wrap(const std::string& text, int width) {
  const auto columns = [](const std::string& s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  };
  std::vector<std::string> lines(1);
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(pos, end - pos);
    pos = end + 1;
    if (!lines.back().empty() && columns(lines.back()) + 1 + columns(word) > width) lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
  }
  return lines;
}

}  // namespace

TtyTerminal::TtyTerminal(TtyOptions options) : renderer_(ColourMode::Sixteen, false), decoder_({}) {
  in_ = options.inFd;
  if (in_ < 0) {
    if (isatty(STDIN_FILENO)) {
      in_ = STDIN_FILENO;
    } else {
      in_ = open("/dev/tty", O_RDWR | O_CLOEXEC);
      ownIn_ = in_ >= 0;
    }
  }
  if (in_ < 0 || !isatty(in_)) throw std::runtime_error("Das Programm braucht ein Terminal; bitte in einem Terminal starten.");
  out_ = options.outFd >= 0 ? options.outFd : (isatty(STDOUT_FILENO) ? STDOUT_FILENO : in_);

  const TerminalCaps caps = loadTerminalCaps(options.termName, out_);
  colours_ = caps.colours >= 8 && !noColourSetting();
  renderer_ = ScreenRenderer(colourMode(colours_, caps.colours), caps.cursorShape, caps.scroll);
  decoder_ = KeyDecoder(keyTable(caps));

  std::optional<termios> modes;
  if (options.handOver) {
    channel_ = ScreenHandOver::inherited();
    if (channel_) {
      if (std::optional<HandOver> h = channel_->read()) {
        modes = h->modes;
        start_ = h->screen;
        // Started in place the process stays the same one; otherwise this is
        // the child of the program that handed the screen over and waits.
        parentWaits_ = h->writer == getpid() ? h->parentWaits : true;
        if (h->terminalShows) renderer_.assume(h->screen);
        // Taken: a waiting parent learns that another program has had the terminal.
        h->writer = getpid();
        h->childEnded = false;
        h->parentWaits = parentWaits_;
        channel_->write(*h);
      }
    } else {
      channel_ = ScreenHandOver::create();
    }
  }
  guard_ = std::make_unique<TtyGuard>(in_, modes);
  std::string reset = renderer_.setsCursorShape() ? "\x1b[0m\x1b[0 q\x1b[?25h" : "\x1b[0m\x1b[?25h";
  if (!caps.scroll.csr.empty()) reset += expandCap(caps.scroll.csr, 0, VideoMemory::kRows - 1);
  guard_->setEmergencyReset(reset);
  guard_->enterRaw();
  lastByte_ = std::chrono::steady_clock::now();

  static bool registered = false;
  if (!registered) registered = std::atexit(finishAtExit) == 0;
  gLive = this;
}

TtyTerminal::~TtyTerminal() {
  finish(nullptr);
  if (ownIn_) close(in_);
}

// A terminal that another program sharing it left non-blocking is waited
// for when full; one that has gone takes nothing more.
void TtyTerminal::writeAll(const std::string& bytes) { writeWaiting(out_, bytes); }

void TtyTerminal::checkSize() {
  if (sizeKnown_) return;
  sizeKnown_ = true;
  winsize ws{};
  if (ioctl(out_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) {
    rows_ = cols_ = 0;
    tooSmall_ = false;
    return;
  }
  rows_ = ws.ws_row;
  cols_ = ws.ws_col;
  tooSmall_ = rows_ < VideoMemory::kRows || cols_ < VideoMemory::kCols;
}

void TtyTerminal::showNotice() {
  std::string out = "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
  std::vector<std::string> lines =
      wrap("Bitte das Terminal auf mindestens 80 x 25 Zeichen vergrößern (jetzt " + std::to_string(cols_) +
               " x " + std::to_string(rows_) + ").",
           std::max(cols_, 10));
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < std::max(rows_, 1); ++i)
    out += "\x1b[" + std::to_string(i + 1) + ";1H" + lines[i];
  writeAll(out);
  noticeShown_ = true;
  renderer_.forget();
}

void TtyTerminal::present(const VideoMemory& video) {
  if (!guard_) return;  // finished
  presented_ = true;
  checkSize();
  if (tooSmall_) {
    if (&video != &last_) last_ = video;
    if (!noticeShown_) showNotice();
    return;
  }
  if (noticeShown_) {
    noticeShown_ = false;
    renderer_.forget();
  }
  frameBytes_.clear();  // the buffer stays, no allocation per frame
  renderer_.frame(video, frameBytes_);
  if (!frameBytes_.empty()) writeAll(frameBytes_);
  // Kept for a redraw after a resize or a stop: copied once the frame is out.
  if (&video != &last_) last_ = video;
}

void TtyTerminal::handleSignals() {
  bool redraw = false;
  if (guard_->takeContinued()) {  // the shell may have set its own modes while we were stopped
    guard_->enterRaw();
    redraw = true;
  }
  if (guard_->takeResize()) redraw = true;
  if (!redraw) return;
  // A new size: the terminal may have moved or lost cells, so all is drawn anew.
  sizeKnown_ = false;
  renderer_.forget();
  noticeShown_ = false;
  if (presented_) present(last_);
}

std::optional<Key> TtyTerminal::readKey(std::optional<std::chrono::milliseconds> timeout) {
  using Clock = std::chrono::steady_clock;
  if (!guard_) return std::nullopt;
  const auto deadline = timeout ? Clock::now() + *timeout : Clock::time_point::max();
  // Even a wait of no time looks once at what the terminal has sent.
  bool looked = false;
  for (;;) {
    handleSignals();
    if (guard_->endRequested()) return std::nullopt;
    if (auto k = decoder_.next()) return k;
    const auto now = Clock::now();
    if (decoder_.waiting() && now - lastByte_ >= kEscDelay) {
      decoder_.delayPassed();
      continue;
    }
    // Bytes held back (a lone ESC, most often) are settled before the wait
    // ends: only the delay after the last byte tells a lone ESC from the
    // start of a sequence, and a short wait, however often repeated, would
    // otherwise never let that delay pass.
    auto until = deadline;
    if (decoder_.waiting()) until = lastByte_ + kEscDelay;
    if (now >= until && looked) return std::nullopt;
    int waitMs = -1;
    if (until != Clock::time_point::max()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
      waitMs = static_cast<int>(std::clamp<long long>(left, 0, 1000 * 60 * 60));
    }
    looked = true;
    if (waitForTerminal(in_, *guard_, decoder_, waitMs)) lastByte_ = Clock::now();
  }
}

void TtyTerminal::discardTypeahead() {
  decoder_.clear();
  for (;;) {
    pollfd p{in_, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) return;
    char buf[256];
    if (read(in_, buf, sizeof buf) <= 0) return;
  }
}

void TtyTerminal::bell() {
  if (guard_) writeAll("\a");
}

HandOver TtyTerminal::handOver(bool childEnded) const {
  HandOver h;
  h.screen = presented_ ? last_ : start_.value_or(VideoMemory{});
  h.terminalShows = renderer_.knowsScreen() && !noticeShown_;
  h.childEnded = childEnded;
  h.parentWaits = parentWaits_;
  h.writer = getpid();
  h.modes = guard_->original();
  return h;
}

void TtyTerminal::suspend(const VideoMemory& video) {
  present(video);
  if (guard_) {
    std::string out;
    renderer_.release(out);
    writeAll(out);
  }
  if (channel_ && guard_) channel_->write(handOver(false));
}

void TtyTerminal::resume(VideoMemory& video) {
  if (!guard_) return;
  guard_->enterRaw();  // a child may have left other modes
  sizeKnown_ = false;
  std::optional<HandOver> h = channel_ ? channel_->read() : std::nullopt;
  if (h && h->writer == getpid() && !h->childEnded) {
    // No other program took the terminal (the start failed): it shows what it showed.
    return;
  }
  if (h && h->childEnded) {
    copyScreen(h->screen, video);
    last_ = video;
    presented_ = true;
    if (h->terminalShows)
      renderer_.assume(h->screen);
    else
      renderer_.forget();
  } else {
    // The child ended without handing the screen back (it crashed): what the
    // terminal shows is unknown.
    renderer_.forget();
  }
  noticeShown_ = false;
}

void TtyTerminal::adopt(VideoMemory& video) {
  if (start_) copyScreen(*start_, video);
  video_ = &video;
}

void TtyTerminal::finish(const VideoMemory* video) {
  if (!guard_) return;
  if (gLive == this) gLive = nullptr;
  if (video == nullptr) video = video_;
  if (video != nullptr) present(*video);
  video_ = nullptr;

  std::string out;
  renderer_.release(out);
  if (parentWaits_ && channel_) {
    // The parent takes the terminal back as it is, with what we left on it.
    writeAll(out);
    channel_->write(handOver(true));
  } else {
    out += "\x1b[0m";
    if (renderer_.setsCursorShape()) out += "\x1b[0 q";
    if (noticeShown_ || (renderer_.knowsScreen() && blank(renderer_.shown()))) {
      out += "\x1b[H\x1b[2J";
    } else if (renderer_.knowsScreen()) {
      // The screen stays visible: the shell goes on below it, or on its last
      // row when the terminal has no row below; a line feed there would
      // scroll the screen's first row away.
      out += rows_ > VideoMemory::kRows ? "\x1b[26;1H" : "\x1b[25;1H";
    }
    out += "\x1b[?25h";
    writeAll(out);
    guard_->restoreModes();
  }
  endSignal_ = guard_->endSignal();
  guard_.reset();
}

}  // namespace finovar
