#include "platform/terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/terminal/cp437.h"
#include "tests/platform/vt_model.h"

namespace finovar {
namespace {

using test::VtModel;

// Every cell of the model shows the glyph and the style of the video memory.
::testing::AssertionResult showsVideo(const VtModel& vt, const VideoMemory& video, ColourMode mode) {
  if (!vt.errors.empty()) return ::testing::AssertionFailure() << "terminal error: " << vt.errors.front();
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const Cell want = video.cell(row, col);
      const VtModel::Cell& got = vt.at(row, col);
      if (got.ch != cp437ToUnicode(want.ch) || !(got.style == styleOf(want.attr, mode)))
        return ::testing::AssertionFailure()
               << "cell " << row << "," << col << " code " << int(want.ch) << " attr " << int(want.attr)
               << " shows U+" << std::hex << unsigned(got.ch) << " fg " << std::dec << got.style.fg;
    }
  }
  return ::testing::AssertionSuccess();
}

std::string frame(ScreenRenderer& r, const VideoMemory& v) {
  std::string out;
  r.frame(v, out);
  return out;
}

TEST(ScreenRenderer, FirstFrameClearsAndDrawsEveryCellThenNothingUntilAChange) {
  ScreenRenderer r(ColourMode::Sixteen, true);
  VideoMemory v;
  v.writeAt(1, 1, "Titel", makeAttr(0, 7));
  v.writeAt(25, 76, "Ende", makeAttr(15, 1));
  VtModel vt;
  std::string out = frame(r, v);
  EXPECT_EQ(out.rfind("\x1b[?25l\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  vt.feed(out);
  EXPECT_TRUE(showsVideo(vt, v, ColourMode::Sixteen));
  EXPECT_EQ(frame(r, v), "");
}

TEST(ScreenRenderer, SendsOnlyTheChangedCells) {
  ScreenRenderer r(ColourMode::Sixteen, true);
  VideoMemory v;
  frame(r, v);

  v.writeAt(5, 10, "XY", 7);
  v.writeAt(20, 70, "Z", 7);
  EXPECT_EQ(frame(r, v), "\x1b[5;10HXY\x1b[20;70HZ");

  // A short run of unchanged cells is cheaper to rewrite than to skip; a long one is skipped.
  v.writeAt(6, 1, "A B", 7);
  v.writeAt(6, 20, "C", 7);
  EXPECT_EQ(frame(r, v), "\x1b[6HA B\x1b[16CC");

  // A change of colour alone is a change.
  v.paint({7, 1, 7, 2}, makeAttr(0, 7));
  EXPECT_EQ(frame(r, v), "\x1b[7H\x1b[30;47m  ");
}

TEST(ScreenRenderer, NoCellReachesTheTerminalAsAControlCode) {
  for (ColourMode mode : {ColourMode::Mono, ColourMode::Eight, ColourMode::Sixteen}) {
    ScreenRenderer r(mode, false);
    VideoMemory v;
    for (int code = 0; code < 256; ++code) {
      v.setCell(code / 32 + 1, code % 32 + 1, Cell{static_cast<std::uint8_t>(code), 7});
      v.setCell(code / 16 + 10, code % 16 + 40,
                Cell{static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(code)});
    }
    std::string out = frame(r, v);
    VtModel vt;
    vt.feed(out);
    EXPECT_TRUE(showsVideo(vt, v, mode));
    // Besides ESC, which only ever starts our own sequences, and CR and BS,
    // which move the cursor, no C0 or C1 control byte.
    for (std::size_t i = 0; i < out.size(); ++i) {
      const auto b = static_cast<unsigned char>(out[i]);
      EXPECT_TRUE(b >= 0x20 || b == 0x1b || b == '\r' || b == '\b') << "byte " << int(b) << " at " << i;
      EXPECT_NE(b, 0x7f);
    }
  }
}

TEST(ScreenRenderer, DosColoursOnTheTerminal) {
  struct Case {
    std::uint8_t attr;
    ColourMode mode;
    TextStyle style;
  };
  const Case cases[] = {
      {0x07, ColourMode::Sixteen, {37, 40}},
      {0x70, ColourMode::Sixteen, {30, 47}},
      {0x1F, ColourMode::Sixteen, {97, 44}},
      {0x4E, ColourMode::Sixteen, {93, 41}},  // yellow on red
      {0x06, ColourMode::Sixteen, {33, 40}},  // brown
      {0x3D, ColourMode::Sixteen, {95, 46}},  // light magenta on cyan
      {0x5A, ColourMode::Sixteen, {92, 45}},
      {0x8C, ColourMode::Sixteen, {91, 40, false, true}},  // blinking light red
      {0x1E, ColourMode::Eight, {33, 44, true}},           // bright foreground is bold
      {0x24, ColourMode::Eight, {31, 42}},
      {0x07, ColourMode::Mono, {}},
      {0x70, ColourMode::Mono, {0, 0, false, false, true}},
      {0x0F, ColourMode::Mono, {0, 0, true}},
      {0x01, ColourMode::Mono, {0, 0, false, false, false, true}},
      {0x87, ColourMode::Mono, {0, 0, false, true}},
  };
  for (const Case& c : cases) {
    ScreenRenderer r(c.mode, false);
    VideoMemory v;
    v.setCell(3, 3, Cell{'x', c.attr});
    VtModel vt;
    vt.feed(frame(r, v));
    EXPECT_EQ(vt.at(3, 3).style, c.style) << "attr " << int(c.attr);
  }
}

TEST(ScreenRenderer, RandomFramesAlwaysLeaveTheTerminalShowingTheVideo) {
  std::mt19937 rng(4711);
  for (ColourMode mode : {ColourMode::Mono, ColourMode::Eight, ColourMode::Sixteen}) {
    ScreenRenderer r(mode, true);
    VideoMemory v;
    VtModel vt;
    for (int round = 0; round < 200; ++round) {
      const int changes = rng() % 40;
      for (int i = 0; i < changes; ++i) {
        v.setCell(rng() % 25 + 1, rng() % 80 + 1,
                  Cell{static_cast<std::uint8_t>(rng()),
                       static_cast<std::uint8_t>(rng() % 4 ? rng() % 8 + 0x70 : rng())});
      }
      if (rng() % 5 == 0)
        v.paint({int(rng() % 25) + 1, 1, 25, int(rng() % 80) + 1}, static_cast<std::uint8_t>(rng()));
      v.locate(rng() % 25 + 1, rng() % 80 + 1);
      v.showCursor(rng() % 2);
      vt.feed(frame(r, v));
      ASSERT_TRUE(showsVideo(vt, v, mode)) << "round " << round;
      ASSERT_EQ(vt.cursorVisible, v.cursorVisible());
      if (v.cursorVisible()) {
        ASSERT_EQ(vt.row, v.cursorRow());
        ASSERT_EQ(vt.col, v.cursorCol());
      }
    }
    EXPECT_EQ(vt.clears, 1);
  }
}

TEST(ScreenRenderer, TakesOverAScreenAnotherProgramLeft) {
  VideoMemory left;
  left.writeAt(3, 5, "vom ersten Programm", makeAttr(14, 1));
  left.writeAt(25, 80, "#", makeAttr(15, 4));
  ScreenRenderer first(ColourMode::Sixteen, true);
  VtModel vt;
  vt.feed(frame(first, left));

  ScreenRenderer second(ColourMode::Sixteen, true);
  second.assume(left);
  VideoMemory next = left;
  next.writeAt(10, 1, "neu", 7);
  std::string out = frame(second, next);
  // No clear: the cells stay, only the new ones are sent (with colours set anew).
  EXPECT_EQ(out.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(out, "\x1b[?25l\x1b[10H\x1b[0;37;40mneu");
  vt.feed(out);
  EXPECT_TRUE(showsVideo(vt, next, ColourMode::Sixteen));
}

TEST(ScreenRenderer, CursorPositionVisibilityAndShape) {
  ScreenRenderer r(ColourMode::Sixteen, true);
  VideoMemory v;
  VtModel vt;
  v.locate(22, 14);
  v.showCursor(true);
  vt.feed(frame(r, v));
  EXPECT_TRUE(vt.errors.empty());
  EXPECT_EQ(vt.row, 22);
  EXPECT_EQ(vt.col, 14);
  EXPECT_TRUE(vt.cursorVisible);
  EXPECT_EQ(vt.cursorStyle, 3);  // blinking underline

  // Moving the cursor alone sends a CUP and nothing else.
  v.locate(5, 80);
  EXPECT_EQ(frame(r, v), "\x1b[5;80H");
  // Changing cells hides the cursor while they are drawn.
  v.writeAt(1, 1, "a", 7);
  EXPECT_EQ(frame(r, v), "\x1b[?25l\x1b[Ha\x1b[5;80H\x1b[?25h");
  v.setCursorShape(0, 7);
  vt.feed(frame(r, v));
  EXPECT_EQ(vt.cursorStyle, 1);  // block
  v.showCursor(false);
  EXPECT_EQ(frame(r, v), "\x1b[?25l");

  // A terminal without a settable shape gets no DECSCUSR.
  ScreenRenderer plain(ColourMode::Eight, false);
  VtModel vt2;
  vt2.feed(frame(plain, v));
  v.showCursor(true);
  vt2.feed(frame(plain, v));
  EXPECT_EQ(vt2.cursorStyle, -1);
  EXPECT_TRUE(vt2.cursorVisible);
}

TEST(ScreenRenderer, Row25Column80NeverWrapsOrScrolls) {
  ScreenRenderer r(ColourMode::Sixteen, false);
  VideoMemory v;
  VtModel vt;
  vt.feed(frame(r, v));
  for (int row = 24; row <= 25; ++row) v.writeAt(row, 1, std::string(80, 'x'), 7);
  vt.feed(frame(r, v));
  v.writeAt(25, 80, "y", 7);
  v.writeAt(25, 1, "z", 7);
  vt.feed(frame(r, v));
  EXPECT_TRUE(showsVideo(vt, v, ColourMode::Sixteen));
}


// ---- Scrolling and typing: every change the renderer sends in place of a
// full redraw leaves the terminal showing the same as a full redraw.

struct TerminalKind {
  const char* name;
  ScrollCaps caps;
  VtModel::Options model;
};

const ScrollCaps kXterm{"\x1b[%i%p1%d;%p2%dr", "\n", "\x1b[%p1%dS", "\x1bM", "\x1b[%p1%dT", true};

const TerminalKind kKinds[] = {
    {"scroll region and bce", kXterm, {true, true}},
    {"scroll region, no bce", {kXterm.csr, kXterm.ind, kXterm.indn, kXterm.ri, kXterm.rin, false}, {false, true}},
    {"only line feeds", {"", "\n", "", "", "", true}, {true, false}},
    {"no scrolling at all", {}, {true, false}},
};

// The cells (glyph and look) of two terminals differ nowhere; the first difference otherwise.
::testing::AssertionResult sameCells(const VtModel& got, const VtModel& full) {
  if (!got.errors.empty()) return ::testing::AssertionFailure() << "terminal error: " << got.errors.front();
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      if (got.at(row, col).ch != full.at(row, col).ch || !(got.at(row, col).style == full.at(row, col).style))
        return ::testing::AssertionFailure() << "cell " << row << "," << col << " U+" << std::hex
                                             << unsigned(got.at(row, col).ch) << " against U+"
                                             << unsigned(full.at(row, col).ch);
  return ::testing::AssertionSuccess();
}

// A screen like the lists': a title row, a frame row, numbered lines.
VideoMemory listScreen() {
  VideoMemory v;
  v.writeAt(1, 1, std::string(80, ' '), makeAttr(0, 7));
  v.writeAt(1, 2, "Nummer  Name", makeAttr(0, 7));
  v.writeAt(2, 1, std::string(80, '\xCD'), 7);
  v.writeAt(25, 1, "NACHRICHT:", makeAttr(0, 7));
  v.setColour(15, 0);
  return v;
}

void listLine(VideoMemory& v, int n, int row) {
  v.writeAt(row, 2, std::to_string(n), v.attribute());
  v.writeAt(row, 10, "Empf\x84nger " + std::to_string(n * 7) + "  Bonn", v.attribute());
}

struct Step {
  const char* name;
  std::function<void(VideoMemory&, int)> change;  // the frame's change; the int counts the frames
  int frames;
  int scrollsOnXterm;  // lines the terminal scrolls itself, with a scroll region and bce
};

const Step kSteps[] = {
    {"list of payees (window 3-24, line at 20)",
     [](VideoMemory& v, int i) {
       v.setScrollWindow(3, 24);
       listLine(v, i, 20);
       v.locate(24, 1);
       v.newline();
     },
     30, 30},
    {"list of transfers (window 3-20, line at 18)",
     [](VideoMemory& v, int i) {
       v.setScrollWindow(3, 20);
       listLine(v, i, 18);
       v.locate(20, 1);
       v.newline();
     },
     20, 20},
    {"a line and counters above and below the window",
     [](VideoMemory& v, int i) {
       v.setScrollWindow(3, 24);
       v.writeAt(1, 70, std::to_string(i), makeAttr(0, 7));
       listLine(v, i, 24);
       v.locate(24, 1);
       v.newline();
       v.writeAt(25, 27, std::to_string(i * 3), makeAttr(0, 7));  // just below where the line ends
     },
     12, 12},
    {"three lines between two frames",
     [](VideoMemory& v, int i) {
       v.setScrollWindow(3, 24);
       for (int k = 0; k < 3; ++k) {
         listLine(v, 3 * i + k, 24);
         v.locate(24, 1);
         v.newline();
       }
     },
     8, 24},
    {"the whole screen scrolls",
     [](VideoMemory& v, int i) {
       v.resetScrollWindow();
       listLine(v, i, 25);
       v.locate(25, 1);
       v.newline();
     },
     12, 12},
    {"a window scrolls down",
     [](VideoMemory& v, int i) {
       v.setScrollWindow(5, 22);
       v.scroll(i % 3 == 0 ? -2 : -1);
       listLine(v, i, 5);
     },
     9, 12},
    {"two windows in one frame",
     [](VideoMemory& v, int i) {
       v.setScrollWindow(3, 15);
       listLine(v, i, 15);
       v.newline();
       v.setScrollWindow(17, 24);
       listLine(v, 100 + i, 24);
       v.locate(24, 1);
       v.newline();
     },
     10, 10},
    {"a scroll undone before the frame",
     [](VideoMemory& v, int i) {
       v.setScrollWindow(3, 24);
       listLine(v, i, 10);
       const VideoMemory::Cells before = v.saveAll();
       v.locate(24, 1);
       v.newline();
       v.restoreAll(before);
     },
     5, 0},
    {"more scrolls between two frames than are kept",
     [](VideoMemory& v, int i) {
       v.setScrollWindow(3, 24);
       for (int k = 0; k < VideoMemory::kScrollLog + 1; ++k) {
         listLine(v, i * 10 + k, 24);
         v.locate(24, 1);
         v.newline();
       }
     },
     3, 0},
    {"a window in reverse colours",
     [](VideoMemory& v, int i) {
       v.setScrollWindow(4, 12);
       v.setColour(0, 7);
       listLine(v, i, 12);
       v.locate(12, 1);
       v.newline();
       v.setColour(15, 0);
     },
     10, 10},
    {"typing into a field",
     [](VideoMemory& v, int i) {
       if (i == 1) {
         v.paint({10, 20, 10, 49}, makeAttr(15, 1));
         v.locate(10, 20);
         v.showCursor(true);
       }
       v.setCell(10, 19 + i, Cell{static_cast<std::uint8_t>('a' + i), makeAttr(15, 1)});
       v.locate(10, 20 + i);
     },
     30, 0},
    {"backspace and typing in column 80",
     [](VideoMemory& v, int i) {
       v.showCursor(true);
       if (i % 2) {
         v.setCell(12, 80, Cell{'x', 7});
         v.locate(12, 80);
       } else {
         v.setCell(12, 80, Cell{' ', 7});
         v.setCell(12, 79, Cell{' ', 7});
         v.locate(12, 79);
       }
     },
     6, 0},
};

TEST(ScreenRendererScrolls, EveryScrollAndTypedCharacterShowsWhatAFullRedrawShows) {
  for (const TerminalKind& kind : kKinds) {
    for (ColourMode mode : {ColourMode::Sixteen, ColourMode::Mono}) {
      for (const Step& step : kSteps) {
        SCOPED_TRACE(std::string(kind.name) + (mode == ColourMode::Mono ? ", mono: " : ", colour: ") + step.name);
        ScreenRenderer r(mode, true, kind.caps);
        VideoMemory v = listScreen();
        for (int row = 3; row <= 24; ++row) listLine(v, 1000 + row, row);
        VtModel vt(kind.model);
        vt.feed(frame(r, v));
        for (int i = 1; i <= step.frames; ++i) {
          step.change(v, i);
          vt.feed(frame(r, v));
          ScreenRenderer fresh(mode, true, kind.caps);
          VtModel full(kind.model);
          full.feed(frame(fresh, v));
          ASSERT_TRUE(sameCells(vt, full)) << "frame " << i;
          ASSERT_TRUE(showsVideo(vt, v, mode)) << "frame " << i;
          ASSERT_EQ(vt.cursorVisible, v.cursorVisible());
          if (v.cursorVisible()) {
            ASSERT_EQ(std::pair(vt.row, vt.col), std::pair(v.cursorRow(), v.cursorCol()));
          }
        }
        EXPECT_EQ(vt.clears, 1) << "a scroll is never a full redraw";
        if (kind.caps.bce && !kind.caps.csr.empty() && mode == ColourMode::Sixteen) {
          EXPECT_EQ(vt.scrolls, step.scrollsOnXterm);
        }
        if (kind.caps.ind.empty()) {
          EXPECT_EQ(vt.scrolls, 0);
        }
        // The region is given back whole before another program takes the terminal.
        std::string out;
        r.release(out);
        vt.feed(out);
        EXPECT_EQ(std::pair(vt.top, vt.bottom), std::pair(1, 25));
      }
    }
  }
}

TEST(ScreenRendererScrolls, ATypedCharacterCostsTheCharacterAndAColourChangeOnlyWhereItDiffers) {
  ScreenRenderer r(ColourMode::Sixteen, true, kXterm);
  VideoMemory v = listScreen();
  v.paint({10, 20, 10, 49}, makeAttr(15, 1));
  v.writeAt(10, 5, "Name:", 7);
  v.locate(10, 20);
  v.showCursor(true);
  VtModel vt;
  vt.feed(frame(r, v));
  // The cursor stands at the field: the first character sets the field's colour, the others cost themselves.
  v.setCell(10, 20, Cell{'H', makeAttr(15, 1)});
  v.locate(10, 21);
  EXPECT_EQ(frame(r, v), "\x1b[97;44mH");
  for (char c : std::string("uber")) {
    v.setCell(10, v.cursorCol(), Cell{static_cast<std::uint8_t>(c), makeAttr(15, 1)});
    v.locate(10, v.cursorCol() + 1);
    EXPECT_EQ(frame(r, v), std::string(1, c));
  }
  // Backspace: back, a blank, back again; no cursor hide and show.
  v.locate(10, 24);
  v.setCell(10, 24, Cell{' ', makeAttr(15, 1)});
  EXPECT_EQ(frame(r, v), "\b \b");
  // A change elsewhere hides the cursor while it jumps there and back.
  v.writeAt(25, 12, "Fehler", makeAttr(15, 4));
  const std::string out = frame(r, v);
  EXPECT_TRUE(out.starts_with("\x1b[?25l")) << out;
  EXPECT_TRUE(out.ends_with("\x1b[?25h")) << out;
}

TEST(ScreenRendererScrolls, AListLineCostsTheLineAndOneScroll) {
  ScreenRenderer r(ColourMode::Sixteen, false, kXterm);
  VideoMemory v = listScreen();
  VtModel vt;
  vt.feed(frame(r, v));
  v.setScrollWindow(3, 24);
  for (int n = 1; n <= 3; ++n) {
    listLine(v, n, 20);
    v.locate(24, 1);
    v.newline();
    vt.feed(frame(r, v));
  }
  listLine(v, 4, 20);
  v.locate(24, 1);
  v.newline();
  // The region stands from the line before: to the last row, a line feed, to the new line and its text.
  EXPECT_EQ(frame(r, v), "\x1b[24H\n\x1b[19;2H4\x1b[7C" "Empf\xC3\xA4nger 28  Bonn");
}

TEST(ScreenRendererScrolls, TheScrollCapabilitiesComeFromTerminfo) {
  const TerminalCaps xterm = loadTerminalCaps("xterm-256color", -1);
  ASSERT_TRUE(xterm.known);
  EXPECT_EQ(expandCap(xterm.scroll.csr, 2, 23), "\x1b[3;24r");
  EXPECT_EQ(xterm.scroll.ind, "\n");
  EXPECT_EQ(expandCap(xterm.scroll.indn, 3), "\x1b[3S");
  EXPECT_EQ(xterm.scroll.ri, "\x1bM");
  EXPECT_TRUE(xterm.scroll.bce);
  const TerminalCaps tmux = loadTerminalCaps("tmux-256color", -1);
  ASSERT_TRUE(tmux.known);
  EXPECT_FALSE(tmux.scroll.csr.empty());
  EXPECT_FALSE(tmux.scroll.bce);
  const TerminalCaps dumb = loadTerminalCaps("dumb", -1);
  EXPECT_TRUE(dumb.scroll.csr.empty());
}

TEST(ScreenRendererScrolls, RandomScrollsAndChangesOnEveryKindOfTerminal) {
  std::mt19937 rng(1990);
  for (const TerminalKind& kind : kKinds) {
    for (ColourMode mode : {ColourMode::Sixteen, ColourMode::Eight, ColourMode::Mono}) {
      SCOPED_TRACE(kind.name);
      ScreenRenderer r(mode, true, kind.caps);
      VideoMemory v;
      VtModel vt(kind.model);
      for (int round = 0; round < 300; ++round) {
        for (int scrolls = rng() % 3; scrolls > 0; --scrolls) {
          const int top = rng() % 25 + 1, bottom = rng() % 25 + 1;
          v.setScrollWindow(top, bottom);
          v.setAttribute(static_cast<std::uint8_t>(rng()));
          v.scroll(static_cast<int>(rng() % 7) - 3);
        }
        for (int i = rng() % 20; i > 0; --i)
          v.setCell(rng() % 25 + 1, rng() % 80 + 1,
                    Cell{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng() % 3 ? 0x0F : rng())});
        v.locate(rng() % 25 + 1, rng() % 80 + 1);
        v.showCursor(rng() % 2);
        vt.feed(frame(r, v));
        ASSERT_TRUE(showsVideo(vt, v, mode)) << "round " << round;
        if (v.cursorVisible()) {
          ASSERT_EQ(std::pair(vt.row, vt.col), std::pair(v.cursorRow(), v.cursorCol()));
        }
      }
      EXPECT_EQ(vt.clears, 1);
    }
  }
}

}  // namespace
}  // namespace finovar
