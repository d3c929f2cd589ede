// The model of the program's screen: what a pop-up covered is painted back
// exactly, with the cursor and the colours of the program's next text.
#include "platform/resident/screen_model.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/cp437.h"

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

// What a program may write that the emulation under the model does not
// handle as it is: each case is fed whole and byte by byte, then "X" is
// written; where it stands and how it looks is what a terminal shows.
TEST(ScreenModel, ManyParametersLongNumbersAndLongStringsAreTakenAsATerminalTakesThem) {
  const auto numbers = [](int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += std::to_string(i) + (i < to ? ";" : "");
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
    int row, col;
    std::string style;
  };
  const Case cases[] = {
      {"the first two of 17 parameters place the cursor", "\x1b[" + numbers(3, 19) + "H", 3, 4, "\x1b[0m"},
      {"1000 empty parameters", "\x1b[" + std::string(1000, ';') + "H", 1, 1, "\x1b[0m"},
      {"a number beyond every screen", "\x1b[99999999999999999999999;5H", 25, 5, "\x1b[0m"},
      // The colour's three parameters stand at places 15 to 17.
      {"every attribute of a long SGR", "\x1b[2;3H\x1b[1;3;0;0;0;0;0;0;0;0;0;0;0;1;38;5;200;4;48;2;10;20;30m", 2, 3,
       "\x1b[0;1;4;38;5;200;48;2;10;20;30m"},
      {"sub-parameters beyond 16", "\x1b[4:" + std::string(30, ':') + "1;7m", 1, 1, "\x1b[0;4;7m"},
      {"an OSC of a megabyte", "\x1b]0;" + std::string(1 << 20, 't') + "\a", 1, 1, "\x1b[0m"},
      // A terminal ends an escape with its first byte after the intermediates.
      {"an escape with an intermediate ended by '['", "\x1b%[" + std::string(60, ';') + "m", 1, 62, "\x1b[0m"},
      {"an escape with an intermediate ended by 'P'", "\x1b(P$qx\x1b\\", 1, 4, "\x1b[0m"},
      // Inside an escape DEL and bytes beyond ASCII are passed over.
      {"bytes beyond ASCII in an escape ended by '['", "\x1b \xf8[" + std::string(60, ';') + "m", 1, 62, "\x1b[0m"},
      {"DEL between an escape and its '['", "\x1b\x7f[" + std::string(60, ';') + "7m", 1, 1, "\x1b[0;7m"},
      {"a repetition after an escape that took what looked like a character", "\x1b \xf8(\x1b[3b", 1, 1,
       "\x1b[0m"},
      {"a status request the emulation does not know", "\x1bP$qx\x1b\\\x1b[5;6H", 5, 6, "\x1b[0m"},
      {"a DCS ended by the next sequence", "\x1bP$q" + std::string(100000, 'd') + "\x1b[7;8H", 7, 8, "\x1b[0m"},
      {"private bytes among the parameters", "\x1b[4;4H\x1b[5;?6H", 4, 4, "\x1b[0m"},
      {"a repetition before any character", "\t\x1b[b", 1, 9, "\x1b[0m"},
      // A terminal repeats a character as it writes it: a wide one that does
      // not fit beside itself goes to the next row.
      {"a wide character repeated at the end of the row", "\x1b[78GA\xe3\x96\x96\x1b[1b", 2, 3, "\x1b[0m"},
      // A terminal repeats no further than a row's columns.
      {"a wide character repeated more often than a row holds", "A\xe3\x96\x96\x1b[5C\x1b[4444b", 3, 9, "\x1b[0m"},
      // Terminals drop the C1 controls in UTF-8 (U+0080 to U+009F); a second
      // byte alone shows as a replacement character.
      {"a C1 control in UTF-8 in insert mode", "\x1b[4h\xc2\x83" "b\x1b[4l", 1, 2, "\x1b[0m"},
      {"a C1 control's two bytes around a control", "\x1b[4h\xc2\r\x83" "b\x1b[4l", 1, 3, "\x1b[0m"},
      {"a no-break space", "\xc2\xa0", 1, 2, "\x1b[0m"},
      {"an application program command", "\x1b_abc\x1b\\", 1, 1, "\x1b[0m"},
      {"a wide character in a privacy message, repeated", "\x1b^\xe5\xad\x97\x1b[80b", 1, 1, "\x1b[0m"},
      {"a start of string ended by BEL", "\x1bXabc\a", 1, 1, "\x1b[0m"},
  };
  for (const Case& c : cases) {
    for (const bool bytewise : {false, true}) {
      auto model = ScreenModel::create(25, 80);
      ASSERT_TRUE(model);
      if (bytewise)
        for (char b : c.bytes) model->feed(std::string_view(&b, 1));
      else
        model->feed(c.bytes);
      model->feed("X");
      EXPECT_EQ(model->text(c.row, c.col, 1), "X") << c.what << (bytewise ? ", byte by byte" : "");
      EXPECT_EQ(model->style(c.row, c.col), c.style) << c.what;
    }
  }
}

