#pragma once
// A small model of a terminal for tests: it interprets the sequences the
// renderer may send (CUP, CUU, CUD, CUF, CUB, CR, BS, ED 2, SGR, DECTCEM,
// DECSCUSR, and for scrolling DECSTBM, LF, RI, SU, SD) and UTF-8 text, and
// notes everything else as an error: another control character, an unknown
// sequence, a write that would wrap, a move from the wait to wrap after
// column 80 that terminals treat differently. Rows that scroll in are blank
// in the current background (a terminal with bce) or in the terminal's own
// colours (one without); a terminal may lack the scroll region.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/cp437.h"
#include "platform/terminal/screen_renderer.h"

namespace finovar::test {

class VtModel {
 public:
  struct Cell {
    char32_t ch = U' ';
    TextStyle style;
  };
  static constexpr int kRows = 25, kCols = 80;

  struct Options {
    bool bce = true;           // rows that come in take the current background
    bool scrollRegion = true;  // DECSTBM is understood
  };
  VtModel() : VtModel(Options{}) {}
  explicit VtModel(Options options) : options_(options), cells_(kRows * kCols) {}

  void feed(std::string_view bytes) {
    pending_ += bytes;
    std::string_view in = pending_;
    while (!in.empty()) {
      if (in[0] == '\r' || in[0] == '\n' || in[0] == '\b') {
        control(in[0]);
        in.remove_prefix(1);
        continue;
      }
      if (in[0] == '\x1b') {
        std::size_t used = sequence(in);
        if (used == 0) break;  // incomplete
        in.remove_prefix(used);
        continue;
      }
      Utf8Step step = decodeUtf8(in);
      if (step.used == 0) break;
      in.remove_prefix(step.used);
      if (!step.ch) {
        errors.push_back("invalid UTF-8");
        continue;
      }
      put(*step.ch);
    }
    pending_ = std::string(in);
  }

  const Cell& at(int row, int col) const { return cells_[(row - 1) * kCols + (col - 1)]; }
  int row = 1, col = 1;
  bool cursorVisible = true;
  int cursorStyle = -1;  // last DECSCUSR parameter, -1 none
  int clears = 0;
  int scrolls = 0;  // lines scrolled, up or down
  int top = 1, bottom = kRows;  // the scroll region
  std::vector<std::string> errors;

 private:
  Cell erased() const {
    if (!options_.bce) return Cell{};
    TextStyle s = style_;
    s.reverse = s.underline = false;
    return Cell{U' ', s};
  }

  // Moves the rows from..to up by one (down when `up` is false).
  void scrollRows(bool up) {
    ++scrolls;
    const auto first = cells_.begin() + (top - 1) * kCols, last = cells_.begin() + bottom * kCols;
    if (up) {
      std::copy(first + kCols, last, first);
      std::fill(last - kCols, last, erased());
    } else {
      std::copy_backward(first, last - kCols, last);
      std::fill(first, first + kCols, erased());
    }
  }

  void control(char c) {
    if (c == '\r') {
      col = 1;
    } else if (c == '\b') {
      if (col > kCols) errors.push_back("BS while waiting to wrap");
      if (col > 1) --col;
    } else if (row == bottom) {
      if (col > kCols) errors.push_back("LF while waiting to wrap");
      scrollRows(true);
    } else if (row < kRows) {
      if (col > kCols) errors.push_back("LF while waiting to wrap");
      ++row;
    }
  }

  void put(char32_t ch) {
    if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) {
      errors.push_back("control character " + std::to_string(static_cast<unsigned>(ch)) + " in text");
      return;
    }
    if (col > kCols) {
      errors.push_back("text wraps at row " + std::to_string(row));
      return;
    }
    cells_[(row - 1) * kCols + (col - 1)] = Cell{ch, style_};
    ++col;
  }

