// The launcher and the information program in a real terminal: the title
// pictures and the bank menu after them; a key that cancels the start and
// leaves the first picture; a missing program file told and named; the
// information screen left after its key. A screen that stays at the end
// stays whole, in its rows: the cursor waits in the last row for the shell.
#include <gtest/gtest.h>

#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

std::string program(const char* name) { return std::string(FINOVAR_BIN_DIR) + "/" + name; }

// The row (1-based) that holds `part`, 0 when none does.
int rowWith(const std::vector<std::string>& rows, const std::string& part) {
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (rows[r].find(part) != std::string::npos) return static_cast<int>(r) + 1;
  return 0;
}

TEST(LauncherInTmux, TitlePicturesThenTheBankMenu) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session("env TERM=tmux-256color FINOVAR_DATE=1990-06-15 " + program("tambro") + "; echo $? > rc");
  session.start();
  ASSERT_TRUE(session.waitForRow(9, "B A N K V E R W A L T U N G")) << show(session.rows());
  ASSERT_TRUE(session.waitForRow(3, "A D R E S S E N   -   V E R W A L T U N G")) << show(session.rows());
  ASSERT_TRUE(session.waitForRow(20, "Zurück zu Dos")) << show(session.rows());
  EXPECT_EQ(session.rows()[0].rfind(" ▄ ▐ 15.06.1990▐ F I N O V A R", 0), 0u) << show(session.rows());
  EXPECT_EQ(session.file("rc"), "") << "the bank program runs in the launcher's place";
}

TEST(LauncherInTmux, AKeyCancelsTheStartAndTheFirstPictureStays) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session("env TERM=tmux-256color " + program("tambro") + "; echo $? > rc");
  session.start();
  ASSERT_TRUE(TmuxSession::waitFor([&] { return session.rows()[0].find("═") != std::string::npos; }));
  session.keys({"Space"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return session.file("rc") == "0\n"; })) << show(session.rows());
  const std::vector<std::string> rows = session.rows();
  EXPECT_EQ(rowWith(rows, "B A N K V E R W A L T U N G"), 9) << show(rows);
  EXPECT_EQ(rowWith(rows, "Bitte warten - eine Taste bricht den Start ab"), 24) << show(rows);
  EXPECT_NE(rows[0].find("═"), std::string::npos) << "the picture's first row is still there\n" << show(rows);
  EXPECT_EQ(session.cursor().y, 24);
}

TEST(LauncherInTmux, AMissingProgramFileIsToldNamedAndEndsWithStatusOne) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session("mkdir bin && cp " + program("tambro") + " " + program("tambro1") + " " + program("rospel") +
                      " " + program("quimbel") + " bin/ && env TERM=tmux-256color bin/tambro; echo $? > rc");
  session.start();
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session.file("rc").empty(); })) << show(session.rows());
  EXPECT_EQ(session.file("rc"), "1\n");
  const std::vector<std::string> rows = session.rows();
  // The 160 characters fill rows 1 and 2 (tmux drops the blank at the end of each row).
  EXPECT_EQ(rows[0], "Es fehlen Programmdateien um das Programm zu starten. Bitte überprüfen !  Falls") << show(rows);
  EXPECT_EQ(rows[1], "Sie das Problem nicht lösen können, wenden Sie sich bitte an Ihren Lieferanten.");
  const std::string named = "Programmdatei fehlt: " + (session.dir() / "bin" / "dormix").string();
  EXPECT_EQ((rows[2] + rows[3]).substr(0, named.size()), named) << show(rows);
  EXPECT_EQ(session.colours().at(1, 1).style, (TextStyle{30, 47})) << "black on white";
  EXPECT_EQ(session.cursor().y, 24);
}

TEST(VolperaInTmux, TheSampleScreenStaysAfterItsKey) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session("env TERM=tmux-256color " + program("volpera") + "; echo $? > rc");
  session.start();
  ASSERT_TRUE(session.waitForRow(12, "BANK-SCHECK-ÜBERWEISUNG-RECHNUNGSKÜRZUNG-LASTSCHRIFT")) << show(session.rows());
  EXPECT_EQ(session.colours().at(12, 10).style, (TextStyle{30, 47})) << "black on the grey paper";
  const std::vector<std::string> shown = session.rows();
  session.keys({"F5"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return session.file("rc") == "0\n"; })) << show(session.rows());
  EXPECT_EQ(session.rows(), shown) << "the whole sample screen stays\n" << show(session.rows());
  EXPECT_EQ(rowWith(session.rows(), "RECHNUNGSKÜRZUNGSBERICHTE FÜR RECHNUNGSSTELLER"), 23);
  EXPECT_EQ(session.cursor().y, 24);
  EXPECT_TRUE(session.cursor().visible);
}

}  // namespace
}  // namespace finovar::test
