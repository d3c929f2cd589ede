#include "platform/terminal/video.h"

#include <gtest/gtest.h>

namespace finovar {
namespace {

TEST(VideoMemory, WritingRow25Column80NeverScrolls) {
  VideoMemory v;
  v.writeAt(1, 1, "top", 7);
  v.locate(25, 1);
  v.print(std::string(80, 'x'));
  EXPECT_EQ(v.text(1, 1, 3), "top");
  EXPECT_EQ(v.text(25), std::string(80, 'x'));
  EXPECT_EQ(v.cursorRow(), 25);
  EXPECT_EQ(v.cursorCol(), 80);
}

TEST(VideoMemory, PrintWrapsOnlyWhenTheNextCharacterComes) {
  VideoMemory v;
  v.locate(3, 79);
  v.print("ab");
  EXPECT_EQ(v.cursorRow(), 3);
  v.print("c");
  EXPECT_EQ(v.cell(4, 1).ch, 'c');
  EXPECT_EQ(v.cursorRow(), 4);
  EXPECT_EQ(v.cursorCol(), 2);
}

TEST(VideoMemory, NewlineOnTheWindowsLastRowScrollsOnlyTheWindow) {
  VideoMemory v;
  for (int row = 1; row <= 25; ++row) v.writeAt(row, 1, std::to_string(row), 7);
  v.setScrollWindow(3, 24);
  v.locate(24, 1);
  v.setColour(15, 1);
  v.newline();
  EXPECT_EQ(v.text(2, 1, 2), "2 ");
  EXPECT_EQ(v.text(3, 1, 2), "4 ");
  EXPECT_EQ(v.text(23, 1, 2), "24");
  EXPECT_EQ(v.text(24, 1, 2), "  ");
  EXPECT_EQ(v.cell(24, 1).attr, makeAttr(15, 1));
  EXPECT_EQ(v.text(25, 1, 2), "25");
  EXPECT_EQ(v.cursorRow(), 24);
  EXPECT_EQ(v.cursorCol(), 1);
}

TEST(VideoMemory, Attribute255WritesCharactersOnly) {
  VideoMemory v;
  v.writeAt(5, 10, "abc", 0x1F);
  v.writeAt(5, 10, "xyz", 255);
  EXPECT_EQ(v.text(5, 10, 3), "xyz");
  EXPECT_EQ(v.cell(5, 11).attr, 0x1F);
}

TEST(VideoMemory, WritesAreClippedAtTheScreenEdges) {
  VideoMemory v;
  v.writeAt(1, 78, "abcdef", 7);
  EXPECT_EQ(v.text(1, 78, 3), "abc");
  EXPECT_EQ(v.cell(2, 1).ch, ' ');
  v.writeAt(0, 1, "x", 7);
  v.writeAt(26, 1, "x", 7);
  v.writeAt(1, -1, "xyz", 7);
  EXPECT_EQ(v.cell(1, 1).ch, 'z');
}

TEST(VideoMemory, SaveAndRestoreARectangle) {
  VideoMemory v;
  v.writeAt(7, 35, "calendar", 0x2F);
  const Rect r{7, 35, 18, 58};
  auto saved = v.save(r);
  ASSERT_EQ(saved.size(), 12u * 24u);
  auto before = v.saveAll();
  v.paint(r, 0x70);
  v.writeAt(8, 36, "over it", 0x0F);
  v.restore(r, saved);
  EXPECT_EQ(v.saveAll(), before);
}

TEST(VideoMemory, BlinkingForegroundSetsBit7) {
  VideoMemory v;
  v.setColour(31, 4);
  EXPECT_EQ(v.attribute(), 0x80 | 0x40 | 15);
}

}  // namespace
}  // namespace finovar
