// The launcher and the information program in a real terminal: the title
// pictures and the bank menu after them; a key that cancels the start and
// leaves the first picture; the information screen left after its key.
#include <gtest/gtest.h>

#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

std::string program(const char* name) { return std::string(FINOVAR_BIN_DIR) + "/" + name; }

// The row (1-based) that holds `part`, 0 when none does. After a program has
// ended the shell goes on below its screen, which moves up by one row.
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
  EXPECT_EQ(rowWith(rows, "B A N K V E R W A L T U N G"), 8) << show(rows);
  EXPECT_EQ(rowWith(rows, "Bitte warten - eine Taste bricht den Start ab"), 23) << show(rows);
}

TEST(VolperaInTmux, TheSampleScreenStaysAfterItsKey) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session("env TERM=tmux-256color " + program("volpera") + "; echo $? > rc");
  session.start();
  ASSERT_TRUE(session.waitForRow(12, "BANK-SCHECK-ÜBERWEISUNG-RECHNUNGSKÜRZUNG-LASTSCHRIFT")) << show(session.rows());
  EXPECT_EQ(session.colours().at(12, 10).style, (TextStyle{30, 47})) << "black on the grey paper";
  session.keys({"F5"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return session.file("rc") == "0\n"; })) << show(session.rows());
  EXPECT_EQ(rowWith(session.rows(), "RECHNUNGSKÜRZUNGSBERICHTE FÜR RECHNUNGSSTELLER"), 22) << show(session.rows());
  EXPECT_EQ(rowWith(session.rows(), "BANK-SCHECK-ÜBERWEISUNG-RECHNUNGSKÜRZUNG-LASTSCHRIFT"), 11);
}

}  // namespace
}  // namespace finovar::test
