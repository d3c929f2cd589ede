#include "platform/terminal/keyboard.h"

#include <gtest/gtest.h>

#include "platform/terminal/headless_terminal.h"

namespace finovar {
namespace {

// A terminal whose user has asked the program to end.
class EndingTerminal : public HeadlessTerminal {
 public:
  using HeadlessTerminal::HeadlessTerminal;
  bool endRequested() const override { return true; }
};

TEST(KeyboardEnd, KeyWaitsReturnEscOnceTheEndIsAsked) {
  EndingTerminal t("abc");
  VideoMemory v;
  Keyboard k(t, v);
  EXPECT_EQ(k.wait(), keys::Esc);
  EXPECT_EQ(k.waitRaw(), keys::Esc);
  EXPECT_EQ(k.poll(), keys::Esc);
}

TEST(KeyboardEndDeathTest, AProgramThatKeepsWaitingIsEnded) {
  EXPECT_EXIT(
      {
        EndingTerminal t;
        VideoMemory v;
        Keyboard k(t, v);
        for (;;) k.wait();
      },
      ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace finovar
