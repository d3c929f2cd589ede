// The guarantee register in a real terminal: started from the bank menu of
// either edition, a guarantee entered and found again, and item 4 back to
// the same edition of the bank program.
#include <gtest/gtest.h>

#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

class GarvelInTmux : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    const std::string program = std::string(FINOVAR_BIN_DIR) + "/" + GetParam();
    session_ = std::make_unique<TmuxSession>("env TERM=tmux-256color FINOVAR_DATE=1990-06-15 FINOVAR_PAUSE_SCALE=0 " +
                                             program + "; echo $? > rc");
    session_->start();
    ASSERT_TRUE(session_->waitForRow(20, "Zurück zu Dos")) << show(session_->rows());
  }
  std::unique_ptr<TmuxSession> session_;
};

TEST_P(GarvelInTmux, FromTheBankMenuAndBackToTheSameEdition) {
  session_->keys({"Down", "Enter"});
  ASSERT_TRUE(session_->waitForRow(11, "Zurück zum Bankmenü")) << show(session_->rows());
  EXPECT_NE(session_->rows()[7].find("Bürgschaften - Anlegen"), std::string::npos);

  // Item 1: one guarantee, confirmed; ESC in the next form's first field.
  session_->keys({"Enter"});
  ASSERT_TRUE(session_->waitForRow(3, "B Ü R G S C H A F T S U R K U N D E")) << show(session_->rows());
  session_->keys({"01.02.1990", "31.12.1991", "Enter", "1500", "Enter", "4711", "Enter", "Enter", "Bauherr Meier",
                  "Enter", "Enter", "Enter", "Enter", "Enter", "Enter"});
  ASSERT_TRUE(session_->waitForRow(24, "Sind Ihre Eingaben so richtig")) << show(session_->rows());
  session_->keys({"j"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return session_->rows()[12].find("Bauherr") == std::string::npos; }))
      << show(session_->rows());
  session_->keys({"Escape"});
  ASSERT_TRUE(session_->waitForRow(11, "Zurück zum Bankmenü")) << show(session_->rows());

  // Item 2: found by its number.
  session_->keys({"Down", "Enter"});
  ASSERT_TRUE(session_->waitForRow(24, "(A)lle")) << show(session_->rows());
  session_->keys({"n", "4711", "Enter"});
  ASSERT_TRUE(session_->waitForRow(13, "Bauherr Meier")) << show(session_->rows());
  EXPECT_NE(session_->rows()[8].find("1500.00 DM"), std::string::npos) << show(session_->rows());
  session_->keys({"Escape"});
  ASSERT_TRUE(session_->waitForRow(11, "Zurück zum Bankmenü")) << show(session_->rows());

  // Item 4 (ESC puts the bar there): the bank menu of the edition that started GARVEL.
  session_->keys({"Escape", "Enter"});
  ASSERT_TRUE(session_->waitForRow(20, "Zurück zu Dos")) << show(session_->rows());
  session_->keys({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter"});
  const bool extended = std::string(GetParam()) == "kestil1";
  ASSERT_TRUE(session_->waitForRow(extended ? 12 : 13, extended ? "1. Beleg-Nr." : "Verwendungszweck"))
      << GetParam() << " expected\n" << show(session_->rows());
  session_->keys({"Escape"});
  ASSERT_TRUE(session_->waitForRow(20, "Zurück zu Dos")) << show(session_->rows());
  session_->keys({"Escape", "Enter"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session_->file("rc").empty(); })) << show(session_->rows());
  EXPECT_EQ(session_->file("rc"), "0\n");
}

INSTANTIATE_TEST_SUITE_P(Editions, GarvelInTmux, ::testing::Values("tambro1", "kestil1"));

}  // namespace
}  // namespace finovar::test
