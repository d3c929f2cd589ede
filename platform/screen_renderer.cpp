#include "platform/screen_renderer.h"

#include <array>

#include "platform/cp437.h"

namespace finovar {
namespace {

// DOS colour order (black, blue, green, cyan, red, magenta, brown, grey)
// against the ANSI order of SGR 30-37.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

const std::array<std::string, 256>& glyphs() {
  static const auto table = [] {
    std::array<std::string, 256> t;
    for (int code = 0; code < 256; ++code)
      appendUtf8(t[code], cp437ToUnicode(static_cast<std::uint8_t>(code)));
    return t;
  }();
  return table;
}

void appendNumber(std::string& out, int n) {
  if (n >= 10) appendNumber(out, n / 10);
  out += static_cast<char>('0' + n % 10);
}

int digits(int n) { return n >= 10 ? 2 : 1; }

void appendSgrParam(std::string& out, bool& first, int n) {
  if (!first) out += ';';
  first = false;
  appendNumber(out, n);
}

}  // namespace

TextStyle styleOf(std::uint8_t attr, ColourMode mode) {
  TextStyle s;
  const int fg = attr & 7, bg = (attr >> 4) & 7;
  s.blink = (attr & 0x80) != 0;
  switch (mode) {
    case ColourMode::Sixteen:
      s.fg = ((attr & 8) ? 90 : 30) + kAnsi[fg];
      s.bg = 40 + kAnsi[bg];
      break;
    case ColourMode::Eight:
      s.fg = 30 + kAnsi[fg];
      s.bg = 40 + kAnsi[bg];
      s.bold = (attr & 8) != 0;
      break;
    case ColourMode::Mono:
      // As on a monochrome adapter: a light background is reverse video,
      // foreground 1 on black is underlined, bit 3 is the bright form.
      s.reverse = bg != 0;
      s.underline = !s.reverse && fg == 1;
      s.bold = (attr & 8) != 0;
      break;
  }
  return s;
}

void ScreenRenderer::forget() {
  known_ = false;
  attr_ = -1;
  row_ = col_ = 0;
  visible_ = -1;
  shape_ = -1;
}

void ScreenRenderer::assume(const VideoMemory& shown) {
  shown_ = shown;
  known_ = true;
  attr_ = -1;
  row_ = col_ = 0;
  visible_ = -1;
  shape_ = -1;
}

void ScreenRenderer::setAttribute(std::uint8_t attr, std::string& out) {
  if (attr_ == attr) return;
  const TextStyle want = styleOf(attr, mode_);
  const TextStyle have = attr_ < 0 ? TextStyle{} : styleOf(static_cast<std::uint8_t>(attr_), mode_);
  if (attr_ >= 0 && want == have) {  // another attribute that looks the same here
    attr_ = attr;
    return;
  }
  const bool reset = attr_ < 0 || (have.bold && !want.bold) || (have.blink && !want.blink) ||
                     (have.reverse && !want.reverse) || (have.underline && !want.underline);
  out += "\x1b[";
  bool first = true;
  if (reset) appendSgrParam(out, first, 0);
  if (want.fg != 0 && (reset || want.fg != have.fg)) appendSgrParam(out, first, want.fg);
  if (want.bg != 0 && (reset || want.bg != have.bg)) appendSgrParam(out, first, want.bg);
  if (want.bold && (reset || !have.bold)) appendSgrParam(out, first, 1);
  if (want.underline && (reset || !have.underline)) appendSgrParam(out, first, 4);
  if (want.blink && (reset || !have.blink)) appendSgrParam(out, first, 5);
  if (want.reverse && (reset || !have.reverse)) appendSgrParam(out, first, 7);
  out += 'm';
  attr_ = attr;
}

void ScreenRenderer::moveTo(int row, int col, const VideoMemory& video, std::string& out) {
  if (row_ == row && col_ == col) return;
  if (row_ == row && col_ > 0 && col > col_) {
    // Forward on the same row: rewrite a short run of unchanged cells in
    // the current colours when that is shorter than CUF.
    const int gap = col - col_;
    const std::size_t cuf = gap == 1 ? 3 : 3 + digits(gap);
    std::size_t fill = 0;
    for (int c = col_; c < col && fill <= cuf; ++c) {
      Cell cell = video.cell(row, c);
      fill = cell.attr == attr_ ? fill + glyphs()[cell.ch].size() : cuf + 1;
    }
    if (fill < cuf) {
      for (int c = col_; c < col; ++c) out += glyphs()[video.cell(row, c).ch];
    } else {
      out += "\x1b[";
      if (gap > 1) appendNumber(out, gap);
      out += 'C';
    }
  } else {
    out += "\x1b[";
    appendNumber(out, row);
    out += ';';
    appendNumber(out, col);
    out += 'H';
  }
  row_ = row;
  col_ = col;
}

void ScreenRenderer::frame(const VideoMemory& video, std::string& out) {
  const bool full = !known_;
  if (full) {
    out += "\x1b[0m\x1b[H\x1b[2J";
    attr_ = -1;
    row_ = col_ = 1;
    known_ = true;
  }
  bool hidden = false;
  for (int row = 1; row <= VideoMemory::kRows; ++row) {
    for (int col = 1; col <= VideoMemory::kCols; ++col) {
      const Cell want = video.cell(row, col);
      if (!full && shown_.cell(row, col) == want) continue;
      if (!hidden && visible_ != 0) {
        out += "\x1b[?25l";  // no cursor flickering over the cells being drawn
        visible_ = 0;
      }
      hidden = true;
      moveTo(row, col, video, out);
      setAttribute(want.attr, out);
      out += glyphs()[want.ch];
      shown_.setCell(row, col, want);
      // After column 80 the terminal waits to wrap: the next cell needs a CUP.
      col_ = col < VideoMemory::kCols ? col + 1 : 0;
    }
  }

  if (video.cursorVisible()) {
    const int shape = video.cursorShapeStart() >= 5 ? 0 : 1;
    if (cursorShape_ && shape != shape_) {
      out += shape == 0 ? "\x1b[3 q" : "\x1b[1 q";  // blinking underline or block, as on the PC
      shape_ = shape;
    }
    if (row_ != video.cursorRow() || col_ != video.cursorCol()) {
      row_ = col_ = 0;  // a plain CUP, never a rewrite of cells
      moveTo(video.cursorRow(), video.cursorCol(), video, out);
    }
    if (visible_ != 1) {
      out += "\x1b[?25h";
      visible_ = 1;
    }
  } else if (visible_ != 0) {
    out += "\x1b[?25l";
    visible_ = 0;
  }
  shown_.locate(video.cursorRow(), video.cursorCol());
  shown_.showCursor(video.cursorVisible());
  shown_.setCursorShape(video.cursorShapeStart(), video.cursorShapeEnd());
}

}  // namespace finovar
