#pragma once
// The direct-video and keyboard routines: text written straight into the
// screen memory with an attribute (the cursor does not move), rectangles
// saved and restored, attributes painted, one key read, the adapter code.
// Attribute 255 keeps the attributes on the screen and writes characters only.
#include <string_view>
#include <vector>

#include "platform/host/host.h"

namespace finovar {

inline constexpr int kKeepAttribute = 255;

// Writes text from the cursor position; the cursor does not move.
void printAtCursor(VideoMemory& video, std::string_view text, int attr);
// Writes text from (row, col); the cursor does not move.
void printAt(VideoMemory& video, std::string_view text, int row, int col, int attr);
// The cells of the rectangle, row by row, left to right.
std::vector<Cell> saveRectangle(const VideoMemory& video, int top, int left, int bottom, int right);
void restoreRectangle(VideoMemory& video, int top, int left, int bottom, int right,
                      const std::vector<Cell>& saved);
// Sets the attribute of every cell of the rectangle, characters unchanged.
void paintBox(VideoMemory& video, int top, int left, int bottom, int right, int attr);

// Drops every key already waiting, then waits for one key: its character
// code (1 to 255), or minus its scan code for a key without a character. The
// function-key texts do not apply (F1 gives -59).
int readKey(Host& host);

// The display adapter: 7 (colour) when the terminal shows colours, 1
// (monochrome) otherwise, e.g. with the NO_COLOR setting.
inline constexpr int kColourAdapter = 7;
inline constexpr int kMonochromeAdapter = 1;
int adapterCode(const Host& host);

// A terminal has no mouse pointer to hide around writes.
inline void mouseHide() {}
inline void mouseShow() {}

}  // namespace finovar
