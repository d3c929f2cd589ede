#include "platform/terminal/page_terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "platform/files/write_all.h"
#include "platform/terminal/cp437.h"
#include "platform/terminal/key_wait.h"
#include "platform/terminal/terminfo_caps.h"
#include "platform/terminal/tty_terminal.h"

namespace finovar {

namespace {

constexpr const char* kOwnScreen = "\x1b[?1049h\x1b[?25l";
// Colours off, the own screen cleared and left, the cursor shown: short
// enough for the guard to send from a signal handler.
constexpr const char* kScreenBack = "\x1b[0m\x1b[H\x1b[2J\x1b[?25h\x1b[?1049l";

std::vector<KeySequence> keysOf(const TerminalCaps& caps) {
  std::vector<KeySequence> table = caps.keys;
  table.insert(table.end(), commonKeySequences().begin(), commonKeySequences().end());
  return table;
}

}  // namespace

PageTerminal::PageTerminal() : decoder_({}) {
  if (isatty(STDIN_FILENO)) {
    in_ = STDIN_FILENO;
  } else {
    in_ = open("/dev/tty", O_RDWR | O_CLOEXEC);
    ownIn_ = in_ >= 0;
  }
  if (in_ < 0 || !isatty(in_)) {
    if (ownIn_) close(in_);
    throw std::runtime_error("Das Programm braucht ein Terminal; bitte in einem Terminal starten.");
  }
  out_ = isatty(STDOUT_FILENO) ? STDOUT_FILENO : in_;
  const TerminalCaps caps = loadTerminalCaps("", out_);
  brightWhite_ = caps.colours >= 16;
  decoder_ = KeyDecoder(keysOf(caps));
  guard_ = std::make_unique<TtyGuard>(in_, std::nullopt);
  guard_->setEmergencyReset(kScreenBack);
  guard_->enterRaw();
  takeScreen();
  lastByte_ = std::chrono::steady_clock::now();
}

PageTerminal::~PageTerminal() {
  finish();
  if (ownIn_) close(in_);
}

void PageTerminal::write(const std::string& bytes) { writeWaiting(out_, bytes); }

void PageTerminal::takeScreen() { write(kOwnScreen); }

PageSize PageTerminal::size() const {
  winsize ws{};
  if (ioctl(out_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {80, 25};
  return {ws.ws_col, ws.ws_row};
}

void PageTerminal::show(const std::vector<PageRow>& rows) {
  if (!guard_) return;
  const PageSize s = size();
  std::string out = "\x1b[0m\x1b[H\x1b[2J";
  for (std::size_t r = 0; r < rows.size() && static_cast<int>(r) < s.rows; ++r) {
    out += "\x1b[" + std::to_string(r + 1) + ";1H";
    int column = 0;
    for (const PageSpan& span : rows[r]) {
      switch (span.ink) {
        case Ink::Plain: out += "\x1b[0m"; break;
        case Ink::Bold: out += "\x1b[0;1m"; break;
        case Ink::BlackOnWhite: out += brightWhite_ ? "\x1b[0;30;107m" : "\x1b[0;30;47m"; break;
      }
      std::string_view rest = span.text;
      while (!rest.empty() && column < s.columns) {
        const Utf8Step step = decodeUtf8(rest);
        const std::size_t used = std::max<std::size_t>(step.used, 1);
        if (step.ch && *step.ch >= 0x20 && *step.ch != 0x7F && !(*step.ch >= 0x80 && *step.ch < 0xA0))
          out.append(rest.substr(0, used));
        else
          out += '?';
        rest.remove_prefix(std::min(used, rest.size()));
        ++column;
      }
    }
    out += "\x1b[0m";
  }
  write(out);
}

PageTerminal::Input PageTerminal::next() {
  using Clock = std::chrono::steady_clock;
  while (guard_) {
    if (guard_->endRequested()) break;
    if (guard_->takeContinued()) {
      // A stop gave the terminal back as it was: take it again.
      guard_->enterRaw();
      takeScreen();
      return {Event::Redraw, {}};
    }
    if (guard_->takeResize()) return {Event::Redraw, {}};
    if (const std::optional<Key> k = decoder_.next()) return {Event::Key, *k};
    // A lone ESC is the Esc key only when no byte follows it soon.
    int waitMs = -1;
    if (decoder_.waiting()) {
      const auto left = lastByte_ + TtyTerminal::kEscDelay - Clock::now();
      if (left <= Clock::duration::zero()) {
        decoder_.delayPassed();
        continue;
      }
      waitMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    }
    if (waitForTerminal(in_, *guard_, decoder_, waitMs)) lastByte_ = Clock::now();
  }
  return {Event::End, {}};
}

int PageTerminal::endSignal() const { return guard_ ? guard_->endSignal() : endSignal_; }

void PageTerminal::finish() {
  if (!guard_) return;
  write(kScreenBack);
  guard_->restoreModes();
  endSignal_ = guard_->endSignal();
  guard_.reset();
}

}  // namespace finovar
