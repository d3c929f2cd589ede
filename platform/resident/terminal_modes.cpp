#include "platform/resident/terminal_modes.h"

#include <array>

namespace finovar {

namespace {

// The followed private modes, each with its value at a terminal's start.
// The alternate screens come first: leaving one puts the main screen's
// cursor back before anything else is put back.
struct Followed {
  std::uint32_t mode;
  bool atStart;
};
constexpr std::array<Followed, 15> kFollowed = {{
    {1049, false},  // alternate screen, cursor saved
    {1047, false},  // alternate screen
    {47, false},    // alternate screen (old form)
    {25, true},     // cursor shown
    {9, false},     // mouse: press only
    {1000, false},  // mouse: press and release
    {1001, false},  // mouse: highlight tracking
    {1002, false},  // mouse: with motion while a button is down
    {1003, false},  // mouse: every motion
    {1004, false},  // focus in and out
    {1005, false},  // mouse positions in UTF-8
    {1006, false},  // mouse positions in SGR form
    {1015, false},  // mouse positions in decimal
    {2004, false},  // bracketed paste
    {1, false},     // application cursor keys
}};
constexpr std::uint32_t kKeypad = 1u << kFollowed.size();  // application keypad (ESC =)

constexpr std::uint32_t bitOf(std::uint32_t mode) {
  for (std::size_t i = 0; i < kFollowed.size(); ++i)
    if (kFollowed[i].mode == mode) return 1u << i;
  return 0;
}

}  // namespace

void TerminalModes::privateMode(std::uint32_t mode, bool set) {
  // Leaving an alternate screen in any form leaves the one there is.
  if (!set && (mode == 1049 || mode == 1047 || mode == 47)) set_ &= ~(bitOf(1049) | bitOf(1047) | bitOf(47));
  for (std::size_t i = 0; i < kFollowed.size(); ++i) {
    if (kFollowed[i].mode != mode) continue;
    if (set != kFollowed[i].atStart) set_ |= 1u << i;
    else set_ &= ~(1u << i);
  }
}

void TerminalModes::escape(unsigned char final) {
  if (final == '=') set_ |= kKeypad;
  if (final == '>') set_ &= ~kKeypad;
  if (final == 'c') set_ = 0;
}

void TerminalModes::softReset() { set_ &= ~(kKeypad | bitOf(1) | bitOf(25)); }

std::string TerminalModes::putBack() const {
  std::string out;
  // One alternate screen is left: the terminal has only the one.
  bool leftAlternate = false;
  for (std::size_t i = 0; i < kFollowed.size(); ++i) {
    if ((set_ & (1u << i)) == 0) continue;
    const Followed& f = kFollowed[i];
    const bool alternate = f.mode == 1049 || f.mode == 1047 || f.mode == 47;
    if (alternate && leftAlternate) continue;
    leftAlternate = leftAlternate || alternate;
    out += "\x1b[?" + std::to_string(f.mode) + (f.atStart ? 'h' : 'l');
  }
  if ((set_ & kKeypad) != 0) out += "\x1b>";
  return out + "\x1b[0m";
}

}  // namespace finovar
