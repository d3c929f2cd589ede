#pragma once
// Spares the screen model the text that scrolls out of sight anyway.
// `cat` of a large file sends lines upon lines that the model would have
// to write and scroll one by one, while only the last screenful matters.
// Text waits here: printable characters, CR, LF, tab, backspace, bell, and
// colour changes (SGR, ESC [ digits ; : m), which change nothing but the
// colours of what follows. Once the text that waits has a screenful of
// line feeds after a screenful of line feeds, everything before the second
// screenful stands for nothing but "the cursor reaches the bottom row"
// (the rest is scrolled away before anything else can happen) and the
// colours it leaves: it is replaced by that many line feeds, and its
// colour changes since the last one that starts from the defaults go on to
// the model at once. Anything else (another escape sequence or control
// character, a scrolling region set by the program) is passed on at once
// with what waits before it.
#include <cstddef>
#include <string>
#include <string_view>

namespace finovar {

class ScrolledText {
 public:
  explicit ScrolledText(int rows) : rows_(rows) {}

  // Takes the program's bytes; appends to `feed` what the model must have now.
  void take(std::string_view bytes, std::string& feed);
  // Appends what still waits.
  void flush(std::string& feed) {
    feed += waiting_;
    waiting_.clear();
  }
  // The screen's height; call after flush().
  void setRows(int rows) { rows_ = rows; }
  std::size_t waiting() const { return waiting_.size(); }

 private:
  enum class State { Ground, Escape, Intermediate, Csi, String, StringEscape };
  std::size_t keep(std::string_view bytes);
  void scan(unsigned char b);
  void sequence(char final);
  void shorten(std::string& feed);

  int rows_;
  State state_ = State::Ground;
  std::string params_;     // of the control sequence being read (the first kParamsKept bytes)
  bool longParams_ = false;  // it had more than those
  bool margins_ = false;   // the program may have narrowed the scrolling region
  bool waits_ = true;      // the bytes since the last flush are text that may wait
  std::string waiting_;
};

}  // namespace finovar
