#pragma once
// The message line of the engine: the row of cell 19 with the label
// "NACHRICHT:" in columns 1 to 10 and a text in columns 11 to 79.
#include <string>

#include "engine/entry_block.h"
#include "engine/input80c.h"
#include "platform/host/host.h"

namespace finovar {

enum class MessageStyle {
  Plain,        // 0 on 7, no hint
  Information,  // 15 on 1, padded, with the F3 hint
  Error,        // 15 on 4, beep first, padded, with the F3 hint
  Help,         // 0 on 3, padded, with the F3 hint
  EndOfField,   // the colour in force, no hint
};

// The longest text the message line shows; the rest is cut.
inline constexpr std::size_t kLongestMessage = 67;

// The message row of cell 19, or 0 when there is none on the screen.
int messageRow(const EntryBlock& block);

// "NACHRICHT:" at the message row, column 1, in 0 on 7.
void showLabel(Host& host, const EntryBlock& block);

// Texts of 18 to 52 characters padded to 52; the hint " ▌F3/? = Hilfe"
// (and "texte zur aktuellen Eingabe▐" for texts below 18) after texts below
// 53 that do not begin with a blank (or are one character long).
std::string withHelpHint(std::string text);

// Shows a text in a style: the tones, the cut to 67 characters, the write at
// column 11 up to column 79. `message` is emptied and colour 7 on 0 set.
void showMessage(Host& host, EntryBlock& block, const EngineMemory& memory, std::string text,
                 MessageStyle style);

// The rumble of a text holding "*": 50 to 80 Hz, 0.2 clock ticks each.
void rumble(Host& host);

}  // namespace finovar
