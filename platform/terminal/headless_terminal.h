#pragma once
// A terminal for tests: keys come from a script, the screen is the video
// memory as last presented, readable as text and attributes.
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/terminal.h"

namespace finovar {

// Thrown when a program waits for a key after the script has run out, so
// that a test ends instead of hanging.
struct KeyScriptEnded : std::runtime_error {
  KeyScriptEnded() : std::runtime_error("key script ended") {}
};

// Keys written as text: characters stand for themselves (UTF-8, turned into
// CP437), names in braces for the others: {Enter} {Esc} {Bksp} {Tab} {Up}
// {Down} {Left} {Right} {PgUp} {PgDn} {Home} {End} {Ins} {Del} {CtrlLeft}
// {CtrlRight} {CtrlHome} {CtrlEnd} {F1}..{F10} {AltC}, {{ for "{".
std::vector<Key> parseKeys(std::string_view script);

class HeadlessTerminal : public Terminal {
 public:
  HeadlessTerminal() = default;
  explicit HeadlessTerminal(std::string_view script) { type(script); }

  void type(std::string_view script);
  void press(Key k) { keys_.push_back({k, false}); }
  // Keys the user typed before the program looked: a discard of waiting keys
  // drops these (and only these) from the front of the script.
  void typeAhead(std::string_view script);
  std::size_t keysLeft() const { return keys_.size(); }

  void present(const VideoMemory& video) override;
  std::optional<Key> readKey(std::optional<std::chrono::milliseconds> timeout) override;
  void discardTypeahead() override;
  void bell() override { ++bells_; }
  bool hasColours() const override { return colours_; }
  // As if SIGTERM had come: every key wait gives ESC from now on.
  void requestEnd() { endRequested_ = true; }
  bool endRequested() const override { return endRequested_; }
  void setColours(bool on) { colours_ = on; }

  // The screen as last presented.
  const VideoMemory& screen() const { return shown_; }
  std::string text(int row, int col = 1, int len = VideoMemory::kCols) const;  // as UTF-8
  std::uint8_t attr(int row, int col) const { return shown_.cell(row, col).attr; }
  std::string dump() const;  // all 25 rows as UTF-8, numbered, for failure messages
  int presents() const { return presents_; }
  // Every screen presented, when switched on (for what stood only briefly),
  // and the screens that stood while the program waited for a key.
  void keepHistory(bool on) { keepHistory_ = on; }
  const std::vector<VideoMemory>& history() const { return history_; }
  const std::vector<VideoMemory>& keyWaits() const { return keyWaits_; }
  int bells() const { return bells_; }

 private:
  struct Scripted {
    Key key;
    bool ahead;
  };
  std::deque<Scripted> keys_;
  VideoMemory shown_;
  int presents_ = 0;
  bool keepHistory_ = false;
  std::vector<VideoMemory> history_;
  std::vector<VideoMemory> keyWaits_;
  int bells_ = 0;
  bool colours_ = true;
  bool endRequested_ = false;
};

}  // namespace finovar
