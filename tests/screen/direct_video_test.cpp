#include "screen/direct_video.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace finovar {
namespace {

class DirectVideo : public ::testing::Test {
 protected:
  TestHost t{std::filesystem::temp_directory_path()};
  Host& host = t.host();
};

TEST_F(DirectVideo, PrintingLeavesTheCursorWhereItWas) {
  host.video.locate(4, 10);
  printAtCursor(host.video, "abc", 0x1E);
  printAt(host.video, "xyz", 20, 78, 0x70);
  printAt(host.video, "", 5, 5, 0x70);
  EXPECT_EQ(host.video.text(4, 10, 3), "abc");
  EXPECT_EQ(host.video.cell(4, 12).attr, 0x1E);
  EXPECT_EQ(host.video.text(20, 78, 3), "xyz");
  EXPECT_EQ(host.video.cell(5, 5), Cell{});
  EXPECT_EQ(host.video.cursorRow(), 4);
  EXPECT_EQ(host.video.cursorCol(), 10);
}

TEST_F(DirectVideo, Attribute255ChangesCharactersOnly) {
  paintBox(host.video, 2, 2, 3, 6, 0x4F);
  printAt(host.video, "hello", 2, 2, kKeepAttribute);
  EXPECT_EQ(host.video.text(2, 2, 5), "hello");
  for (int c = 2; c <= 6; ++c) EXPECT_EQ(host.video.cell(2, c).attr, 0x4F);
  EXPECT_EQ(host.video.cell(3, 4).ch, ' ');
  EXPECT_EQ(host.video.cell(3, 4).attr, 0x4F);
}

TEST_F(DirectVideo, ReadKeyDropsTypeAheadAndIgnoresSoftKeys) {
  host.keyboard.softKeys[0] = "@";
  t.terminal.typeAhead("xy");
  t.terminal.type("{F1}{Up}{Enter}ä");
  EXPECT_EQ(readKey(host), -59);
  EXPECT_EQ(readKey(host), -72);
  EXPECT_EQ(readKey(host), 13);
  EXPECT_EQ(readKey(host), 132);
}

TEST_F(DirectVideo, AdapterFollowsTheTerminalsColours) {
  EXPECT_EQ(adapterCode(host), kColourAdapter);
  t.terminal.setColours(false);
  EXPECT_EQ(adapterCode(host), kMonochromeAdapter);
}

}  // namespace
}  // namespace finovar