// The emulation decodes what it is given on its stack: megabytes of text
// in one piece, or short sequences that repeat a character many times,
// reach it in pieces.
TEST(ScreenModel, MegabytesInOneWriteAreTaken) {
  std::string repeated = "\xe2\x94\x80";
  for (int i = 0; i < 50000; ++i) repeated += "\x1b[65535b";
  for (const std::string& bytes : {std::string(8 << 20, 'a'), repeated}) {
    for (const bool everyByte : {false, true}) {
      auto model = ScreenModel::create(25, 80, everyByte);
      ASSERT_TRUE(model);
      model->feed(bytes);
      model->feed("\x1b[HX");
      EXPECT_EQ(model->text(1, 1, 1), "X");
    }
  }
}

// What reaches the emulation in one piece is bounded (it holds a run of
// text on its stack): a few bytes that ask for a character a million times
// fill the screen with it (a row at most a repetition), and a long text is
// cut between characters only.
TEST(ScreenModel, ACharacterRepeatedManyTimesAndALongTextReachTheEmulationWhole) {
  const std::string face = "\xf0\x9f\x98\x80";
  std::string bytes = "x" + face;
  for (int i = 0; i < 16; ++i) bytes += "\x1b[65535b";
  auto model = ScreenModel::create(25, 80, true);
  ASSERT_TRUE(model);
  model->feed(bytes);
  for (int r = 1; r <= 24; ++r) {
    std::string row = model->text(r, 1, 80);
    for (std::size_t at; (at = row.find(face)) != std::string::npos;) row.erase(at, face.size());
    EXPECT_EQ(row, "") << "row " << r << ": " << model->text(r, 1, 80);
  }
  // An a-umlaut across the end of the first 64 KB, and the text after it.
  auto wide = ScreenModel::create(100, 1000, true);
  ASSERT_TRUE(wide);
  wide->feed(std::string(65535, 'a') + "\xc3\xa4" + std::string(1000, 'b'));
  EXPECT_EQ(wide->text(66, 535, 3), "a\xc3\xa4" "b");
}

// Bytes the emulation takes for characters beyond Unicode are painted back
// as replacement characters, one a cell: a terminal drops what is no UTF-8,
// and the cells after them would stay as the pop-up left them.
TEST(ScreenModel, TextBeyondUnicodeIsPaintedBackAsReplacementCharacters) {
  auto model = ScreenModel::create(25, 80);
  ASSERT_TRUE(model);
  model->feed("\x1b[3;57H\xf4\x90\x80\x80\xf7\xbf\xbf\xbf\xf8\x88\x80\x80\x80|");
  const std::string replacement = "\xef\xbf\xbd";
  EXPECT_EQ(model->text(3, 57, 4), replacement + replacement + replacement + "|");
  const std::string paint = model->repaint(Rect{3, 57, 3, 60});
  EXPECT_TRUE(isValidUtf8(paint));
  EXPECT_NE(paint.find(replacement + replacement + replacement + "|"), std::string::npos);
}

TEST(ScreenModel, EveryModeOfAModeSettingIsTaken) {
  for (const char* bytes : {"\x1b[?12;25l", "\x1b[?1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;25l"}) {
    auto model = ScreenModel::create(25, 80);
    ASSERT_TRUE(model);
    model->feed(bytes);
    EXPECT_FALSE(model->cursorVisible()) << "the cursor hidden by the last of " << bytes + 1;
  }
}

