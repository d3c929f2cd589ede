#pragma once
// What the terminal's terminfo entry says about it: how many colours it
// shows, whether it can set the cursor's shape, how it scrolls a region of
// rows, and the bytes its keys send.
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace finovar {

// The terminal's own scrolling, as terminfo strings (empty: not there).
struct ScrollCaps {
  std::string csr;   // set the scroll region (top, bottom; counted from 0)
  std::string ind;   // one line up, at the region's last row
  std::string indn;  // n lines up
  std::string ri;    // one line down, at the region's first row
  std::string rin;   // n lines down
  bool bce = false;  // rows that come in take the current background colour
};

// The terminfo string `cap` with its parameters filled in.
std::string expandCap(const std::string& cap, int p1, int p2 = 0);

struct TerminalCaps {
  bool known = false;        // the entry was found
  int colours = 8;           // an unknown terminal is taken as a plain colour terminal
  bool cursorShape = false;  // DECSCUSR (set cursor style) is understood
  ScrollCaps scroll;
  std::vector<KeySequence> keys;
};

// Reads the entry of `termName` (empty: the TERM setting) for the terminal on fd.
TerminalCaps loadTerminalCaps(const std::string& termName, int fd);

}  // namespace finovar
