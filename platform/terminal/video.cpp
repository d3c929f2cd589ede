#include "platform/terminal/video.h"

#include <algorithm>
#include <cstdlib>

namespace finovar {

VideoMemory::VideoMemory() { cells_.fill(Cell{}); }

void VideoMemory::writeAt(int row, int col, std::string_view text, int attr) {
  if (row < 1 || row > kRows) return;
  for (char ch : text) {
    if (col > kCols) break;
    if (col >= 1) {
      Cell& c = at(row, col);
      c.ch = static_cast<std::uint8_t>(ch);
      if (attr != 255) c.attr = static_cast<std::uint8_t>(attr);
    }
    ++col;
  }
}

void VideoMemory::paint(Rect r, std::uint8_t attr) {
  for (int row = std::max(r.top, 1); row <= std::min(r.bottom, kRows); ++row)
    for (int col = std::max(r.left, 1); col <= std::min(r.right, kCols); ++col) at(row, col).attr = attr;
}

void VideoMemory::locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
}

void VideoMemory::setColour(int fg, int bg) {
  // Foreground 16 to 31 is the blinking form of 0 to 15, as on the PC.
  const int blink = (fg & 16) ? 0x80 : 0;
  attr_ = static_cast<std::uint8_t>(blink | ((bg & 7) << 4) | (fg & 15));
}

void VideoMemory::print(std::string_view text) {
  for (char ch : text) {
    if (col_ > kCols) newline();
    Cell& c = at(row_, col_);
    c.ch = static_cast<std::uint8_t>(ch);
    c.attr = attr_;
    ++col_;
  }
}

void VideoMemory::newline() {
  col_ = 1;
  if (row_ == winBottom_) {
    scroll(1);
  } else if (row_ < kRows) {
    ++row_;
  }
}

void VideoMemory::setScrollWindow(int top, int bottom) {
  top = std::clamp(top, 1, kRows);
  bottom = std::clamp(bottom, 1, kRows);
  if (top > bottom) std::swap(top, bottom);
  winTop_ = top;
  winBottom_ = bottom;
  row_ = top;
  col_ = 1;
}

void VideoMemory::scroll(int lines) {
  if (lines == 0) return;
  const int rows = winBottom_ - winTop_ + 1;
  const int n = std::min(std::abs(lines), rows);
  Cell* top = cells_.data() + (winTop_ - 1) * kCols;
  Cell* end = cells_.data() + winBottom_ * kCols;
  const int moved = (rows - n) * kCols;
  const Cell blank{' ', attr_};
  if (lines > 0) {
    std::copy_n(top + n * kCols, moved, top);
    std::fill(top + moved, end, blank);
  } else {
    std::copy_backward(top, top + moved, end);
    std::fill(top, top + n * kCols, blank);
  }
  scrolls_[scrollCount_ % kScrollLog] = {static_cast<std::int8_t>(winTop_), static_cast<std::int8_t>(winBottom_),
                                         static_cast<std::int8_t>(lines > 0 ? n : -n), attr_};
  ++scrollCount_;
}

void VideoMemory::clearWindow() {
  for (int row = winTop_; row <= winBottom_; ++row) std::fill_n(&at(row, 1), kCols, Cell{' ', attr_});
  row_ = winTop_;
  col_ = 1;
}

void VideoMemory::clear() {
  cells_.fill(Cell{' ', attr_});
  row_ = 1;
  col_ = 1;
}

std::vector<Cell> VideoMemory::save(Rect r) const {
  std::vector<Cell> out;
  out.reserve(static_cast<std::size_t>(std::max(0, r.rows() * r.cols())));
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) out.push_back(cell(row, col));
  return out;
}

void VideoMemory::restore(Rect r, const std::vector<Cell>& saved) {
  std::size_t i = 0;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) {
      if (i >= saved.size()) return;
      setCell(row, col, saved[i++]);
    }
}

std::string VideoMemory::text(int row, int col, int len) const {
  std::string out;
  for (int i = 0; i < len; ++i) out += static_cast<char>(cell(row, col + i).ch);
  return out;
}

}  // namespace finovar