// The modes a program leaves switched are put back, those it switched back
// itself or never touched are not (leaving an alternate screen that is not
// there would move the cursor); sequences split anywhere still count.
TEST(ScreenModel, TheModesTheProgramLeftSwitchedArePutBack) {
  const struct {
    const char* what;
    std::string program, putBack;
  } cases[] = {
      {"nothing switched", "Hallo\x1b[31m", "\x1b[0m"},
      {"each mode", "\x1b[?1049h\x1b[?25l\x1b[?1000h\x1b[?1006h\x1b[?2004h\x1b[?1h\x1b=",
       "\x1b[?1049l\x1b[?25h\x1b[?1000l\x1b[?1006l\x1b[?2004l\x1b[?1l\x1b>\x1b[0m"},
      {"several in one sequence", "\x1b[?1002;1004;1005;1015;9;1001;1003;47h",
       "\x1b[?47l\x1b[?9l\x1b[?1001l\x1b[?1002l\x1b[?1003l\x1b[?1004l\x1b[?1005l\x1b[?1015l\x1b[0m"},
      {"switched back by the program", "\x1b[?1049h\x1b[?25l\x1b[?2004h\x1b=\x1b[?1049l\x1b[?25h\x1b[?2004l\x1b>",
       "\x1b[0m"},
      {"the alternate screen left in another form", "\x1b[?1049h\x1b[?47l", "\x1b[0m"},
      {"two forms of the alternate screen", "\x1b[?1047h\x1b[?1049h", "\x1b[?1049l\x1b[0m"},
      {"a full reset", "\x1b[?1049h\x1b[?1000h\x1b=\x1b" "c", "\x1b[0m"},
      {"a soft reset", "\x1b[?25l\x1b[?1h\x1b=\x1b[?2004h\x1b[!p", "\x1b[?2004l\x1b[0m"},
      {"split anywhere", "\x1b[?10|00h\x1b|=\x1b[?|25l", "\x1b[?25h\x1b[?1000l\x1b>\x1b[0m"},
      {"other modes and escapes", "\x1b[4h\x1b[?7l\x1b(B\x1b" "7\x1b[?12h", "\x1b[0m"},
  };
  for (const auto& c : cases) {
    auto model = ScreenModel::create(25, 80);
    ASSERT_TRUE(model);
    std::string bytes = c.program;
    for (std::size_t bar; (bar = bytes.find('|')) != std::string::npos;) {
      model->feed(bytes.substr(0, bar));
      bytes.erase(0, bar + 1);
    }
    model->feed(bytes);
    EXPECT_EQ(model->modesToPutBack(), c.putBack) << c.what;
  }
}

TEST(ScreenModel, SizesAreTakenWithinWhatATerminalCanBe) {
  auto model = ScreenModel::create(30000, 30000);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->rows(), ScreenModel::kMaxSide);
  EXPECT_EQ(model->cols(), ScreenModel::kMaxSide);
  model->feed("\x1b[1000;1000HZ");
  EXPECT_EQ(model->text(1000, 1000, 1), "Z");
  model->resize(0, -5);
  EXPECT_EQ(model->rows(), 1);
  EXPECT_EQ(model->cols(), 2);
  model->feed("\xe6\xbc\xa2");  // a wide character: two columns
  EXPECT_EQ(model->text(1, 1, 2), "\xe6\xbc\xa2");
  model->resize(25, 1);
  EXPECT_EQ(model->cols(), 2);
  model->resize(10000, 10000);
  EXPECT_EQ(model->rows(), ScreenModel::kMaxSide);
  model->resize(25, 80);
  model->feed("\x1b[25;80HY");
  EXPECT_EQ(model->text(25, 80, 1), "Y");
}

// A scrolling region set for a tall window and the window made shorter than
// where the region begins: the lines scroll within the new window.
TEST(ScreenModel, AWindowMadeShorterThanItsScrollingRegionScrollsWithinItself) {
  auto model = ScreenModel::create(25, 80);
  ASSERT_TRUE(model);
  model->feed("\x1b[8;20r\x1b[3;7H");
  model->resize(5, 80);
  model->feed("x\x1b[5;1Ha\r\nb");
  EXPECT_EQ(model->text(2, 7, 1), "x") << "written where the cursor was, then scrolled with the window";
  EXPECT_EQ(model->text(4, 1, 1), "a");
  EXPECT_EQ(model->text(5, 1, 1), "b");
}

}  // namespace
}  // namespace finovar