  // Interprets one escape sequence at the front; its length, 0 when incomplete.
  std::size_t sequence(std::string_view in) {
    if (in.size() < 2) return 0;
    if (in[1] == 'M') {  // RI
      if (row == top)
        scrollRows(false);
      else if (row > 1)
        --row;
      return 2;
    }
    if (in[1] != '[') {
      errors.push_back("unknown escape " + std::string(in.substr(1, 1)));
      return 2;
    }
    std::size_t i = 2;
    while (i < in.size() && ((in[i] >= '0' && in[i] <= '9') || in[i] == ';' || in[i] == '?' || in[i] == ' '))
      ++i;
    if (i == in.size()) return 0;
    std::string params(in.substr(2, i - 2));
    char final = in[i];
    apply(params, final);
    return i + 1;
  }

  static std::vector<int> numbers(const std::string& p) {
    std::vector<int> out;
    std::size_t pos = 0;
    while (pos <= p.size()) {
      std::size_t end = p.find(';', pos);
      if (end == std::string::npos) end = p.size();
      std::string one = p.substr(pos, end - pos);
      out.push_back(one.empty() ? -1 : std::stoi(one));
      pos = end + 1;
    }
    return out;
  }

  void apply(const std::string& params, char final) {
    if (!params.empty() && params[0] == '?') {
      if (params == "?25" && (final == 'h' || final == 'l'))
        cursorVisible = final == 'h';
      else
        errors.push_back("unknown private mode " + params + final);
      return;
    }
    if (!params.empty() && params.back() == ' ') {
      if (final == 'q')
        cursorStyle = params.size() == 1 ? 0 : std::stoi(params);
      else
        errors.push_back("unknown sequence " + params + final);
      return;
    }
    std::vector<int> n = numbers(params);
    switch (final) {
      case 'H':
        row = n.size() > 0 && n[0] > 0 ? n[0] : 1;
        col = n.size() > 1 && n[1] > 0 ? n[1] : 1;
        break;
      case 'C':
        if (col > kCols) errors.push_back("CUF while waiting to wrap");
        col += n[0] > 0 ? n[0] : 1;
        if (col > kCols) errors.push_back("CUF beyond the row");
        break;
      case 'D':
        if (col > kCols) errors.push_back("CUB while waiting to wrap");
        col = std::max(1, col - (n[0] > 0 ? n[0] : 1));
        break;
      case 'A':
      case 'B': {
        if (col > kCols) errors.push_back("vertical move while waiting to wrap");
        const int by = n[0] > 0 ? n[0] : 1;
        if (final == 'A')
          row = std::max(row >= top ? top : 1, row - by);
        else
          row = std::min(row <= bottom ? bottom : kRows, row + by);
        break;
      }
      case 'r':
        if (!options_.scrollRegion) {
          errors.push_back("scroll region on a terminal without one");
          break;
        }
        top = n.size() > 0 && n[0] > 0 ? n[0] : 1;
        bottom = n.size() > 1 && n[1] > 0 ? n[1] : kRows;
        if (top >= bottom) errors.push_back("empty scroll region");
        row = col = 1;
        break;
      case 'S':
      case 'T':
        for (int i = 0; i < (n[0] > 0 ? n[0] : 1); ++i) scrollRows(final == 'S');
        break;
      case 'J':
        if (n[0] != 2) errors.push_back("partial erase");
        for (Cell& c : cells_) c = erased();
        ++clears;
        break;
      case 'm':
        for (int v : n) sgr(v < 0 ? 0 : v);
        break;
      default:
        errors.push_back(std::string("unknown sequence ") + params + final);
    }
  }

  void sgr(int v) {
    switch (v) {
      case 0: style_ = TextStyle{}; return;
      case 1: style_.bold = true; return;
      case 4: style_.underline = true; return;
      case 5: style_.blink = true; return;
      case 7: style_.reverse = true; return;
      case 22: style_.bold = false; return;
      case 24: style_.underline = false; return;
      case 25: style_.blink = false; return;
      case 27: style_.reverse = false; return;
      case 39: style_.fg = 0; return;
      case 49: style_.bg = 0; return;
    }
    if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97))
      style_.fg = v;
    else if (v >= 40 && v <= 47)
      style_.bg = v;
    else
      errors.push_back("unknown SGR " + std::to_string(v));
  }

  Options options_;
  std::vector<Cell> cells_;
  TextStyle style_;
  std::string pending_;
};

}  // namespace finovar::test
