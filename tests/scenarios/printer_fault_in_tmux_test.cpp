// A printer that is not there, in a real terminal: the fault is shown and
// retried until the user gives the printing up with ESC; a program asked to
// end while it waits for the printer ends at once, the terminal put back.
// A print command that hangs: ESC gives the printing up at once and the
// command ends with all it started.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "tests/platform/processes.h"
#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

// The bank program with `printer` (a FINOVAR_PRINTER value, quoted for the
// shell) and one stored transfer, printing the range 1 to 1.
std::unique_ptr<TmuxSession> printingARange(const std::string& printer) {
  const std::string program = std::string(FINOVAR_BIN_DIR) + "/tambro1";
  auto session = std::make_unique<TmuxSession>(
      "stty -g > before; env TERM=tmux-256color FINOVAR_DATE=1990-06-15 FINOVAR_PAUSE_SCALE=1 "
      "FINOVAR_PRINTER=" +
      printer + " sh -c 'echo $$ > pid; exec " + program + "'; echo $? > rc; stty -g > after");
  // One stored transfer of the standard edition (412 bytes, all blank).
  std::ofstream(session->dir() / "NUEBER.90", std::ios::binary) << std::string(412, ' ');
  session->start();
  EXPECT_TRUE(session->waitForRow(20, "Zurück zu Dos")) << show(session->rows());
  // Item 9, "(D)rucken von - bis", from 1 to 1.
  session->keys({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter"});
  EXPECT_TRUE(session->waitForRow(24, "(D)rucken von - bis")) << show(session->rows());
  session->keys({"d"});
  EXPECT_TRUE(session->waitForRow(2, "Drucke")) << show(session->rows());
  session->keys({"1", "Enter", "1", "Enter"});
  return session;
}

class PrinterFaultInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    session_ = printingARange("/dev/finovar-no-such-lp");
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

// The command the shell starts for the job ("sleep") is not the shell itself,
// so that ending the shell alone would leave it behind.
TEST(HangingPrintCommandInTmux, EscGivesThePrintingUpAndTheCommandEndsWhole) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const std::vector<std::string> command = {"sleep", "4321." + std::to_string(getpid())};
  std::unique_ptr<TmuxSession> session = printingARange("'|" + command[0] + " " + command[1] + "; true'");
  ASSERT_TRUE(session->waitForRow(24, "Drucke ...  Esc = Abbruch")) << show(session->rows());
  ASSERT_EQ(processesRunning(command), 1);
  session->keys({"Escape", "Escape", "Escape"});
  EXPECT_TRUE(session->waitForRow(24, "Druck abgebrochen")) << show(session->rows());
  EXPECT_TRUE(TmuxSession::waitFor([&] { return processesRunning(command) == 0; }))
      << "the print command is ended";
  // The ESCs gave the printing up and nothing more: the function goes on.
  EXPECT_TRUE(session->waitForRow(24, "(D)rucken von - bis")) << show(session->rows());
  session->keys({"Escape"});
  ASSERT_TRUE(session->waitForRow(20, "Zurück zu Dos")) << show(session->rows());
  session->keys({"Up", "Enter"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session->file("after").empty(); })) << show(session->rows());
  EXPECT_EQ(session->file("rc"), "0\n");
}

}  // namespace
}  // namespace finovar::test
