#include "tools/termcheck/pattern.h"

#include <cstdio>

#include "platform/terminal/cp437.h"

namespace finovar::termcheck {
namespace {

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A frame of box characters (CP437 codes) around rows top..bottom, columns left..right.
void frame(VideoMemory& v, Rect r, const char* corners, char horizontal, char vertical, int attr) {
  v.writeAt(r.top, r.left, std::string(1, corners[0]) + std::string(r.cols() - 2, horizontal) + corners[1],
            attr);
  v.writeAt(r.bottom, r.left, std::string(1, corners[2]) + std::string(r.cols() - 2, horizontal) + corners[3],
            attr);
  for (int row = r.top + 1; row < r.bottom; ++row) {
    v.writeAt(row, r.left, std::string(1, vertical), attr);
    v.writeAt(row, r.right, std::string(1, vertical), attr);
  }
}

}  // namespace

void drawPattern(VideoMemory& v, const std::string& title) {
  v.writeAt(1, 1, padded(cp437(" termcheck  " + title), VideoMemory::kCols), makeAttr(0, 7));

  // All 256 glyphs, 32 to a row, in a double frame.
  frame(v, {2, 1, 11, 34}, "\xC9\xBB\xC8\xBC", '\xCD', '\xBA', 7);
  for (int code = 0; code < 256; ++code)
    v.setCell(3 + code / 32, 2 + code % 32, Cell{static_cast<std::uint8_t>(code), 7});

  // All 256 attributes: background (and blink) by row, foreground by column, as hex digits.
  for (int attr = 0; attr < 256; ++attr) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", attr);
    v.writeAt(2 + attr / 16, 41 + 2 * (attr % 16), hex, attr);
  }
  v.writeAt(18, 41, cp437("Attribute 00 bis FF"), 7);

  // Box characters and German letters in a single frame.
  frame(v, {13, 1, 16, 34}, "\xDA\xBF\xC0\xD9", '\xC4', '\xB3', 7);
  v.writeAt(14, 3, cp437("Umlaute: äöüÄÖÜß  §°±²÷"), makeAttr(15, 0));
  v.writeAt(15, 3, cp437("Linien:  ┼ ╬ ╪ ╫ ▌▐ ░▒▓█ ▀▄"), 7);

  v.writeAt(19, 1, padded(cp437("Jede Taste zeigt ihren Code. ESC ESC beendet."), 60), 7);
  v.writeAt(kCursorRow, 1, cp437("Cursor hier:"), 7);
  v.writeAt(25, 1, cp437("Zeile 25, Spalte 80 ->"), 7);
  v.writeAt(25, 80, "#", makeAttr(15, 4));

  v.locate(kCursorRow, kCursorCol);
  v.setCursorShape(6, 7);
  v.showCursor(true);
}

void showKey(VideoMemory& v, int n, Key k) {
  char text[64];
  std::snprintf(text, sizeof text, "Taste %d: ch=%d scan=%d", n, k.ch, k.scan);
  v.writeAt(kKeyRow, 1, padded(text, 40), makeAttr(15, 0));
}

void showStatus(VideoMemory& v, const std::string& text) {
  v.writeAt(kStatusRow, 1, padded(cp437(text), VideoMemory::kCols), makeAttr(14, 0));
}

}  // namespace finovar::termcheck
