// The suite installed with cmake --install into a prefix of its own: the
// programs in bin/, the masks and pictures in share/finovar/ where the
// programs find them, the manual page; run from there in a real terminal.
#include <gtest/gtest.h>

#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

TEST(Installed, TheBankProgramFromThePrefixFindsItsMasksInShare) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const std::filesystem::path prefix =
      std::filesystem::temp_directory_path() / ("finovar-prefix-" + std::to_string(::getpid()));
  std::filesystem::remove_all(prefix);
  const Command install = runCommand({"cmake", "--install", FINOVAR_BUILD_DIR, "--prefix", prefix.string()});
  ASSERT_EQ(install.status, 0) << install.out;
  for (const char* file : {"bin/tambro1", "bin/garvel", "share/finovar/Bankmenu.msk", "share/finovar/BANKBild.",
                           "share/man/man1/finovar.1"})
    EXPECT_TRUE(std::filesystem::exists(prefix / file)) << file;
  EXPECT_FALSE(std::filesystem::exists(prefix / "bin/Bankmenu.msk")) << "masks live in share/";
  TmuxSession session("env TERM=tmux-256color FINOVAR_DATE=1990-06-15 FINOVAR_PAUSE_SCALE=0 " +
                      (prefix / "bin/tambro1").string());
  session.start();
  EXPECT_TRUE(session.waitForRow(20, "Zurück zu Dos")) << "the menu mask was found\n" << show(session.rows());
  session.keys({"Up", "Enter"});
  std::filesystem::remove_all(prefix);
}

}  // namespace
}  // namespace finovar::test
