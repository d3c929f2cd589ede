#pragma once
// The modes of the terminal that a program under the resident facility can
// switch and leave switched when it ends or is killed: the alternate
// screen, the cursor hidden, mouse and focus reporting, bracketed paste,
// the application cursor keys and keypad. They are followed as the
// program sets them (the control sequences reach them from the guard of
// the screen model), so that at the end exactly those that differ from a
// terminal's start are put back.
#include <cstdint>
#include <string>

namespace finovar {

class TerminalModes {
 public:
  // A DEC private mode set (CSI ? n h) or reset (CSI ? n l).
  void privateMode(std::uint32_t mode, bool set);
  // ESC = (application keypad), ESC > (numeric keypad), ESC c (full reset).
  void escape(unsigned char final);
  // CSI ! p: the soft reset of cursor keys, keypad and cursor.
  void softReset();

  // Bytes that put every followed mode back to what a terminal starts with
  // (main screen, cursor shown, no mouse or paste reporting, normal keys and
  // keypad) and the colours to the defaults; modes the program left as
  // they were are not touched.
  std::string putBack() const;
  // A bit for each followed mode that differs from the start: changes when
  // what putBack() writes changes.
  std::uint32_t switched() const { return set_; }

 private:
  std::uint32_t set_ = 0;  // a bit for each followed mode that differs from the start
};

}  // namespace finovar
