#pragma once
// The screen as one program of the suite hands it to the next, as PC video
// memory stayed from one program to the next: the cells and the cursor,
// whether the terminal shows them, and the terminal's modes from before the
// first program (to put back when the last one ends). It lives in a small
// memory file that the first program creates; its descriptor is inherited
// by the programs started in place and the children, and its number stands
// in the setting FINOVAR_SCREEN_FD.
#include <termios.h>

#include <optional>

#include "platform/terminal/video.h"

namespace finovar {

struct HandOver {
  VideoMemory screen;            // cells and cursor
  bool terminalShows = false;    // the terminal shows exactly `screen`
  bool childEnded = false;       // written back by a child program at its end
  bool parentWaits = false;      // the writer runs as the child of a waiting program
  int writer = 0;                // process id of the writer
  std::optional<termios> modes;  // the terminal's modes before the first program
};

class ScreenHandOver {
 public:
  static constexpr const char* kSetting = "FINOVAR_SCREEN_FD";

  // The hand-over named in the setting, when it names a valid one.
  static std::optional<ScreenHandOver> inherited();
  // A new one, named in the setting for the programs started from here.
  static std::optional<ScreenHandOver> create();

  std::optional<HandOver> read() const;
  bool write(const HandOver& h) const;
  int fd() const { return fd_; }

 private:
  explicit ScreenHandOver(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace finovar
