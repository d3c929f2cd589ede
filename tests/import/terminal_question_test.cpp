// finovar-import in a real terminal (tmux): the question is asked there,
// also when standard input is a pipe, and only J stores.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

bool anyRowHas(const TmuxSession& s, const std::string& part) {
  for (const std::string& row : s.rows())
    if (row.find(part) != std::string::npos) return true;
  return false;
}

TEST(ImportTerminal, TheQuestionIsAnsweredOnTheTerminalAndOnlyJStores) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const struct {
    std::vector<std::string> keys;
    const char* rc;
    std::size_t stored;
  } cases[] = {
      {{"x", "Enter", "j", "Enter"}, "0\n", 180},
      {{"N", "Enter"}, "1\n", 0},
  };
  for (const auto& c : cases) {
    TmuxSession s("echo | " + std::string(FINOVAR_BIN_DIR) + "/finovar-import in.csv; echo $? > rc");
    std::ofstream(s.dir() / "in.csv") << "Name,IBAN\nHuber,DE89370400440532013000\n";
    s.start();
    ASSERT_TRUE(TmuxSession::waitFor([&] { return anyRowHas(s, "1 Satz an Konto.dat anhängen? (J/N)"); }))
        << show(s.rows());
    s.keys(c.keys);
    ASSERT_TRUE(TmuxSession::waitFor([&] { return !s.file("rc").empty(); })) << show(s.rows());
    EXPECT_EQ(s.file("rc"), c.rc) << show(s.rows());
    EXPECT_EQ(s.file("Konto.dat").size(), c.stored) << show(s.rows());
    if (c.stored) {
      EXPECT_TRUE(anyRowHas(s, "Bitte J oder N")) << "x is no answer\n" << show(s.rows());
    }
  }
}

}  // namespace
}  // namespace finovar::test
