#pragma once
// Brings a terminal from what it shows to what the video memory holds, with
// standard ECMA-48 sequences: cursor position (CUP and the relative moves),
// colours (SGR), cursor on and off (DECTCEM) and, where the terminal has
// it, the cursor's shape (DECSCUSR). It keeps a copy of what the terminal
// shows and sends only the cells that differ; a window that the video
// memory scrolled is scrolled by the terminal itself (terminfo's scroll
// region and line feeds) where the terminal can and that is cheaper. Cell
// characters go out as the Unicode glyphs of code page 437, so no cell ever
// reaches the terminal as a control code.
#include <array>
#include <cstdint>
#include <string>

#include "platform/terminal/terminfo_caps.h"
#include "platform/terminal/video.h"

namespace finovar {

enum class ColourMode {
  Mono,     // no colours: reverse, bold, underline and blink
  Eight,    // 8 colours: a bright foreground is bold
  Sixteen,  // 16 colours: bright foregrounds as SGR 90-97
};

// The SGR state a DOS attribute is shown with.
struct TextStyle {
  int fg = 0, bg = 0;  // SGR colour numbers, 0 = the terminal's own
  bool bold = false, blink = false, reverse = false, underline = false;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};
TextStyle styleOf(std::uint8_t attr, ColourMode mode);

class ScreenRenderer {
 public:
  // `scroll`: the terminal's scrolling; without it a scrolled window is drawn anew.
  ScreenRenderer(ColourMode mode, bool cursorShape, ScrollCaps scroll = {});

  // What the terminal shows is unknown: the next frame clears it and draws every cell.
  void forget();
  // The terminal shows these cells (left by another program); the next
  // frame sends only the differences. Colours and cursor are set anew.
  void assume(const VideoMemory& shown);

  // Appends to `out` what brings the terminal to `video` (nothing when it shows it already).
  void frame(const VideoMemory& video, std::string& out);
  // Appends what gives the terminal its whole screen as scroll region
  // again, before it is handed to another program or back to the shell.
  void release(std::string& out);

  bool knowsScreen() const { return known_; }
  // What the terminal shows, cells and cursor (valid when knowsScreen()).
  const VideoMemory& shown() const { return shown_; }
  ColourMode mode() const { return mode_; }
  bool setsCursorShape() const { return cursorShape_; }

 private:
  void scrollAsVideoDid(const VideoMemory& video, std::string& out);
  void scrollRegion(const WindowScroll& s, const VideoMemory& video, std::string& out);
  void drawRow(int row, const VideoMemory& video, std::string& out);
  void placeCursor(const VideoMemory& video, std::string& out);
  void moveTo(int row, int col, const VideoMemory& video, std::string& out);
  bool verticalMoveStays(int from, int to) const;
  void setAttribute(std::uint8_t attr, std::string& out);

  ColourMode mode_;
  bool cursorShape_;
  ScrollCaps scroll_;
  VideoMemory shown_;
  bool known_ = false;
  std::array<bool, VideoMemory::kRows + 1> rowUnknown_{};  // rows whose cells the terminal may not show
  int attr_ = -1;          // attribute of the terminal's SGR state, -1 unknown
  int row_ = 0, col_ = 0;  // the terminal's cursor, 0 when unknown (col_ 0 also: waiting to wrap)
  int visible_ = -1;       // the terminal's cursor shown (1), hidden (0), unknown (-1)
  int shape_ = -1;         // underline (0), block (1), unknown (-1)
  int regionTop_ = 0, regionBottom_ = 0;  // the terminal's scroll region, 0 when unknown
  bool scrollsSeen_ = false;              // seenScrolls_ counts the video's scrolls the terminal has
  std::uint32_t seenScrolls_ = 0;
  bool moved_ = false;  // the cursor jumped while this frame was drawn
};

}  // namespace finovar
