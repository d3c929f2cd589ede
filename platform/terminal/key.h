#pragma once
// A key as the PC keyboard delivers it: a CP437 character, or an extended
// key (character 0) with its scan code.
#include <cstdint>

namespace finovar {

struct Key {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;

  static constexpr Key character(std::uint8_t c) { return Key{c, 0}; }
  static constexpr Key extended(std::uint8_t s) { return Key{0, s}; }
  constexpr bool isExtended() const { return ch == 0; }
  friend bool operator==(const Key&, const Key&) = default;
};

// Scan codes of the extended keys the suite knows.
namespace scan {
inline constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67,
                              F10 = 68;
inline constexpr std::uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                              PgDn = 81, Ins = 82, Del = 83;
inline constexpr std::uint8_t CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlHome = 119;
inline constexpr std::uint8_t AltC = 46;
}  // namespace scan

namespace keys {
inline constexpr Key Enter = Key::character(13);
inline constexpr Key Esc = Key::character(27);
inline constexpr Key Backspace = Key::character(8);
inline constexpr Key Tab = Key::character(9);
inline constexpr Key F1 = Key::extended(scan::F1), F2 = Key::extended(scan::F2), F3 = Key::extended(scan::F3),
                     F4 = Key::extended(scan::F4), F5 = Key::extended(scan::F5), F6 = Key::extended(scan::F6),
                     F7 = Key::extended(scan::F7), F8 = Key::extended(scan::F8), F9 = Key::extended(scan::F9),
                     F10 = Key::extended(scan::F10);
inline constexpr Key Home = Key::extended(scan::Home), Up = Key::extended(scan::Up),
                     PgUp = Key::extended(scan::PgUp), Left = Key::extended(scan::Left),
                     Right = Key::extended(scan::Right), End = Key::extended(scan::End),
                     Down = Key::extended(scan::Down), PgDn = Key::extended(scan::PgDn),
                     Ins = Key::extended(scan::Ins), Del = Key::extended(scan::Del);
inline constexpr Key CtrlLeft = Key::extended(scan::CtrlLeft), CtrlRight = Key::extended(scan::CtrlRight),
                     CtrlEnd = Key::extended(scan::CtrlEnd), CtrlHome = Key::extended(scan::CtrlHome);
inline constexpr Key AltC = Key::extended(scan::AltC);
}  // namespace keys

}  // namespace finovar
