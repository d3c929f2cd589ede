#pragma once
// A model of the screen of the program that runs under a resident program:
// the terminal emulation of libvterm is fed everything the program writes
// (the same bytes that go on to the real terminal), so that the cells a
// pop-up covered can be put back exactly, with their colours, and the
// cursor and the colours of the program's next text with them.
#include <memory>
#include <string>
#include <string_view>

#include "platform/terminal/video.h"

namespace finovar {

class ScreenModel {
 public:
  // A window size is taken within 1 to kMaxSide rows and kMinCols to
  // kMaxSide columns (what a terminal can be), so that the model and the
  // program's terminal stay of a size that can be kept and drawn; the
  // emulation fails on a wide character in a single column.
  static constexpr int kMaxSide = 1000;
  static constexpr int kMinCols = 2;
  static int rowsWithin(int rows);
  static int colsWithin(int cols);

  // nullptr when the emulation cannot be had (no memory); the size is
  // taken within the bounds above. Plain text that
  // scrolls out of sight is not emulated (scrolled_text.h) unless
  // `everyByte` asks for it (for comparison).
  static std::unique_ptr<ScreenModel> create(int rows, int cols, bool everyByte = false);
  ~ScreenModel();
  ScreenModel(const ScreenModel&) = delete;
  ScreenModel& operator=(const ScreenModel&) = delete;

  // Control sequences pass the guard of sequence_guard.h.
  void feed(std::string_view bytes);
  // Sizes are taken within the bounds above.
  void resize(int rows, int cols);
  int rows() const;
  int cols() const;

  // What is read from the model (below) holds everything fed so far.

  // Bytes that paint the cells of `area` (rows and columns from 1, clipped
  // to the screen) as the model holds them, then put the cursor, its
  // visibility and the current colours back as the program left them.
  std::string repaint(Rect area) const;

  // The characters of a row segment as UTF-8, and the SGR sequence that
  // gives a cell its colours and attributes (for tests).
  std::string text(int row, int col, int len) const;
  std::string style(int row, int col) const;
  bool cursorVisible() const;

  // Bytes that put the terminal's modes the program switched (alternate
  // screen, hidden cursor, mouse, paste, keys, keypad) back to a terminal's
  // start, and the colours to the defaults (terminal_modes.h).
  std::string modesToPutBack() const;
  // Changes when modesToPutBack() does (as far as fed; nothing is settled).
  std::uint32_t switchedModes() const;

  struct Impl;

 private:
  explicit ScreenModel(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace finovar
