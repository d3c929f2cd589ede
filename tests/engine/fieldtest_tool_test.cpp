// The fieldtest tool run as a program, from a key script.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct ToolRun {
  std::string out;
  int status = -1;
};

ToolRun runTool(const std::string& args) {
  const std::string command = std::string(FINOVAR_BIN_DIR) + "/fieldtest " + args + " 2>&1";
  ToolRun r;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return r;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(FieldtestTool, ReportsEachCallAndTheScreen) {
  const ToolRun r = runTool(
      "--keys '12{Enter}F7x{Esc}' 221005060027 --min 1 --max 100 -- 213207260107 "
      "--content 'Ä\"lt' --message 'Name?' --row 23");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(
      r.out.find("1: exitCode=0 content=\" 12.00\" valueSingle=12 valueDouble=12 message=\"NACHRICHT:\"\n"),
      std::string::npos)
      << r.out;
  EXPECT_NE(
      r.out.find("2: exitCode=3 content=\"Ä\\\"lt\" valueSingle=0 valueDouble=0 message=\"NACHRICHT:\"\n"),
      std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(" 5|          12.00 "), std::string::npos) << r.out;  // the screen after the calls
}

TEST(FieldtestTool, WaitingFieldHelpAndErrors) {
  const ToolRun waiting = runTool("--keys 'ab' 213207260107");
  EXPECT_EQ(waiting.status, 1);
  EXPECT_NE(waiting.out.find("1: wartet noch auf eine Taste"), std::string::npos) << waiting.out;

  const ToolRun help = runTool("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Aufruf: fieldtest"), std::string::npos);

  for (const char* bad : {"", "213207260107 --min abc", "213207260107 --", "-- 213207260107",
                          "213207260107 --cell 22=1", "213207260107 --bogus 1", "213207260107 --content"}) {
    const ToolRun r = runTool(bad);
    EXPECT_EQ(r.status, 2) << bad << "\n" << r.out;
    EXPECT_NE(r.out.find("Aufruf: fieldtest"), std::string::npos) << bad;
  }
}

}  // namespace
