#pragma once
// The PC's text screen memory: 80 x 25 cells of a CP437 character and a DOS
// attribute byte (background * 16 + foreground, bit 7 blink), the cursor, the
// current colours and the scrolling window. Rows and columns count from 1.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace finovar {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 7;
  friend bool operator==(const Cell&, const Cell&) = default;
};
static_assert(sizeof(Cell) == 2, "rows are compared and copied as bytes");

// One scroll of the scrolling window: rows top to bottom moved up (lines > 0)
// or down (lines < 0), the rows that came in blank in the attribute `fill`.
struct WindowScroll {
  std::int8_t top = 1, bottom = 25, lines = 0;
  std::uint8_t fill = 7;
};

struct Rect {
  int top = 1, left = 1, bottom = 25, right = 80;
  int rows() const { return bottom - top + 1; }
  int cols() const { return right - left + 1; }
};

constexpr std::uint8_t makeAttr(int fg, int bg) {
  return static_cast<std::uint8_t>(((bg & 15) << 4) | (fg & 15));
}

class VideoMemory {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  using Cells = std::array<Cell, kRows * kCols>;

  VideoMemory();

  // Cell access; positions outside the screen read as a blank and are not written.
  Cell cell(int row, int col) const { return inside(row, col) ? cells_[(row - 1) * kCols + (col - 1)] : Cell{}; }
  void setCell(int row, int col, Cell c) {
    if (inside(row, col)) at(row, col) = c;
  }
  const Cells& cells() const { return cells_; }
  // The 80 cells of a row (1 to 25), unchecked.
  const Cell* row(int r) const { return &cells_[static_cast<std::size_t>((r - 1) * kCols)]; }
  Cell* row(int r) { return &cells_[static_cast<std::size_t>((r - 1) * kCols)]; }

  // Writes text from (row, col) in the attribute, clipped at column 80; the
  // cursor does not move and nothing scrolls. Attribute 255 keeps the
  // attributes already on the screen and writes characters only.
  void writeAt(int row, int col, std::string_view text, int attr);
  // Sets the attribute of every cell of the rectangle, characters unchanged.
  void paint(Rect r, std::uint8_t attr);

  // The cursor and the current colours, as LOCATE and COLOR set them.
  void locate(int row, int col);
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_ > kCols ? kCols : col_; }
  void setColour(int fg, int bg);
  void setAttribute(std::uint8_t attr) { attr_ = attr; }
  std::uint8_t attribute() const { return attr_; }
  int foreground() const { return attr_ & 15; }
  int background() const { return (attr_ >> 4) & 7; }
  void showCursor(bool visible) { cursorVisible_ = visible; }
  bool cursorVisible() const { return cursorVisible_; }
  // Scan lines of the cursor block; 6 to 7 is the underline.
  void setCursorShape(int start, int end) { cursorStart_ = start, cursorEnd_ = end; }
  int cursorShapeStart() const { return cursorStart_; }
  int cursorShapeEnd() const { return cursorEnd_; }

  // Teletype output at the cursor in the current colours. The cursor moves on;
  // a character written in column 80 leaves the cursor there and the next
  // character starts the next line (so row 25, column 80 never scrolls).
  void print(std::string_view text);
  // Ends the line: the cursor goes to column 1 of the next row; on the last
  // row of the scrolling window the window scrolls up by one row instead.
  void newline();
  // The rows that teletype output scrolls; rows outside it stay put.
  void setScrollWindow(int top, int bottom);
  void resetScrollWindow() { setScrollWindow(1, kRows); }
  int windowTop() const { return winTop_; }
  int windowBottom() const { return winBottom_; }
  // Moves the rows of the scrolling window up by `lines` (down when
  // negative), as the BIOS scrolls a window; the rows that come in are blank
  // in the current colours. The cursor stays.
  void scroll(int lines);
  // Clears the scrolling window in the current colours; cursor to its first row.
  void clearWindow();
  // Clears the whole screen in the current colours; cursor to (1, 1).
  void clear();

  std::vector<Cell> save(Rect r) const;
  void restore(Rect r, const std::vector<Cell>& saved);
  Cells saveAll() const { return cells_; }
  void restoreAll(const Cells& saved) { cells_ = saved; }

  // The text of a row segment (characters only), for tests and tools.
  std::string text(int row, int col = 1, int len = kCols) const;

  // The window scrolls so far, counted from the start, and the last of them
  // (kScrollLog at most): a renderer that knows which of them the terminal
  // has seen turns the others into the terminal's own scrolling.
  static constexpr int kScrollLog = 8;
  std::uint32_t scrollCount() const { return scrollCount_; }
  // Scroll number n (0 = the first ever), when it is still in the log.
  const WindowScroll* scrollNumber(std::uint32_t n) const {
    if (n >= scrollCount_ || scrollCount_ - n > kScrollLog) return nullptr;
    return &scrolls_[n % kScrollLog];
  }

 private:
  static bool inside(int row, int col) { return row >= 1 && row <= kRows && col >= 1 && col <= kCols; }
  Cell& at(int row, int col) { return cells_[(row - 1) * kCols + (col - 1)]; }

  Cells cells_;
  int row_ = 1, col_ = 1;
  std::uint8_t attr_ = 7;
  bool cursorVisible_ = false;
  int cursorStart_ = 6, cursorEnd_ = 7;
  int winTop_ = 1, winBottom_ = kRows;
  std::array<WindowScroll, kScrollLog> scrolls_{};
  std::uint32_t scrollCount_ = 0;
};

}  // namespace finovar
