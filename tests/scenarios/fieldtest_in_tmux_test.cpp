// The engine in a real terminal through fieldtest: keys as tmux sends them,
// the refusal on the message line in its colours, and the report printed
// after the terminal has been put back.
#include <gtest/gtest.h>

#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

TEST(FieldtestInTmux, AmountFieldThenDateFieldWithF10) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const std::string fieldtest = std::string(FINOVAR_BIN_DIR) + "/fieldtest";
  TmuxSession session("env TERM=xterm-256color " + fieldtest +
                      " 145715100027 --min 0.1 --max 100000 -- 11211610100709 > report; echo done > rc");
  session.start();
  ASSERT_TRUE(session.waitForRow(24, "NACHRICHT:")) << show(session.rows());

  // A third decimal is refused in white on red; the field stays open.
  session.keys({"1", "2", ",", "5", "0", "7"});
  ASSERT_TRUE(session.waitForRow(24, "Maximal 2 Nachkommastellen erlaubt")) << show(session.rows());
  const VtModel vt = session.colours();
  EXPECT_EQ(vt.at(24, 13).style, (TextStyle{97, 41})) << show(session.rows());
  session.keys({"Enter"});
  // The date field: some digits, then F10 ends it with the typed part.
  ASSERT_TRUE(TmuxSession::waitFor([&] { return session.rows().at(15).find("..........") != std::string::npos; }))
      << show(session.rows());
  session.keys({"1", "5", ".", "0", "6", "F10"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return session.file("rc") == "done\n"; })) << show(session.rows());
  const std::string report = session.file("report");
  EXPECT_NE(report.find("exitCode=0 content=\"12.50     \" valueSingle=12.5"), std::string::npos) << report;
  EXPECT_NE(report.find("exitCode=4 content=\"15.06\""), std::string::npos) << report;
}

}  // namespace
}  // namespace finovar::test
