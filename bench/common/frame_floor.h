#pragma once
// The floor of a frame: the fewest bytes that bring a terminal from one
// screen to the next. For every run of changed cells a cursor position
// (CUP), the colour code (SGR) where the colour changes and the characters
// in UTF-8; then the cursor's position. Renderers are measured against it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/terminal/cp437.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/video.h"

namespace finovar::bench {

inline std::size_t glyphBytes(std::uint8_t code) {
  std::string s;
  appendUtf8(s, cp437ToUnicode(code));
  return s.size();
}

inline std::size_t cupBytes(int row, int col) {
  return 3 + std::to_string(row).size() + (col > 1 ? 1 + std::to_string(col).size() : 0);
}

inline std::size_t sgrBytes(std::uint8_t attr) {
  const TextStyle s = styleOf(attr, ColourMode::Sixteen);
  return 4 + std::to_string(s.fg).size() + std::to_string(s.bg).size();
}

// The floor of bringing `from` to `to`: per run of changed cells a CUP, an
// SGR where the colour changes and the characters; then the cursor's CUP.
inline std::size_t floorBytes(const VideoMemory& from, const VideoMemory& to) {
  std::size_t bytes = 0;
  int attr = -1;
  for (int row = 1; row <= VideoMemory::kRows; ++row) {
    bool inRun = false;
    for (int col = 1; col <= VideoMemory::kCols; ++col) {
      const Cell c = to.cell(row, col);
      if (from.cell(row, col) == c) {
        inRun = false;
        continue;
      }
      if (!inRun) bytes += cupBytes(row, col);
      inRun = true;
      if (c.attr != attr) bytes += sgrBytes(c.attr);
      attr = c.attr;
      bytes += glyphBytes(c.ch);
    }
  }
  return bytes + (to.cursorVisible() ? cupBytes(to.cursorRow(), to.cursorCol()) : 0);
}

}  // namespace finovar::bench
