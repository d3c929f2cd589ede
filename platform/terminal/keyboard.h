#pragma once
// The keyboard buffer with the function-key texts (SoftKeyText): a function
// key whose text is not empty delivers that text as typed characters.
#include <array>
#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "platform/terminal/key.h"
#include "platform/terminal/terminal.h"

namespace finovar {

class Keyboard {
 public:
  Keyboard(Terminal& terminal, const VideoMemory& video) : terminal_(terminal), video_(video) {}

  // SoftKeyText: texts (CP437) of F1 to F10, index 0 = F1.
  std::array<std::string, 10> softKeys;

  // Once the user has asked the program to end (Terminal::endRequested), a
  // key wait returns ESC at once, which leaves every screen; a program that
  // still waits for keys after kEndGrace of them is ended (exit status 1;
  // the terminal is put back and stored records are already on the disk).
  static constexpr int kEndGrace = 100;

  // The next key with the soft-key texts applied: waits for it without using
  // the CPU. The screen is brought up to date first.
  Key wait();
  // The next key if one is waiting (or arrives within `timeout`), else nullopt.
  std::optional<Key> poll(std::chrono::milliseconds timeout = std::chrono::milliseconds(0));
  // The next key as the keyboard delivered it, soft keys not applied.
  Key waitRaw();
  // Drops every key already waiting (typed ahead or pending soft-key text).
  void discardWaiting();

 private:
  std::optional<Key> expand(Key k);
  std::optional<Key> next(std::optional<std::chrono::milliseconds> timeout, bool softKeysApply);
  Key endKey();

  Terminal& terminal_;
  const VideoMemory& video_;
  std::deque<Key> pending_;
  int endKeys_ = 0;
};

}  // namespace finovar
