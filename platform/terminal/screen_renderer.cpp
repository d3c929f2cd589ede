#include "platform/terminal/screen_renderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/cp437.h"

namespace finovar {
namespace {

constexpr int kRows = VideoMemory::kRows, kCols = VideoMemory::kCols;
constexpr std::size_t kRowBytes = sizeof(Cell) * kCols;

// DOS colour order (black, blue, green, cyan, red, magenta, brown, grey)
// against the ANSI order of SGR 30-37.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The UTF-8 bytes of every CP437 code (three at most).
struct Glyph {
  char bytes[4];
  std::uint8_t size;
};

// Built before main (the code table is a constant), so that a cell drawn
// asks no guard of a local static.
const std::array<Glyph, 256> kGlyphTable = [] {
  std::array<Glyph, 256> t{};
  for (int code = 0; code < 256; ++code) {
    std::string utf8;
    appendUtf8(utf8, cp437ToUnicode(static_cast<std::uint8_t>(code)));
    t[code].size = static_cast<std::uint8_t>(utf8.size());
    std::memcpy(t[code].bytes, utf8.data(), utf8.size());
  }
  return t;
}();

void appendGlyph(std::string& out, std::uint8_t code) {
  const Glyph& g = kGlyphTable[code];
  out.append(g.bytes, g.size);
}

// A short sequence built without allocating.
struct Seq {
  char bytes[48];
  int size = 0;
  void add(char c) { bytes[size++] = c; }
  void add(const char* s) {
    while (*s) add(*s++);
  }
  void number(int n) {
    if (n >= 10) number(n / 10);
    add(static_cast<char>('0' + n % 10));
  }
  // CSI n <final>, the 1 left out.
  void csi(int n, char final) {
    add("\x1b[");
    if (n != 1) number(n);
    add(final);
  }
};

void appendNumber(std::string& out, int n) {
  if (n >= 10) appendNumber(out, n / 10);
  out += static_cast<char>('0' + n % 10);
}

void appendSgrParam(std::string& out, bool& first, int n) {
  if (!first) out += ';';
  first = false;
  appendNumber(out, n);
}

bool sameRow(const Cell* a, const Cell* b) { return std::memcmp(a, b, kRowBytes) == 0; }

// How many cells of two rows differ, four cells (one 64-bit word) at a
// time: a cell's two bytes folded into its low byte, which a carry then
// turns into one bit per cell, summed by a multiply.
int differingCells(const Cell* a, const Cell* b) {
  static_assert(kCols % 4 == 0);
  constexpr std::uint64_t kLowBytes = 0x00FF00FF00FF00FFULL, kLowBits = 0x0001000100010001ULL;
  int n = 0;
  for (int c = 0; c < kCols; c += 4) {
    std::uint64_t x, y;
    std::memcpy(&x, a + c, sizeof x);
    std::memcpy(&y, b + c, sizeof y);
    std::uint64_t d = x ^ y;
    d = (d | (d >> 8)) & kLowBytes;
    d = ((d + kLowBytes) >> 8) & kLowBits;
    n += static_cast<int>((d * kLowBits) >> 48);
  }
  return n;
}

// About the bytes that bring row `have` to row `want` (a cursor move and the changed cells).
int rowCost(const Cell* have, const Cell* want, bool unknown) {
  if (unknown) return kCols + 8;
  if (sameRow(have, want)) return 0;
  return 8 + differingCells(have, want);
}

int blankRowCost(Cell blank, const Cell* want) {
  std::array<Cell, kCols> blanks;
  blanks.fill(blank);
  const int cost = differingCells(blanks.data(), want);
  return cost > 0 ? cost + 8 : 0;
}

}  // namespace

namespace {

// The attribute of most blank cells of `video`, -1 when that shows more
// than a background (reverse, underline), which a clear does not give.
int commonBlank(const VideoMemory& video, ColourMode mode) {
  std::array<int, 256> count{};
  for (const Cell& c : video.cells())
    if (c.ch == ' ') ++count[c.attr];
  const int attr = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
  const TextStyle s = styleOf(static_cast<std::uint8_t>(attr), mode);
  return count[attr] > 0 && !s.reverse && !s.underline ? attr : -1;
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

ScreenRenderer::ScreenRenderer(ColourMode mode, bool cursorShape, ScrollCaps scroll)
    : mode_(mode), cursorShape_(cursorShape), scroll_(std::move(scroll)) {
  forget();
}

void ScreenRenderer::forget() {
  known_ = false;
  rowUnknown_.fill(true);
  attr_ = -1;
  row_ = col_ = 0;
  visible_ = -1;
  shape_ = -1;
  regionTop_ = regionBottom_ = 0;
  scrollsSeen_ = false;
}

void ScreenRenderer::assume(const VideoMemory& shown) {
  forget();
  shown_ = shown;
  known_ = true;
  rowUnknown_.fill(false);
}

void ScreenRenderer::release(std::string& out) {
  if (scroll_.csr.empty() || (regionTop_ == 1 && regionBottom_ == kRows)) return;
  out += expandCap(scroll_.csr, 0, kRows - 1);
  regionTop_ = 1;
  regionBottom_ = kRows;
  row_ = col_ = 0;  // setting the region homes the cursor on most terminals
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

// CUU and CUD stop at the margins of the scroll region: a relative move
// across one is left to CUP.
bool ScreenRenderer::verticalMoveStays(int from, int to) const {
  if (scroll_.csr.empty()) return true;  // the region is always the whole screen
  if (regionTop_ == 0) return false;
  if (to > from) return from > regionBottom_ || to <= regionBottom_;
  return from < regionTop_ || to >= regionTop_;
}

void ScreenRenderer::moveTo(int row, int col, const VideoMemory& video, std::string& out) {
  if (row_ == row && col_ == col) return;
  Seq best;  // CUP, always possible
  best.add("\x1b[");
  if (row != 1 || col != 1) best.number(row);
  if (col != 1) {
    best.add(';');
    best.number(col);
  }
  best.add('H');

  // A rewrite of the unchanged cells before `col` on the same row, when
  // they are few and in the current colours.
  int fillFrom = 0;
  if (row_ == row && col_ > 0 && col > col_ && !rowUnknown_[row]) {
    const Cell* want = video.row(row);
    const Cell* have = shown_.row(row);
    int bytes = 0;
    for (int c = col_; c < col && bytes < best.size; ++c) {
      const Cell cell = want[c - 1];
      bytes = cell.attr == attr_ && cell == have[c - 1] ? bytes + kGlyphTable[cell.ch].size : best.size;
    }
    if (bytes < best.size) fillFrom = col_;
  }

  // Relative moves from where the cursor stands.
  if (fillFrom == 0 && row_ > 0 && (row == row_ || verticalMoveStays(row_, row))) {
    Seq rel;
    bool possible = true;
    if (col == 1 && col_ != 1) {
      rel.add('\r');  // also ends the wait to wrap after column 80
    } else if (col_ == 0) {
      possible = false;
    } else if (col > col_) {
      rel.csi(col - col_, 'C');
    } else if (col < col_) {
      const int back = col_ - col;
      if (back <= 3)
        for (int i = 0; i < back; ++i) rel.add('\b');
      else
        rel.csi(back, 'D');
    }
    if (row > row_) rel.csi(row - row_, 'B');
    if (row < row_) rel.csi(row_ - row, 'A');
    if (possible && rel.size < best.size) best = rel;
  }

  if (fillFrom > 0) {
    const Cell* want = video.row(row);
    for (int c = fillFrom; c < col; ++c) appendGlyph(out, want[c - 1].ch);
  } else {
    out.append(best.bytes, static_cast<std::size_t>(best.size));
    // A step of a few cells along the row (a backspace) is no jump.
    if (row != row_ || col_ == 0 || std::abs(col - col_) > 3) moved_ = true;
  }
  row_ = row;
  col_ = col;
}

// The scrolls the video memory made since the last frame, as the
// terminal's own scrolling where that costs less than drawing the rows.
void ScreenRenderer::scrollAsVideoDid(const VideoMemory& video, std::string& out) {
  const std::uint32_t count = video.scrollCount();
  if (!scrollsSeen_ || count - seenScrolls_ > VideoMemory::kScrollLog) return;
  for (std::uint32_t n = seenScrolls_; n < count;) {
    WindowScroll s = *video.scrollNumber(n++);
    // Scrolls of the same window one after the other are one of several lines.
    while (n < count) {
      const WindowScroll& next = *video.scrollNumber(n);
      if (next.top != s.top || next.bottom != s.bottom || next.fill != s.fill || (next.lines > 0) != (s.lines > 0))
        break;
      s.lines = static_cast<std::int8_t>(s.lines + next.lines);
      ++n;
    }
    scrollRegion(s, video, out);
  }
}

void ScreenRenderer::scrollRegion(const WindowScroll& s, const VideoMemory& video, std::string& out) {
  const int lines = s.lines;
  const int n = std::abs(lines);
  if (n == 0 || n >= s.bottom - s.top + 1) return;
  if (scroll_.csr.empty() && !(s.top == 1 && s.bottom == kRows)) return;
  const bool up = lines > 0;
  const std::string& one = up ? scroll_.ind : scroll_.ri;
  const std::string& many = up ? scroll_.indn : scroll_.rin;
  if (one.empty() && many.empty()) return;

  // Rows that come in are blank in the current background where the
  // terminal does that (bce) and the attribute shows no more than that.
  const TextStyle fillStyle = styleOf(s.fill, mode_);
  const bool blankKnown = scroll_.bce && !fillStyle.reverse && !fillStyle.underline;
  const Cell blank{' ', s.fill};

  // About the bytes of the window's rows after the terminal scrolled rows top to bottom.
  const auto costAfter = [&](int top, int bottom) {
    const bool regionSet = regionTop_ == top && regionBottom_ == bottom;
    int cost = (regionSet || scroll_.csr.empty() ? 0 : 16) + 8 + n;
    for (int r = s.top; r <= s.bottom; ++r) {
      const int from = up ? r + n : r - n;
      if (r < top || r > bottom)
        cost += rowCost(shown_.row(r), video.row(r), rowUnknown_[r]);
      else if (from >= top && from <= bottom)
        cost += rowCost(shown_.row(from), video.row(r), rowUnknown_[from]);
      else
        cost += blankKnown ? blankRowCost(blank, video.row(r)) : kCols + 8;
    }
    return cost;
  };
  int top = s.top, bottom = s.bottom;
  int after = costAfter(top, bottom);
  // The rows at the window's far end that already stand as they should
  // (the blank rows below a list's last line) can stay out of the scroll:
  // then the row that comes in is the new line, not a blank row, which
  // matters where the terminal cannot blank it in our colours.
  if (!scroll_.csr.empty()) {
    int t = top, b = bottom;
    const auto stands = [&](int r) { return !rowUnknown_[r] && sameRow(shown_.row(r), video.row(r)); };
    if (up)
      while (b - t > n && stands(b)) --b;
    else
      while (b - t > n && stands(t)) ++t;
    if (t != top || b != bottom) {
      const int trimmed = costAfter(t, b);
      if (trimmed < after) top = t, bottom = b, after = trimmed;
    }
  }
  // The cost without a scroll, as far as needed to compare.
  int now = 0;
  for (int r = s.top; r <= s.bottom && now <= after; ++r)
    now += rowCost(shown_.row(r), video.row(r), rowUnknown_[r]);
  if (after >= now) return;

  if (!(regionTop_ == top && regionBottom_ == bottom) && !scroll_.csr.empty()) {
    out += expandCap(scroll_.csr, top - 1, bottom - 1);
    regionTop_ = top;
    regionBottom_ = bottom;
    row_ = col_ = 0;  // setting the region homes the cursor on most terminals
  }
  if (blankKnown) setAttribute(s.fill, out);
  // Column 1: a line feed may come out as CR LF.
  moveTo(up ? bottom : top, 1, video, out);
  moved_ = true;
  if (many.empty() || (n == 1 && !one.empty()) || (!one.empty() && one.size() * n <= many.size() + 2)) {
    for (int i = 0; i < n; ++i) out += one;
  } else {
    out += expandCap(many, n);
  }

  // The terminal's rows moved as the video memory's did.
  Cell* first = shown_.row(top);
  const int moved = (bottom - top + 1 - n) * kCols;
  if (up) {
    std::memmove(first, first + n * kCols, sizeof(Cell) * moved);
    for (int r = top; r <= bottom - n; ++r) rowUnknown_[r] = rowUnknown_[r + n];
    for (int r = bottom - n + 1; r <= bottom; ++r) {
      std::fill_n(shown_.row(r), kCols, blank);
      rowUnknown_[r] = !blankKnown;
    }
  } else {
    std::memmove(first + n * kCols, first, sizeof(Cell) * moved);
    for (int r = bottom; r >= top + n; --r) rowUnknown_[r] = rowUnknown_[r - n];
    for (int r = top; r < top + n; ++r) {
      std::fill_n(shown_.row(r), kCols, blank);
      rowUnknown_[r] = !blankKnown;
    }
  }
}

void ScreenRenderer::drawRow(int row, const VideoMemory& video, std::string& out) {
  const Cell* want = video.row(row);
  Cell* have = shown_.row(row);
  const bool all = rowUnknown_[row];
  if (!all && sameRow(want, have)) return;
  for (int col = 1; col <= kCols; ++col) {
    const Cell cell = want[col - 1];
    if (!all && have[col - 1] == cell) continue;
    if (row_ != row || col_ != col) moveTo(row, col, video, out);
    if (attr_ != cell.attr) setAttribute(cell.attr, out);
    appendGlyph(out, cell.ch);
    have[col - 1] = cell;
    // After column 80 the terminal waits to wrap: the next cell needs a move.
    col_ = col < kCols ? col + 1 : 0;
  }
  rowUnknown_[row] = false;
}

void ScreenRenderer::placeCursor(const VideoMemory& video, std::string& out) {
  if (video.cursorVisible()) {
    const int shape = video.cursorShapeStart() >= 5 ? 0 : 1;
    if (cursorShape_ && shape != shape_) {
      out += shape == 0 ? "\x1b[3 q" : "\x1b[1 q";  // blinking underline or block, as on the PC
      shape_ = shape;
    }
    moveTo(video.cursorRow(), video.cursorCol(), video, out);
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

void ScreenRenderer::frame(const VideoMemory& video, std::string& out) {
  const std::size_t start = out.size();
  moved_ = false;
  if (!known_) {
    // A scroll region another program left is taken away with the screen.
    if (!scroll_.csr.empty()) {
      out += expandCap(scroll_.csr, 0, kRows - 1);
      regionTop_ = 1;
      regionBottom_ = kRows;
    }
    // Where the terminal clears in the current background (bce), it
    // clears in the colours of the most blanks, which then need no drawing.
    const int fill = scroll_.bce ? commonBlank(video, mode_) : -1;
    attr_ = -1;
    if (fill >= 0)
      setAttribute(static_cast<std::uint8_t>(fill), out);  // from an unknown state: with a reset
    else
      out += "\x1b[0m";
    out += "\x1b[H\x1b[2J";
    row_ = col_ = 1;
    known_ = true;
    moved_ = true;
    if (fill >= 0) {
      const Cell blank{' ', static_cast<std::uint8_t>(fill)};
      for (int row = 1; row <= kRows; ++row) std::fill_n(shown_.row(row), kCols, blank);
    }
    rowUnknown_.fill(fill < 0);
  } else {
    scrollAsVideoDid(video, out);
  }
  scrollsSeen_ = true;
  seenScrolls_ = video.scrollCount();

  for (int row = 1; row <= kRows; ++row) drawRow(row, video, out);

  // The cursor is hidden while it jumps about; a character written where it
  // stands moves it on as typing does.
  if (moved_ && visible_ != 0 && out.size() > start) {
    out.insert(start, "\x1b[?25l");
    visible_ = 0;
  }
  placeCursor(video, out);
}

}  // namespace finovar
