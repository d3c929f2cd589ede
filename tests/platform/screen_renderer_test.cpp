#include "platform/screen_renderer.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/cp437.h"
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

}  // namespace
}  // namespace finovar
