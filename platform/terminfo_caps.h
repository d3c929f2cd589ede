#pragma once
// What the terminal's terminfo entry says about it: how many colours it
// shows, whether it can set the cursor's shape, and the bytes its keys send.
#include <string>
#include <vector>

#include "platform/key_decoder.h"

namespace finovar {

struct TerminalCaps {
  bool known = false;        // the entry was found
  int colours = 8;           // an unknown terminal is taken as a plain colour terminal
  bool cursorShape = false;  // DECSCUSR (set cursor style) is understood
  std::vector<KeySequence> keys;
};

// Reads the entry of `termName` (empty: the TERM setting) for the terminal on fd.
TerminalCaps loadTerminalCaps(const std::string& termName, int fd);

}  // namespace finovar
