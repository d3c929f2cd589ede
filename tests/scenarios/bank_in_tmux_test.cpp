// The bank program in a real terminal: the menu drawn, the bar moved with
// the arrow keys, a screen of a function and back, and the terminal in
// order after Enter on the last item.
#include <gtest/gtest.h>

#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

class BankInTmux : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    const std::string program = std::string(FINOVAR_BIN_DIR) + "/" + GetParam();
    session_ = std::make_unique<TmuxSession>("stty -g > before; env TERM=tmux-256color FINOVAR_DATE=1990-06-15 "
                                             "FINOVAR_PAUSE_SCALE=0 " +
                                             program + "; echo $? > rc; stty -g > after");
    session_->start();
    ASSERT_TRUE(session_->waitForRow(20, "Zurück zu Dos")) << show(session_->rows());
  }
  // The row (1-based) of the highlighted menu item, 0 when none.
  int barRow() const {
    VtModel vt = session_->colours();
    const TextStyle bar{30, 47};
    for (int r = 4; r <= 20; ++r)
      if (vt.at(r, 26).style == bar && vt.at(r, 49).style == bar) return r;
    return 0;
  }
  bool barOn(int row) const {
    return TmuxSession::waitFor([&] { return barRow() == row; }, std::chrono::seconds(5));
  }
  std::unique_ptr<TmuxSession> session_;
};

TEST_P(BankInTmux, MenuBarKeysAFunctionAndTheEnd) {
  std::vector<std::string> rows = session_->rows();
  EXPECT_EQ(rows[0].rfind(" ▄ ▐ 15.06.1990▐ F I N O V A R - VER 1.2", 0), 0u) << show(rows);
  EXPECT_NE(rows[3].find("ADRESSEN - VERWALTUNG..."), std::string::npos);
  EXPECT_TRUE(barOn(4)) << show(rows);

  session_->keys({"Down", "Down"});
  EXPECT_TRUE(barOn(6));
  session_->keys({"Up", "Up", "Up"});
  EXPECT_TRUE(barOn(20)) << "Up on item 1 goes to item 17";
  session_->keys({"Down"});
  EXPECT_TRUE(barOn(4)) << "Down on item 17 goes to item 1";

  // Item 3: the user account screen, left with ESC, the menu back as it was.
  session_->keys({"Down", "Down", "Enter"});
  ASSERT_TRUE(session_->waitForRow(5, "Benutzner Konto Anlegen")) << show(session_->rows());
  session_->keys({"Escape"});
  ASSERT_TRUE(session_->waitForRow(20, "Zurück zu Dos")) << show(session_->rows());
  EXPECT_TRUE(barOn(4));

  session_->keys({"Escape"});
  EXPECT_TRUE(barOn(20));
  session_->keys({"Enter"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session_->file("after").empty(); })) << show(session_->rows());
  EXPECT_EQ(session_->file("rc"), "0\n");
  EXPECT_EQ(session_->file("before"), session_->file("after"));
  EXPECT_TRUE(session_->cursor().visible);
  rows = session_->rows();
  for (std::size_t r = 1; r < rows.size(); ++r) EXPECT_EQ(rows[r].find_first_not_of(' '), std::string::npos) << r;
}

INSTANTIATE_TEST_SUITE_P(Editions, BankInTmux, ::testing::Values("tambro1", "kestil1"));

}  // namespace
}  // namespace finovar::test
