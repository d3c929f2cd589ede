// What the open field looks like: display modes, colours, cursor, erase
// characters, hidden entry, and the texts that outlive a field (F7/F8,
// Ctrl+Home/Ctrl+End).
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace finovar::enginetest {
namespace {

// Checks the picture on the screen while a field is open and after it closes. Scripts without a
// closing key make the call return false, and the screen of the last key wait, or of an earlier
// one by its number, is then compared. Old text is often written first in a colour the engine does
// not use, so that cells it painted can be told from cells it left alone. The recall and stored
// text tests make several calls on one Rig, because those texts live in the engine and not in the
// block.
constexpr std::uint8_t kNormal = makeAttr(7, 0);
constexpr std::uint8_t kEdit = makeAttr(0, 7);
// Differs from both colours above, so a cell that still has it was not painted by the call.
constexpr std::uint8_t kMask = makeAttr(15, 0);

// The first digit of the descriptor picks the mode; the other digits keep the field at columns 10
// to 15.
TEST(FieldScreen, DisplayModesAtTheStart) {
  struct Case {
    const char* descriptor;  // row 5, column 10, 6 positions
    const char* content;
    const char* shown;  // at the first key wait
  } cases[] = {
      {"011005060007", "abc", "      "},   // blanks
      {"111005060007", "abc", "......"},   // dots
      {"211005060007", "abc", "OLDVAL"},   // the mask's old value stays
      {"311005060007", "abc", "abc   "},   // the content (padded to the field) printed first
      {"421005060027", "12.5", "......"},  // dots; the content completed behind them
      {"511005060007", "abc", "      "},   // hidden
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.host.video.writeAt(5, 10, "OLDVAL", kMask);
    // No keys at all: the call stops at its first wait, which is the opening picture to compare.
    EXPECT_FALSE(rig.call(c.descriptor, c.content, ""));
    EXPECT_EQ(utf8FromCp437(rig.screenAtWait(0).text(5, 10, 6)), c.shown) << c.descriptor;
    // Columns 9 and 16 enclose the field and must stay blank in each mode.
    EXPECT_EQ(rig.screenAtWait(0).text(5, 9, 1), " ") << c.descriptor;
    EXPECT_EQ(rig.screenAtWait(0).text(5, 16, 1), " ") << c.descriptor;
  }
}

TEST(FieldScreen, CompletedNumberFormIsTakenOver) {
  Rig rig;
  // Six times Right fills the six positions, which ends the field without Enter.
  ASSERT_TRUE(rig.call("421005060027", "12.5", "{Right}{Right}{Right}{Right}{Right}{Right}"));
  EXPECT_EQ(rig.content(), "012.50");  // the display copy was " 12.50"; its blank typed as 0
  EXPECT_EQ(rig.block.valueDouble, 12.5);
}

TEST(FieldScreen, EditColoursWhileTypingNormalColoursAfter) {
  Rig rig;
  rig.host.video.writeAt(7, 32, "OLDVALUE", kMask);
  EXPECT_FALSE(rig.call("213207080107", "", "ab"));
  const VideoMemory& open = rig.test.terminal.screen();
  // Typing replaces the old text cell by cell: two characters are new, the other six keep their
  // text and colour.
  EXPECT_EQ(open.text(7, 32, 8), "abDVALUE");
  EXPECT_EQ(open.cell(7, 32).attr, kEdit);
  EXPECT_EQ(open.cell(7, 33).attr, kEdit);
  EXPECT_EQ(open.cell(7, 34).attr, kMask);
  EXPECT_TRUE(open.cursorVisible());
  // The field starts at column 32, so after two characters the cursor stands at 34.
  EXPECT_EQ(open.cursorCol(), 34);
  EXPECT_EQ(open.cursorRow(), 7);
  EXPECT_EQ(open.cursorShapeStart(), 6);
  EXPECT_EQ(open.cursorShapeEnd(), 7);

  Rig done;
  ASSERT_TRUE(done.call("213207080107", "", "ab{Enter}"));
  EXPECT_EQ(done.text(7, 32, 8), "ab      ");
  // The whole field is painted in the normal colours on leaving, not just the two typed cells.
  for (int col = 32; col < 40; ++col) EXPECT_EQ(done.host.video.cell(7, col).attr, kNormal) << col;
  EXPECT_FALSE(done.host.video.cursorVisible());
  EXPECT_EQ(done.host.video.attribute(), kNormal);
}

TEST(FieldScreen, ColourCellsZeroLeaveTheColours) {
  Rig rig;
  rig.block.cell(BlockCell::EditForeground) = rig.block.cell(BlockCell::EditBackground) = rig.block.cell(BlockCell::NormalForeground) = rig.block.cell(BlockCell::NormalBackground) = 0;
  rig.block.cell(BlockCell::CursorShown) = 0;
  rig.host.video.setColour(3, 5);  // the program's colour: replaced by 7 on 0 at the call's start
  EXPECT_FALSE(rig.call("213207080107", "", "ab"));
  // The typed cell shows 7 on 0, not the edit colours and not the 3 on 5 set before the call.
  EXPECT_EQ(rig.test.terminal.screen().cell(7, 32).attr, kNormal);
  EXPECT_FALSE(rig.test.terminal.screen().cursorVisible());
}

// The mode also picks what a deleted position shows: a blank in mode 0, a dot in mode 1. Mode 2
// paints nothing, so the b stays visible although it is no longer part of the entry.
TEST(FieldScreen, BackspaceLeavesTheEraseCharacter) {
  struct Case {
    const char* descriptor;
    const char* shown;
  } cases[] = {{"011005060007", "a     "}, {"111005060007", "a....."}, {"211005060007", "abDVAL"}};
  for (const Case& c : cases) {
    Rig rig;
    rig.host.video.writeAt(5, 10, "OLDVAL", kMask);
    EXPECT_FALSE(rig.call(c.descriptor, "", "ab{Bksp}"));
    EXPECT_EQ(rig.waitingMessage(), "") << c.descriptor;  // the typed part was not empty: no switch
    EXPECT_EQ(utf8FromCp437(rig.test.terminal.screen().text(5, 10, 6)), c.shown) << c.descriptor;
    // In mode 2 the cell keeps the edit colour it was typed in; the erase characters of the other
    // modes are painted in the normal colours.
    EXPECT_EQ(rig.test.terminal.screen().cell(5, 11).attr, c.descriptor[0] == '2' ? kEdit : kNormal);
  }
}

TEST(FieldScreen, HomeTwiceAtTheStartPaintsDots) {
  struct Case {
    const char* descriptor;
    const char* afterFirstHome;  // the first Home shows the display copy, except in hidden entry
    const char* afterEnter;      // Enter gives the entry value, printed except in hidden entry
  } cases[] = {{"213207080007", "Alt     ", "Alt     "}, {"513207080007", "        ", "........"}};
  for (const Case& c : cases) {
    Rig rig;
    ASSERT_TRUE(rig.call(c.descriptor, "Alt", "{Home}{Home}{Enter}"));
    // Wait 0 comes before any key, so wait 1 shows the effect of the first Home and wait 2 that of
    // the second.
    EXPECT_EQ(rig.screenAtWait(1).text(7, 32, 8), c.afterFirstHome) << c.descriptor;
    EXPECT_EQ(rig.screenAtWait(2).text(7, 32, 8), "........") << c.descriptor;
    EXPECT_EQ(rig.text(7, 32, 8), c.afterEnter) << c.descriptor;
    EXPECT_EQ(rig.content(), "Alt     ") << c.descriptor;
  }
}

TEST(FieldScreen, HiddenEntryNeverShowsTheText) {
  Rig rig;
  ASSERT_TRUE(rig.call("511011050007", "", "abc{Home}{Ins}{Del}{CtrlRight}{End}{Enter}"));
  // Looks at each wait, since an editing key that redraws the field could show the text for just
  // one step.
  for (std::size_t k = 0; k < rig.waits(); ++k)
    EXPECT_EQ(rig.screenAtWait(k).text(11, 10, 5), "     ") << "wait " << k;
  EXPECT_EQ(rig.text(11, 10, 5), "     ");
  EXPECT_EQ(rig.content(), "abc  ");
}

// The second call must use the same Rig, as the text is held by its engine. "Hallo" is padded with
// 21 blanks to the 26 positions.
TEST(FieldScreen, RecallTextF7F8AcrossFields) {
  Rig rig;
  ASSERT_TRUE(rig.call("213207260007", "", "Hallo{F7}{Enter}"));
  EXPECT_EQ(rig.engine.recallText(), "Hallo");
  ASSERT_TRUE(rig.call("213208260007", "", "{F8}{Enter}"));
  EXPECT_EQ(rig.content(), "Hallo" + std::string(21, ' '));

  // With leave keys below 2, F7 has no effect: F8 types the start value.
  Rig other;
  // The last digit, 1, is the leave keys cell. The start value recalled afterwards has 15
  // characters, so 11 blanks fill the field.
  ASSERT_TRUE(other.call("213207260001", "", "Hallo{F7}{Enter}"));
  ASSERT_TRUE(other.call("213208260007", "", "{F8}{Enter}"));
  EXPECT_EQ(other.content(), "F7=STO-> F8=RCL" + std::string(11, ' '));
}

TEST(FieldScreen, StoredTextCtrlHomeCtrlEndAcrossFields) {
  Rig rig;
  ASSERT_TRUE(rig.call("213207260007", "", "abc{CtrlHome}{Enter}"));
  EXPECT_EQ(rig.engine.memory().storedText, "abc");
  // Ctrl+End replaces the display copy "xyzuv" by the stored text, and five times Right takes it
  // over position by position.
  ASSERT_TRUE(rig.call("210103050007", "xyzuv", "{CtrlEnd}{Right}{Right}{Right}{Right}{Right}"));
  EXPECT_EQ(rig.content(), "abc  ");
  // Waits count over both calls. The last five are those before each Right, so the first of them
  // shows the field just after Ctrl+End.
  EXPECT_EQ(rig.screenAtWait(rig.waits() - 5).text(3, 1, 5), "abc  ");  // Ctrl+End showed it
}

TEST(FieldScreen, FieldPastColumn80IsClipped) {
  Rig rig;
  rig.host.video.writeAt(6, 1, "ROW6", kMask);
  // Ten positions from column 75 leave six on the row. The other four reach the content but must
  // not run on into row 6.
  ASSERT_TRUE(rig.call("017505100007", "", "abcdefghij"));
  EXPECT_EQ(rig.content(), "abcdefghij");
  EXPECT_EQ(rig.text(5, 75, 6), "abcdef");
  EXPECT_EQ(rig.text(6, 1, 4), "ROW6");
  EXPECT_EQ(rig.host.video.cell(6, 1).attr, kMask);
}

TEST(FieldScreen, LongContentIsNotPrintedBeyondTheField) {
  Rig rig;
  // The field covers columns 32 to 39; the X directly behind it would be overwritten if all ten
  // characters were printed.
  rig.host.video.writeAt(7, 40, "X", kMask);
  EXPECT_FALSE(rig.call("313207080107", "ABCDEFGHIJ", ""));
  EXPECT_EQ(rig.text(7, 32, 9), "ABCDEFGHX");
}

TEST(FieldScreen, EngineCellsTwentyAndTwentyOne) {
  Rig rig;
  // Both cells are preset to 5 so that the 0 found afterwards must come from the call.
  rig.block.cell(BlockCell::KeyWait) = 5;
  rig.block.cell(BlockCell::FieldScratch) = 5;
  ASSERT_TRUE(rig.call("213207080107", "", "x{Enter}"));
  EXPECT_EQ(rig.block.cell(BlockCell::KeyWait), 0);
  EXPECT_EQ(rig.block.cell(BlockCell::FieldScratch), 0);
}

}  // namespace
}  // namespace finovar::enginetest
