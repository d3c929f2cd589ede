// DORMIX in a real terminal: opened from either edition of the bank
// program, an address and an appointment entered, the appointment printed,
// and back in the same edition; ended by a signal with the terminal put back
// and no bank program started.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>

#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

const std::string kEnv = "env TERM=tmux-256color FINOVAR_DATE=1990-06-15 FINOVAR_PAUSE_SCALE=0 ";

std::vector<std::string> chars(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.push_back(c == ' ' ? "Space" : std::string(1, c));
  return keys;
}

class DormixFromTheBank : public ::testing::TestWithParam<const char*> {};

TEST_P(DormixFromTheBank, AnAddressAndAnAppointmentThenBackToTheSameEdition) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const std::string edition = GetParam();
  // One process throughout: the bank program, DORMIX in its place, the bank program again.
  TmuxSession s("unset FINOVAR_EDITION; sh -c 'echo $$ > pid; exec " + kEnv + std::string(FINOVAR_BIN_DIR) + "/" +
                edition + "'; echo $? > rc");
  s.start();
  ASSERT_TRUE(s.waitForRow(20, "Zurück zu Dos")) << show(s.rows());
  s.keys({"Enter"});  // item 1: the address manager in place of the bank program
  ASSERT_TRUE(s.waitForRow(3, "A D R E S S E N")) << show(s.rows());
  EXPECT_TRUE(s.waitForRow(13, "Zurück zum Bankprogramm."));

  s.keys({"Enter"});
  ASSERT_TRUE(s.waitForRow(5, "Adressen Anlegen")) << show(s.rows());
  for (const char* field : {"Herrn", "Meier", "Hans", "", "Hauptstr. 5"}) {
    s.keys(chars(field));
    s.keys({"Enter"});
  }
  s.keys(chars("53111Bonn"));
  s.keys({"Enter"});
  s.keys(chars("0228 123456"));
  for (int i = 0; i < 7; ++i) s.keys({"Enter"});
  ASSERT_TRUE(s.waitForRow(23, "(S)peichern")) << show(s.rows());
  s.keys({"s"});
  ASSERT_TRUE(s.waitForRow(23, "(N)eue Adresse")) << show(s.rows());
  s.keys({"Escape"});
  ASSERT_TRUE(s.waitForRow(18, "Adressen gespeichert :      1")) << show(s.rows());

  s.keys({"Down", "Down", "Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(s.waitForRow(5, "Termine Anlegen")) << show(s.rows());
  s.keys(chars("20.06.199009:3001:30Mei"));
  s.keys({"Enter"});
  ASSERT_TRUE(s.waitForRow(11, "0228 123456")) << "the telephone of the address\n" << show(s.rows());
  s.keys(chars("Angebot"));
  s.keys({"Enter", "Enter", "Enter"});
  ASSERT_TRUE(s.waitForRow(23, "(S)peichern")) << show(s.rows());
  s.keys({"s"});
  ASSERT_TRUE(s.waitForRow(23, "(N)euer Termin")) << show(s.rows());
  s.keys({"Escape"});
  ASSERT_TRUE(s.waitForRow(19, "Termine im Jahr 1990 :      1")) << show(s.rows());

  // Item 8: the list of June; item 9: its printout.
  s.keys({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(s.waitForRow(5, "Termine Auflisten")) << show(s.rows());
  s.keys(chars("01.06.199030.06.1990"));
  ASSERT_TRUE(s.waitForRow(1, "Datum")) << show(s.rows());
  s.keys({"Space"});
  ASSERT_TRUE(s.waitForRow(25, "1 von 1 Terminen gezeigt")) << show(s.rows());
  EXPECT_TRUE(s.waitForRow(19, " 20.06.1990 09:30 01:30 Mei")) << show(s.rows());
  s.keys({"Space"});
  ASSERT_TRUE(s.waitForRow(13, "Zurück zum Bankprogramm.")) << show(s.rows());
  s.keys({"Up", "Up", "Enter"});
  ASSERT_TRUE(s.waitForRow(5, "Termine Drucken")) << show(s.rows());
  s.keys({"Down", "Down"});  // the period offered: the one just listed
  ASSERT_TRUE(TmuxSession::waitFor([&] { return s.file("LPT1.PRN").find("Angebot") != std::string::npos; }))
      << show(s.rows());

  // ESC in DORMIX's menu: back in the edition that started it.
  ASSERT_TRUE(s.waitForRow(13, "Zurück zum Bankprogramm.")) << show(s.rows());
  s.keys({"Escape"});
  ASSERT_TRUE(s.waitForRow(3, "H A U P T M E N")) << show(s.rows());
  const std::string program = "/proc/" + std::to_string(std::stoi(s.file("pid"))) + "/comm";
  std::ifstream comm(program);
  std::string running;
  std::getline(comm, running);
  EXPECT_EQ(running, edition);
  s.keys({"Escape", "Enter"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return s.file("rc") == "0\n"; })) << show(s.rows());
  EXPECT_EQ(s.file("dormix.dat").size(), 465u);
  EXPECT_EQ(s.file("TERMIN.90").size(), 190u);
}

INSTANTIATE_TEST_SUITE_P(Editions, DormixFromTheBank, ::testing::Values("tambro1", "kestil1"));

class DormixSignal : public ::testing::TestWithParam<int> {};

TEST_P(DormixSignal, EndsItPutsTheTerminalBackAndStartsNothing) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s("stty -g > before; sh -c 'echo $$ > pid; exec " + kEnv + std::string(FINOVAR_BIN_DIR) +
                "/dormix'; echo $? > rc; stty -g > after");
  s.start();
  ASSERT_TRUE(s.waitForRow(13, "Zurück zum Bankprogramm.")) << show(s.rows());
  s.keys({"Enter"});  // in a field of the address screen
  ASSERT_TRUE(s.waitForRow(5, "Adressen Anlegen")) << show(s.rows());
  ASSERT_EQ(kill(std::stoi(s.file("pid")), GetParam()), 0);
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !s.file("after").empty(); })) << "still running: " << show(s.rows());
  EXPECT_EQ(s.file("before"), s.file("after"));
  EXPECT_TRUE(s.cursor().visible);
  for (const std::string& row : s.rows()) EXPECT_EQ(row.find_first_not_of(' '), std::string::npos) << row;
}

INSTANTIATE_TEST_SUITE_P(Signals, DormixSignal, ::testing::Values(SIGTERM, SIGHUP));

}  // namespace
}  // namespace finovar::test
