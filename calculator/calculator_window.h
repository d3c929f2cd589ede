#pragma once
// The calculator's window at the right edge of the 80 x 25 screen: the
// frame with the display, the title and the keys at rows 3 to 21, columns
// 57 to 77, and the display row (memory mark, number, hexadecimal view or
// error text) drawn from the calculator's state.
#include <cstdint>
#include <vector>

#include "calculator/calculator.h"
#include "platform/terminal/video.h"

namespace finovar::calculator {

// The text attributes of the window (background * 16 + foreground).
struct Palette {
  std::uint8_t frame, title, markLit, markDark, number, hex, error;
};
inline constexpr Palette kColourPalette{0x30, 0x3F, 0x39, 0x37, 0x3A, 0x1F, 0xCF};
inline constexpr Palette kMonoPalette{0x70, 0x70, 0x0F, 0x00, 0x3A, 0x1F, 0xCF};

// The cells a pop-up saves and puts back: rows 2 to 21, columns 57 to 78.
inline constexpr Rect kSavedArea{2, 57, 21, 78};
inline constexpr int kWindowColumn = 57;
inline constexpr int kDisplayRow = 4;

// The window's rows, top to bottom from row 3, in CP437.
const std::vector<std::string>& windowRows();

// Draws the whole window with the state's display row.
void drawWindow(VideoMemory& video, const Calculator& c, const Palette& palette);
// Draws the display row only: "M " at column 60 and the display at column
// 62, or the error text over both.
void drawDisplay(VideoMemory& video, const Calculator& c, const Palette& palette);

}  // namespace finovar::calculator
