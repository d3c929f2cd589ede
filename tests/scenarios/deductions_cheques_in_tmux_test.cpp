// Deductions and cheques in a real terminal, as a user tries them: a
// deduction entered, looked up, printed (the printer file read back) and
// listed; a cheque entered and listed. In both editions.
#include <gtest/gtest.h>

#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

class DeductionsChequesInTmux : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    const std::string program = std::string(FINOVAR_BIN_DIR) + "/" + GetParam();
    session_ = std::make_unique<TmuxSession>("env TERM=tmux-256color FINOVAR_DATE=1990-06-15 "
                                             "FINOVAR_PAUSE_SCALE=0 " +
                                             program + "; echo $? > rc");
    session_->start();
    ASSERT_TRUE(session_->waitForRow(20, "Zurück zu Dos")) << show(session_->rows());
  }
  // Menu item n from the bar on item 1.
  void item(int n) const {
    std::vector<std::string> keys(static_cast<std::size_t>(n - 1), "Down");
    keys.push_back("Enter");
    session_->keys(keys);
  }
  std::unique_ptr<TmuxSession> session_;
};

TEST_P(DeductionsChequesInTmux, EnterLookUpPrintAndList) {
  item(12);
  ASSERT_TRUE(session_->waitForRow(4, "Rechnungskürzungen Eintragen")) << show(session_->rows());
  session_->keys({"0815", "Enter", "15.06.1990", "Huber", "Enter"});
  session_->keys({"1", "Enter", "2", "Enter", "A-77", "Enter", "10", "Enter", "10", "Enter"});
  ASSERT_TRUE(session_->waitForRow(11, "100.00 DM")) << show(session_->rows());
  session_->keys({"F10"});
  ASSERT_TRUE(session_->waitForRow(25, "Beim Verlassen der letzten Eingabezeile")) << show(session_->rows());
  ASSERT_TRUE(session_->waitForRow(7, "100.00 DM")) << show(session_->rows());
  session_->keys({"Zu teuer", "Enter"});
  ASSERT_TRUE(session_->waitForRow(20, "Zurück zu Dos")) << show(session_->rows());

  item(13);
  ASSERT_TRUE(session_->waitForRow(25, "(L)isten")) << show(session_->rows());
  session_->keys({"e", "815", "Enter"});
  ASSERT_TRUE(session_->waitForRow(1, "Nr.: 1")) << show(session_->rows());
  EXPECT_TRUE(session_->waitForRow(6, "0815"));
  session_->keys({"d"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return session_->file("LPT1.PRN").size() > 1000; }));
  const std::string printed = session_->file("LPT1.PRN");
  std::size_t lines = 0;
  for (std::size_t p = printed.find("\r\n"); p != std::string::npos; p = printed.find("\r\n", p + 2)) ++lines;
  EXPECT_EQ(lines, 73u);
  EXPECT_EQ(printed.substr(12, 4), "\033M\033E");
  EXPECT_NE(printed.find("114.00 DM"), std::string::npos);
  session_->keys({"l"});
  ASSERT_TRUE(session_->waitForRow(19, "0815")) << show(session_->rows());
  session_->keys({"x"});
  ASSERT_TRUE(session_->waitForRow(22, "14.00 DM")) << show(session_->rows());
  EXPECT_TRUE(session_->waitForRow(23, "114.00 DM"));
  EXPECT_TRUE(session_->waitForRow(1, "Es ist kein weiterer Datensatz vorhanden."));
  session_->keys({"x"});
  ASSERT_TRUE(session_->waitForRow(25, "(L)isten")) << show(session_->rows());
  session_->keys({"Escape"});
  ASSERT_TRUE(session_->waitForRow(20, "Zurück zu Dos")) << show(session_->rows());

  item(14);
  ASSERT_TRUE(session_->waitForRow(24, "Bitte makieren Sie die Scheckart")) << show(session_->rows());
  session_->keys({"Enter", "x"});
  session_->keys({"000123", "Enter", "15.06.1990", "4711", "Enter", "Sparkasse", "Enter", "Huber", "Enter", "Bonn",
                  "Enter", "250.5", "Enter", "Miete", "Enter", "Enter", "Enter", "Enter"});
  ASSERT_TRUE(session_->waitForRow(24, "(Ä)ndern")) << show(session_->rows());
  EXPECT_NE(session_->rows()[6].find("Barscheck :  X"), std::string::npos) << show(session_->rows());
  session_->keys({"l"});
  ASSERT_TRUE(session_->waitForRow(21, "000123")) << show(session_->rows());
  session_->keys({"x"});
  ASSERT_TRUE(session_->waitForRow(23, "250.50 DM")) << show(session_->rows());
  session_->keys({"x"});
  ASSERT_TRUE(session_->waitForRow(24, "Alle (L)isten")) << show(session_->rows());
  session_->keys({"Escape"});
  ASSERT_TRUE(session_->waitForRow(20, "Zurück zu Dos")) << show(session_->rows());
  session_->keys({"Escape", "Enter"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session_->file("rc").empty(); })) << show(session_->rows());
  EXPECT_EQ(session_->file("rc"), "0\n");
  EXPECT_EQ(session_->file("KUERZ.90").size(), 600u);
  EXPECT_EQ(session_->file("SCHECK.90").size(), 300u);
}

INSTANTIATE_TEST_SUITE_P(Editions, DeductionsChequesInTmux, ::testing::Values("tambro1", "kestil1"));

}  // namespace
}  // namespace finovar::test
