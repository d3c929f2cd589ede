#pragma once
// What the programs see of a terminal: it shows the video memory and
// delivers keys. The real terminal and the headless one for tests both
// implement it; nothing above the platform layer knows which it has.
#include <chrono>
#include <optional>

#include "platform/terminal/key.h"
#include "platform/terminal/video.h"

namespace finovar {

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Brings the terminal up to date with the video memory (only what changed).
  virtual void present(const VideoMemory& video) = 0;

  // The next key, waiting at most `timeout` (forever when nullopt) without
  // using the CPU. Returns nullopt when none arrived in time.
  virtual std::optional<Key> readKey(std::optional<std::chrono::milliseconds> timeout) = 0;

  // Drops the keys typed ahead that have not been read yet.
  virtual void discardTypeahead() = 0;

  // The terminal's bell (stands for the PC loudspeaker's beeps).
  virtual void bell() {}

  // Whether the terminal shows colours (a colour adapter) or not (monochrome).
  virtual bool hasColours() const { return true; }

  // Hands the terminal over to another program of the suite (a child, or the
  // one started in place) and takes it back afterwards; the screen stays.
  virtual void suspend(const VideoMemory&) {}
  virtual void resume(VideoMemory&) {}

  // Set when the user asked the program to end (SIGINT, SIGTERM, SIGHUP);
  // the program finishes what it writes and ends.
  virtual bool endRequested() const { return false; }
};

}  // namespace finovar
