// Stop and quit signals from outside while a program of the suite holds the
// terminal: stopped, the terminal is the shell's again (modes, cursor);
// continued, the program takes it back and redraws; a quit puts it back
// before the program ends. Asked to end (SIGTERM, SIGHUP, SIGINT), every
// program puts the terminal back and ends with 128 + the signal's number,
// so that a caller can tell a killed run from a normal end.
#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>
#include <tuple>

#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

class SignalsInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    const std::string program = std::string(FINOVAR_BIN_DIR) + "/tambro1";
    session_ = std::make_unique<TmuxSession>(
        "stty -g > before; ulimit -c 0; env TERM=tmux-256color FINOVAR_DATE=1990-06-15 FINOVAR_PAUSE_SCALE=0 "
        "sh -c 'echo $$ > pid; exec " +
        program + "'; echo $? > rc; stty -g > after");
    session_->start();
    ASSERT_TRUE(session_->waitForRow(20, "Zurück zu Dos")) << show(session_->rows());
    const std::string pid = session_->file("pid");
    pid_ = pid.substr(0, pid.find('\n'));
    tty_ = session_->tmux({"display", "-p", "#{pane_tty}"}).out;
    tty_ = tty_.substr(0, tty_.find('\n'));
  }
  std::string modesNow() const {
    const Command c = runCommand({"stty", "-F", tty_, "-g"});
    return c.out;
  }
  std::unique_ptr<TmuxSession> session_;
  std::string pid_, tty_;
};

// Stopping needs a shell with job control: an interactive one, as the user has.
TEST(StopInTmux, AStoppedProgramGivesTheTerminalBackAndTakesItAgainWhenContinued) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session("stty -g > before; PS1='$ ' exec dash -i");
  session.start();
  const std::string program = std::string(FINOVAR_BIN_DIR) + "/tambro1";
  session.tmux({"send-keys", "-t", "t", "-l",
                "TERM=tmux-256color FINOVAR_DATE=1990-06-15 FINOVAR_PAUSE_SCALE=0 sh -c 'echo $$ > pid; exec " +
                    program + "'"});
  session.keys({"Enter"});
  ASSERT_TRUE(session.waitForRow(20, "Zurück zu Dos")) << show(session.rows());
  std::string pid = session.file("pid"), tty = session.tmux({"display", "-p", "#{pane_tty}"}).out;
  pid = pid.substr(0, pid.find('\n'));
  tty = tty.substr(0, tty.find('\n'));
  const auto modes = [&] { return runCommand({"stty", "-F", tty, "-g"}).out; };
  const std::string before = session.file("before");
  ASSERT_NE(modes(), before) << "the program runs in raw mode";

  runCommand({"kill", "-TSTP", pid});
  EXPECT_TRUE(TmuxSession::waitFor([&] { return modes() == before; }, std::chrono::seconds(5)))
      << "stopped, the terminal's modes are the shell's";
  EXPECT_TRUE(session.cursor().visible);
  session.tmux({"send-keys", "-t", "t", "-l", "clear"});
  session.keys({"Enter"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return session.rows()[19].find("Zurück") == std::string::npos; }));
  session.tmux({"send-keys", "-t", "t", "-l", "fg"});
  session.keys({"Enter"});
  EXPECT_TRUE(TmuxSession::waitFor([&] { return modes() != before; }, std::chrono::seconds(5)));
  EXPECT_TRUE(session.waitForRow(20, "Zurück zu Dos")) << "drawn again\n" << show(session.rows());
  session.keys({"Up", "Enter"});
  EXPECT_TRUE(TmuxSession::waitFor([&] { return modes() == before; }, std::chrono::seconds(5)));
}

TEST_F(SignalsInTmux, QuitPutsTheTerminalBackBeforeTheProgramEnds) {
  runCommand({"kill", "-QUIT", pid_});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session_->file("after").empty(); })) << show(session_->rows());
  EXPECT_EQ(session_->file("rc"), std::to_string(128 + SIGQUIT) + "\n");
  EXPECT_EQ(session_->file("before"), session_->file("after"));
  EXPECT_TRUE(session_->cursor().visible);
}

struct ProgramOnScreen {
  const char* name;
  int row;
  const char* shows;  // what stands in `row` once the program waits for keys
};

constexpr ProgramOnScreen kPrograms[] = {
    {"tambro1", 20, "Zurück zu Dos"},
    {"kestil1", 20, "Zurück zu Dos"},
    {"garvel", 11, "Zurück zum Bankmenü"},
    {"dormix", 13, "Zurück zum Bankprogramm"},
    {"quimbel", 14, "Zum weiterblättern irgendeine Taste drücken."},
    {"rospel", 14, "Zum weiterblättern irgendeine Taste drücken."},
    {"volpera", 12, "BANK-SCHECK-ÜBERWEISUNG-RECHNUNGSKÜRZUNG-LASTSCHRIFT"},
};

void PrintTo(const ProgramOnScreen& p, std::ostream* os) { *os << p.name; }

class EndSignalInTmux : public ::testing::TestWithParam<std::tuple<ProgramOnScreen, int>> {};

TEST_P(EndSignalInTmux, TheTerminalIsPutBackAndTheStatusTellsTheSignal) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const auto [program, signal] = GetParam();
  TmuxSession session("stty -g > before; env TERM=tmux-256color FINOVAR_DATE=1990-06-15 FINOVAR_PAUSE_SCALE=0 "
                      "sh -c 'echo $$ > pid; exec " +
                      std::string(FINOVAR_BIN_DIR) + "/" + program.name + "'; echo $? > rc; stty -g > after");
  session.start();
  ASSERT_TRUE(session.waitForRow(program.row, program.shows)) << show(session.rows());
  const std::string pid = session.file("pid");
  ASSERT_EQ(kill(std::stoi(pid), signal), 0);
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session.file("after").empty(); })) << show(session.rows());
  EXPECT_EQ(session.file("rc"), std::to_string(128 + signal) + "\n");
  EXPECT_EQ(session.file("before"), session.file("after"));
  EXPECT_TRUE(session.cursor().visible);
}

INSTANTIATE_TEST_SUITE_P(ProgramsAndSignals, EndSignalInTmux,
                         ::testing::Combine(::testing::ValuesIn(kPrograms),
                                            ::testing::Values(SIGTERM, SIGHUP, SIGINT)),
                         [](const auto& info) {
                           const int signal = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  (signal == SIGTERM ? "TERM" : signal == SIGHUP ? "HUP" : "INT");
                         });

}  // namespace
}  // namespace finovar::test
