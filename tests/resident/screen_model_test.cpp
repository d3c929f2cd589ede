// The model of the program's screen: what a pop-up covered is painted back
// exactly, with the cursor and the colours of the program's next text.
#include "platform/resident/screen_model.h"

#include <gtest/gtest.h>

#include <string>

namespace finovar {
namespace {

constexpr Rect kArea{2, 57, 21, 78};

// A screen of text in several kinds of colour (the 16 colours, 256
// colours, direct colour), attributes, wide characters across the edges of
// the area, blank cells with a background, and a cursor somewhere with a
// pen of its own.
std::string programScreen() {
  std::string s = "\x1b[H\x1b[2J";
  for (int row = 1; row <= 25; ++row) {
    s += "\x1b[" + std::to_string(row) + ";1H";
    for (int col = 1; col <= 80; col += 8) {
      const int k = row * 11 + col;
      const std::string colour =
          k % 4 == 0   ? "\x1b[0;" + std::to_string(30 + k % 8) + ";" + std::to_string(100 + k % 8) + "m"
          : k % 4 == 1 ? "\x1b[0;1;4;38;5;" + std::to_string(k % 256) + "m"
          : k % 4 == 2 ? "\x1b[0;7;48;2;" + std::to_string(k % 256) + ";20;30m"
                       : "\x1b[0;3;9;5m";
      s += colour + "Zeile" + std::to_string(row % 10) + "-" + std::to_string(col % 10);
    }
  }
  s += "\x1b[0;44m\x1b[5;60H\x1b[K";                 // blank cells with a background
  s += "\x1b[0m\x1b[7;56H\xe6\xbc\xa2\xe5\xad\x97";  // wide characters in columns 56 to 59
  s += "\x1b[9;77H\xe6\xbc\xa2";                     // one in columns 77 and 78
  s += "\x1b[10;60Ha\xcc\x88";                       // a with a combining diaeresis
  s += "\x1b[12;30H\x1b[0;1;33;41m";                 // where the program goes on, and its colours
  return s;
}

// What a pop-up sends over the terminal: its own cells, colours and cursor.
std::string overlay() {
  std::string s = "\x1b[?25l\x1b[0;30;46m";
  for (int row = kArea.top; row <= kArea.bottom; ++row)
    s += "\x1b[" + std::to_string(row) + ";57H" + std::string(22, '#');
  return s;
}

void expectSameScreen(const ScreenModel& want, const ScreenModel& got) {
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(got.text(row, 1, 80), want.text(row, 1, 80)) << "row " << row;
    for (int col = 1; col <= 80; ++col)
      EXPECT_EQ(got.style(row, col), want.style(row, col)) << row << "," << col;
  }
  EXPECT_EQ(got.cursorVisible(), want.cursorVisible());
}

TEST(ScreenModel, RepaintPutsTheCoveredCellsTheCursorAndThePenBack) {
  auto program = ScreenModel::create(25, 80);
  auto terminal = ScreenModel::create(25, 80);  // stands for the real terminal
  ASSERT_TRUE(program && terminal);
  program->feed(programScreen());
  terminal->feed(programScreen());
  const std::string repaint = program->repaint(kArea);
  terminal->feed(overlay());
  EXPECT_NE(terminal->text(5, 57, 22), program->text(5, 57, 22));
  terminal->feed(repaint);
  expectSameScreen(*program, *terminal);

  // The program goes on writing where it was, in its colours.
  program->feed("weiter");
  terminal->feed("weiter");
  expectSameScreen(*program, *terminal);
  EXPECT_EQ(program->text(12, 30, 6), "weiter");
}

TEST(ScreenModel, AHiddenCursorStaysHidden) {
  auto program = ScreenModel::create(25, 80);
  auto terminal = ScreenModel::create(25, 80);
  ASSERT_TRUE(program && terminal);
  const std::string screen = "Text\x1b[?25l";
  program->feed(screen);
  terminal->feed(screen);
  terminal->feed(overlay() + "\x1b[?25h");
  terminal->feed(program->repaint(kArea));
  EXPECT_FALSE(terminal->cursorVisible());
  expectSameScreen(*program, *terminal);
}

TEST(ScreenModel, RepaintIsClippedToASmallerScreen) {
  auto program = ScreenModel::create(10, 60);
  ASSERT_TRUE(program);
  program->feed("\x1b[2;58Hxyz");
  auto terminal = ScreenModel::create(10, 60);
  terminal->feed("\x1b[2;58Hxyz" + overlay());
  terminal->feed(program->repaint(kArea));
  EXPECT_EQ(terminal->text(2, 55, 6), "   xyz");
  program->resize(25, 80);
  EXPECT_EQ(program->rows(), 25);
  EXPECT_EQ(program->cols(), 80);
}

}  // namespace
}  // namespace finovar
