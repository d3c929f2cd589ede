#pragma once
// The test pattern of termcheck: every CP437 glyph, every attribute, box
// characters, umlauts, the cell in row 25 column 80 and the cursor.
#include <string>

#include "platform/terminal/key.h"
#include "platform/terminal/video.h"

namespace finovar::termcheck {

inline constexpr int kKeyRow = 20;
inline constexpr int kStatusRow = 21;
inline constexpr int kCursorRow = 22, kCursorCol = 14;

// `title`: what the first row says after the program name (UTF-8).
void drawPattern(VideoMemory& v, const std::string& title);
// Row 20: the n-th key pressed, as its character code and scan code.
void showKey(VideoMemory& v, int n, Key k);
// Row 21: a message (UTF-8).
void showStatus(VideoMemory& v, const std::string& text);

}  // namespace finovar::termcheck
