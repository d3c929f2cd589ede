// A printer that is not there, in a real terminal: the fault is shown and
// retried until the user gives the printing up with ESC; a program asked to
// end while it waits for the printer ends at once, the terminal put back.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

class PrinterFaultInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    const std::string program = std::string(FINOVAR_BIN_DIR) + "/tambro1";
    session_ = std::make_unique<TmuxSession>(
        "stty -g > before; env TERM=tmux-256color FINOVAR_DATE=1990-06-15 FINOVAR_PAUSE_SCALE=1 "
        "FINOVAR_PRINTER=/dev/finovar-no-such-lp sh -c 'echo $$ > pid; exec " +
        program + "'; echo $? > rc; stty -g > after");
    // One stored transfer of the standard edition (412 bytes, all blank).
    std::ofstream(session_->dir() / "NUEBER.90", std::ios::binary) << std::string(412, ' ');
    session_->start();
    ASSERT_TRUE(session_->waitForRow(20, "Zurück zu Dos")) << show(session_->rows());
    // Item 9, "(D)rucken von - bis", from 1 to 1.
    session_->keys({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter"});
    ASSERT_TRUE(session_->waitForRow(24, "(D)rucken von - bis")) << show(session_->rows());
    session_->keys({"d"});
    ASSERT_TRUE(session_->waitForRow(2, "Drucke")) << show(session_->rows());
    session_->keys({"1", "Enter", "1", "Enter"});
    ASSERT_TRUE(session_->waitForRow(24, "Bitte den Drucker einschalten")) << show(session_->rows());
  }
  bool ended() const {
    return TmuxSession::waitFor([&] { return !session_->file("after").empty(); }, std::chrono::seconds(5));
  }
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(PrinterFaultInTmux, EscGivesThePrintingUpAndTheFunctionGoesOn) {
  session_->keys({"x"});  // any other key tries again
  session_->keys({"Escape"});
  EXPECT_TRUE(session_->waitForRow(24, "Druck abgebrochen")) << show(session_->rows());
  EXPECT_TRUE(session_->waitForRow(24, "(D)rucken von - bis")) << show(session_->rows());
  EXPECT_FALSE(std::filesystem::exists("/dev/finovar-no-such-lp"));
  session_->keys({"Escape"});
  ASSERT_TRUE(session_->waitForRow(20, "Zurück zu Dos")) << show(session_->rows());
}

TEST_F(PrinterFaultInTmux, TerminateEndsTheProgramAtOnceWithTheTerminalPutBack) {
  const std::string pid = session_->file("pid");
  ASSERT_FALSE(pid.empty());
  runCommand({"kill", "-TERM", pid.substr(0, pid.find('\n'))});
  ASSERT_TRUE(ended()) << "still running 5 s after SIGTERM\n" << show(session_->rows());
  EXPECT_EQ(session_->file("before"), session_->file("after"));
}

}  // namespace
}  // namespace finovar::test
