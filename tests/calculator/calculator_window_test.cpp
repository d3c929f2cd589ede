// The calculator's window in the video memory: its cells and colours, the
// display row in its looks, and the covered area put back exactly.
#include "calculator/calculator_window.h"

#include <gtest/gtest.h>

#include "calculator/calculator_popup.h"
#include "platform/terminal/cp437.h"

namespace finovar::calculator {
namespace {

// A screen in which every cell differs from its neighbours, in characters and colours.
VideoMemory patterned() {
  // Characters run from 32 to 231, and attributes reach 25 * 7 + 80 = 255, which just fits a byte.
  // One column further changes both values, so an area put back one cell off would not compare
  // equal.
  VideoMemory v;
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      v.setCell(
          r, c,
          Cell{static_cast<std::uint8_t>(32 + (r * 80 + c) % 200), static_cast<std::uint8_t>(r * 7 + c)});
  return v;
}

// Columns 57 to 77 are the full width of the window. The text is turned into UTF-8 so that it can
// be compared with the literals below.
std::string rowText(const VideoMemory& v, int row) { return utf8FromCp437(v.text(row, 57, 21)); }

// Nineteen strings for screen rows 3 to 21, so row r is at index r - 3. The blank at either end
// belongs to the window and covers the screen too.
const char* const kExpected[] = {
    " ╔═════════════════╗ ", " ╟ M          0.00 ╢ ", " ╚═════════════════╝ ", " KIV  Taschenrechner ",
    " ╓─╖ ╓─╖ ╓─╖ ╓─╖ ╓─╖ ", " ║7║ ║8║ ║9║ ║÷║ ║↕║ ", " ╙─╜ ╙─╜ ╙─╜ ╙─╜ ╙─╜ ", " ╓─╖ ╓─╖ ╓─╖ ╓─╖ ╓─╖ ",
    " ║4║ ║5║ ║6║ ║*║ ║R║ ", " ╙─╜ ╙─╜ ╙─╜ ╙─╜ ╙─╜ ", " ╓─╖ ╓─╖ ╓─╖ ╓─╖ ╓─╖ ", " ║1║ ║2║ ║3║ ║-║ ║M║ ",
    " ╙─╜ ╙─╜ ╙─╜ ╙─╜ ╙─╜ ", " ╓─╖ ╓─╖ ╓─╖ ╓─╖ ╓─╖ ", " ║0║ ║N║ ║.║ ║+║ ║=║ ", " ╙─╜ ╙─╜ ╙─╜ ╙─╜ ╙─╜ ",
    " ╓───╖ ╓───╖ ╓─╖ ╓─╖ ", " ║Esc║ ║All║ ║E║ ║H║ ", " ╙───╜ ╙───╜ ╙─╜ ╙─╜ ",
};

TEST(CalculatorWindow, RowsColumnsTextsAndColours) {
  const VideoMemory before = patterned();
  VideoMemory v = before;
  Calculator c;
  CalculatorPopUp popUp(c, kColourPalette);
  popUp.open(v);
  for (int row = 3; row <= 21; ++row) EXPECT_EQ(rowText(v, row), kExpected[row - 3]) << "row " << row;
  // Checked as a raw code because the row comparison above sees only the converted text.
  EXPECT_EQ(v.cell(8, 75).ch, 18) << "the arrow key is character 18";
  for (int row = 3; row <= 21; ++row) {
    for (int col = 57; col <= 77; ++col) {
      std::uint8_t want = row == 6 ? 0x3F : 0x30;
      if (row == 4 && (col == 60 || col == 61)) want = 0x37;  // the memory mark, dark
      if (row == 4 && col >= 62 && col <= 74) want = 0x3A;    // the display
      EXPECT_EQ(v.cell(row, col).attr, want) << "row " << row << " column " << col;
    }
  }
  // Nothing outside the window changes: row 2, column 78 and beyond, and the rest of the screen.
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      if (row < 3 || row > 21 || col < 57 || col > 77) {
        EXPECT_EQ(v.cell(row, col), before.cell(row, col)) << "row " << row << " column " << col;
      }

  // One calculation runs through all looks of row 4: 5 goes into the memory, H shows it as 0005,
  // and "/0=" then divides that same 5 by zero.
  EXPECT_TRUE(popUp.key(Key::character('5'), v));
  EXPECT_TRUE(popUp.key(Key::character('M'), v));
  EXPECT_EQ(utf8FromCp437(v.text(4, 60, 15)), "M          5.00");
  EXPECT_EQ(v.cell(4, 60).attr, 0x39) << "the mark lit";
  EXPECT_TRUE(popUp.key(Key::character('H'), v));
  EXPECT_EQ(v.text(4, 62, 13), "         0005");
  EXPECT_EQ(v.cell(4, 62).attr, 0x1F);
  EXPECT_EQ(v.cell(4, 74).attr, 0x1F);
  EXPECT_TRUE(popUp.key(Key::character('/'), v));
  EXPECT_EQ(v.cell(4, 62).attr, 0x3A) << "the hexadecimal view ends with the next key";
  EXPECT_TRUE(popUp.key(Key::character('0'), v));
  EXPECT_TRUE(popUp.key(Key::character('='), v));
  // The error text takes 15 cells, the two of the memory mark and the 13 of the display, so the
  // lit M disappears under it.
  EXPECT_EQ(v.text(4, 60, 15), " >> FEHLER  << ");
  for (int col = 60; col <= 74; ++col) EXPECT_EQ(v.cell(4, col).attr, 0xCF);
  EXPECT_EQ(rowText(v, 4), " ╟  >> FEHLER  <<  ╢ ");

  EXPECT_FALSE(popUp.key(keys::Esc, v));
  EXPECT_TRUE(v.cells() == before.cells()) << "the covered area is put back exactly";
}

TEST(CalculatorWindow, MonochromeSet) {
  VideoMemory v;
  Calculator c;
  // Amounts are held in hundredths, so this is 1.00. It is set before open so that the first
  // drawing already has a memory to mark.
  c.memory = 100;
  CalculatorPopUp popUp(c, kMonoPalette);
  popUp.open(v);
  EXPECT_EQ(v.cell(3, 57).attr, 0x70);
  EXPECT_EQ(v.cell(6, 60).attr, 0x70);
  EXPECT_EQ(v.cell(4, 60).attr, 0x0F) << "the mark lit";
  EXPECT_EQ(v.cell(4, 62).attr, 0x3A);
  // A clears the memory as well, and attribute 0x00 is black on black, which hides the M without
  // removing the character.
  EXPECT_TRUE(popUp.key(Key::character('a'), v));
  EXPECT_EQ(v.cell(4, 60).attr, 0x00) << "the mark dark";
}

TEST(CalculatorWindow, EachPopUpShowsTheKeptDisplayAndSavesAnew) {
  VideoMemory v = patterned();
  Calculator c;
  CalculatorPopUp popUp(c, kColourPalette);
  popUp.open(v);
  for (char k : std::string("7/2=")) ASSERT_TRUE(popUp.key(Key::character(static_cast<std::uint8_t>(k)), v));
  EXPECT_FALSE(popUp.key(keys::Esc, v));
  // Row 10 lies behind the window and the text runs into its columns. If the second open reused
  // the area saved by the first, Esc would bring the old pattern back over this text.
  v.writeAt(10, 50, "der Bildschirm hat sich geaendert", 0x1E);
  const VideoMemory changed = v;
  popUp.open(v);
  // 7/2 is still shown because both openings work on the same Calculator, which outlives the
  // window.
  EXPECT_EQ(v.text(4, 62, 13), "         3.50");
  EXPECT_FALSE(popUp.key(keys::Esc, v));
  EXPECT_TRUE(v.cells() == changed.cells());
}

}  // namespace
}  // namespace finovar::calculator
