#pragma once
// What stands in the bytes a terminal sends: the hot key Alt-C, and the
// terminal's answers to a program's questions.
//
// Alt-C is ESC followed by "c" (or "C"), or the letter with the Meta bit
// set (0xE3, 0xC3) where the terminal sends that. In a UTF-8 locale those two bytes also start characters (ã,
// Ã, and many more); they count as the hot key only where no UTF-8 character follows them.
#include <cstddef>
#include <optional>
#include <string_view>

namespace finovar {

struct HotKeyHit {
  std::size_t at = 0;      // where the hot key starts
  std::size_t length = 0;  // its bytes
};

std::optional<HotKeyHit> findAltC(std::string_view bytes, bool utf8);

// The length of a terminal's answer to a question of the program (cursor
// position, device attributes, a colour or a setting) at `i`, 0 when none
// starts there. Those belong to the program also while a pop-up stands.
std::size_t terminalAnswerLength(std::string_view bytes, std::size_t i);

}  // namespace finovar
