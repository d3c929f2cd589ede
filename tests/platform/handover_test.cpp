#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/terminal/screen_handover.h"

namespace finovar {
namespace {

// Keeps the setting as it was before the test.
class HandOverSetting : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* v = std::getenv(ScreenHandOver::kSetting)) saved_ = v;
    unsetenv(ScreenHandOver::kSetting);
  }
  void TearDown() override {
    if (saved_)
      setenv(ScreenHandOver::kSetting, saved_->c_str(), 1);
    else
      unsetenv(ScreenHandOver::kSetting);
  }
  std::optional<std::string> saved_;
};

TEST_F(HandOverSetting, WhatOneProgramWritesTheNextReads) {
  std::optional<ScreenHandOver> made = ScreenHandOver::create();
  ASSERT_TRUE(made);
  // Inherited by programs started in place and by children.
  EXPECT_EQ(fcntl(made->fd(), F_GETFD) & FD_CLOEXEC, 0);
  ASSERT_NE(std::getenv(ScreenHandOver::kSetting), nullptr);
  EXPECT_EQ(std::string(std::getenv(ScreenHandOver::kSetting)), std::to_string(made->fd()));

  HandOver h;
  h.screen.writeAt(1, 1, "Menue", makeAttr(0, 7));
  h.screen.writeAt(25, 80, "#", makeAttr(15, 4));
  h.screen.locate(22, 14);
  h.screen.showCursor(true);
  h.screen.setCursorShape(0, 7);
  h.terminalShows = true;
  h.childEnded = true;
  h.writer = 4242;
  termios modes{};
  modes.c_lflag = ICANON | ECHO;
  modes.c_cc[VINTR] = 3;
  h.modes = modes;
  ASSERT_TRUE(made->write(h));

  std::optional<ScreenHandOver> found = ScreenHandOver::inherited();
  ASSERT_TRUE(found);
  std::optional<HandOver> got = found->read();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->screen.cells(), h.screen.cells());
  EXPECT_EQ(got->screen.cursorRow(), 22);
  EXPECT_EQ(got->screen.cursorCol(), 14);
  EXPECT_TRUE(got->screen.cursorVisible());
  EXPECT_EQ(got->screen.cursorShapeStart(), 0);
  EXPECT_TRUE(got->terminalShows);
  EXPECT_TRUE(got->childEnded);
  EXPECT_FALSE(got->parentWaits);
  EXPECT_EQ(got->writer, 4242);
  ASSERT_TRUE(got->modes);
  EXPECT_EQ(got->modes->c_lflag, modes.c_lflag);
  EXPECT_EQ(got->modes->c_cc[VINTR], 3);
  close(made->fd());
}

TEST_F(HandOverSetting, ASettingThatNamesNoHandOverIsIgnored) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  std::FILE* junk = std::tmpfile();
  ASSERT_NE(junk, nullptr);
  std::fputs(std::string(5000, 'x').c_str(), junk);
  std::fflush(junk);
  const std::string values[] = {"",
                                "abc",
                                "12x",
                                "-1",
                                " 3",
                                "99999",
                                "2147483648",
                                std::to_string(pipeFds[0]),
                                std::to_string(fileno(junk))};
  for (const std::string& v : values) {
    setenv(ScreenHandOver::kSetting, v.c_str(), 1);
    EXPECT_FALSE(ScreenHandOver::inherited()) << "'" << v << "'";
  }
  std::fclose(junk);
  close(pipeFds[0]);
  close(pipeFds[1]);
}

}  // namespace
}  // namespace finovar
