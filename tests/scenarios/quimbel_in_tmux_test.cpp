// The help program run from the bank menu in a real terminal: its windows
// stand over the menu with the cursor where each begins, and after the last
// key the menu is back as it was.
#include <gtest/gtest.h>

#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

TEST(QuimbelInTmux, WindowsOverTheMenuAndTheMenuBackAfterTheLastKey) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const std::string bank = std::string(FINOVAR_BIN_DIR) + "/tambro1";
  TmuxSession session("env TERM=tmux-256color FINOVAR_DATE=1990-06-15 FINOVAR_PAUSE_SCALE=0 " + bank +
                      "; echo $? > rc");
  session.start();
  ASSERT_TRUE(session.waitForRow(20, "Zurück zu Dos")) << show(session.rows());
  const std::vector<std::string> menu = session.rows();

  for (int i = 0; i < 6; ++i) session.keys({"Down"});
  session.keys({"Enter"});
  ASSERT_TRUE(session.waitForRow(14, "Zum weiterblättern irgendeine Taste drücken.")) << show(session.rows());
  std::vector<std::string> rows = session.rows();
  EXPECT_EQ(rows[12].substr(rows[12].find("╔")), "╔" + [] {
    std::string bar;
    for (int i = 0; i < 47; ++i) bar += "═";
    return bar;
  }() + "╗") << show(rows);
  EXPECT_EQ(rows[2], menu[2]) << "the menu stands around the window";
  EXPECT_EQ(rows[11], menu[11]);
  VtModel vt = session.colours();
  EXPECT_EQ(vt.at(13, 16).style, (TextStyle{34, 46})) << "frame blue on cyan";
  EXPECT_EQ(vt.at(14, 18).style, (TextStyle{30, 46})) << "text black on cyan";
  EXPECT_EQ(vt.at(14, 65).style.bg, 40) << "shadow on black";
  // The cursor stands where the window begins: row 13, column 1, shown.
  TmuxSession::Cursor c = session.cursor();
  EXPECT_EQ(c.y, 12);
  EXPECT_EQ(c.x, 0);
  EXPECT_TRUE(c.visible);

  // The statistics window counts the standard edition's files of 1990.
  session.keys({"x"});
  ASSERT_TRUE(session.waitForRow(5, "Sie haben bisher  0  Benutzerkonten angelegt.")) << show(session.rows());
  EXPECT_NE(session.rows()[6].find("Sie haben bisher  0  Überweisungen angelegt."), std::string::npos);
  c = session.cursor();
  EXPECT_EQ(c.y, 3) << "row 4";
  EXPECT_EQ(c.x, 0);
  EXPECT_TRUE(c.visible);
  EXPECT_TRUE(std::filesystem::exists(session.dir() / "NUEBER.90"));
  EXPECT_FALSE(std::filesystem::exists(session.dir() / "UEBER.90"));

  // Twelve more windows, each until its key; the last one gives the menu back.
  for (int i = 0; i < 12; ++i) {
    const std::vector<std::string> before = session.rows();
    session.keys({"Enter"});
    ASSERT_TRUE(TmuxSession::waitFor([&] { return session.rows() != before; })) << "window " << i + 3;
  }
  ASSERT_TRUE(session.waitForRow(6, "Die Tastenfunktionen sind einfach")) << show(session.rows());
  session.keys({"F1"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return session.rows() == menu; })) << show(session.rows());
  EXPECT_EQ(session.file("rc"), "");
}

}  // namespace
}  // namespace finovar::test
