#pragma once
// The terminal at its own size, for a tool that shows one page at a time
// (text and block drawings that need more room than the programs' 80 x 25
// cells). While it runs the terminal shows a screen of its own (the
// terminal's alternate screen) and takes keys one by one; at the end the
// modes and the screen from before come back, also after SIGINT, SIGTERM
// and SIGHUP (the TtyGuard's handling, as in the programs).
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/terminal/key.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/tty_guard.h"

namespace finovar {

// How a piece of a row is drawn.
enum class Ink { Plain, Bold, BlackOnWhite };

struct PageSpan {
  std::string text;  // UTF-8, every character one column wide
  Ink ink = Ink::Plain;
};
using PageRow = std::vector<PageSpan>;

struct PageSize {
  int columns = 0, rows = 0;
};

class PageTerminal {
 public:
  // Throws std::runtime_error (German) when the process has no terminal.
  PageTerminal();
  ~PageTerminal();
  PageTerminal(const PageTerminal&) = delete;
  PageTerminal& operator=(const PageTerminal&) = delete;

  // The terminal's size now; 80 x 25 when it does not tell.
  PageSize size() const;

  // Draws `rows` on a cleared screen from the top left; a row longer than
  // the terminal is cut at its edge, rows below its last one are left out.
  // Control characters in a text are shown as "?".
  void show(const std::vector<PageRow>& rows);

  enum class Event { Key, Redraw, End };
  struct Input {
    Event event = Event::End;
    Key key;
  };
  // Waits for the next key. Redraw: the window's size changed, or the
  // program was continued after a stop (the page is to be shown again).
  // End: a signal asked the program to end or the terminal has gone.
  Input next();

  // The signal that asked the program to end, 0 when none did.
  int endSignal() const;

  // Puts the terminal back (done at destruction too).
  void finish();

 private:
  void write(const std::string& bytes);
  void takeScreen();

  int in_ = -1, out_ = -1;
  bool ownIn_ = false;
  bool brightWhite_ = false;
  std::unique_ptr<TtyGuard> guard_;
  KeyDecoder decoder_;
  std::chrono::steady_clock::time_point lastByte_;
  int endSignal_ = 0;
};

}  // namespace finovar
