// The programs started without a terminal (from a script, a service, a
// pipe): a German sentence and status 1, never an abort.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(WithoutTerminal, EveryProgramSaysItNeedsOneAndEndsWithStatusOne) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("finovar-notty-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const char* program : {"tambro1", "kestil1", "dormix"}) {
    const std::string err = (dir / "err").string();
    const std::string command = "cd '" + dir.string() + "' && setsid " + FINOVAR_BIN_DIR + "/" + program +
                                " </dev/null >/dev/null 2>'" + err + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << program;
    EXPECT_EQ(WEXITSTATUS(status), 1) << program;
    std::stringstream said;
    said << std::ifstream(err).rdbuf();
    EXPECT_NE(said.str().find("braucht ein Terminal"), std::string::npos) << program << ": " << said.str();
    EXPECT_EQ(said.str().find("terminate"), std::string::npos) << program;
  }
  std::filesystem::remove_all(dir);
}

// A setting that cannot be read stops each program before anything else,
// with status 2 and the German message naming it.
TEST(WithoutTerminal, AnUnreadableCurrencyStopsEveryProgramWithStatusTwo) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("finovar-badsetting-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const char* program :
       {"tambro", "tambro1", "kestil1", "garvel", "dormix", "quimbel", "rospel", "volpera", "finovar-demo"}) {
    const std::string err = (dir / "err").string();
    const std::string command = "cd '" + dir.string() + "' && FINOVAR_WAEHRUNG=Euro setsid " + FINOVAR_BIN_DIR + "/" +
                                program + " </dev/null >/dev/null 2>'" + err + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << program;
    EXPECT_EQ(WEXITSTATUS(status), 2) << program;
    std::stringstream said;
    said << std::ifstream(err).rdbuf();
    EXPECT_EQ(said.str().rfind("Einstellung nicht lesbar: FINOVAR_WAEHRUNG=\"Euro\"", 0), 0u) << program << ": "
                                                                                              << said.str();
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "nothing written but the message";
  std::filesystem::remove_all(dir);
}

}  // namespace
