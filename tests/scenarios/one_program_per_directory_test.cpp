// One program of the suite per data directory: a second one started on the
// same directory says so and ends before it touches a file; the lock goes
// with the program that held it, also when it is killed, and is handed on
// to the program it starts in its place.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

class OnePerDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    session_ = std::make_unique<TmuxSession>(
        "env TERM=tmux-256color FINOVAR_DATE=1990-06-15 FINOVAR_PAUSE_SCALE=0 sh -c 'echo $$ > pid; exec " +
        std::string(FINOVAR_BIN_DIR) + "/tambro1'; echo $? > rc");
    session_->start();
    ASSERT_TRUE(session_->waitForRow(20, "Zurück zu Dos")) << show(session_->rows());
  }
  // A second program on the same directory, without a terminal: what it says, and its status.
  std::pair<int, std::string> second(const char* program) const {
    const std::string err = (session_->dir() / "second.err").string();
    const std::string command = "cd '" + session_->dir().string() + "' && setsid " + FINOVAR_BIN_DIR + "/" +
                                program + " </dev/null >/dev/null 2>'" + err + "'";
    const int status = std::system(command.c_str());
    std::stringstream said;
    said << std::ifstream(err).rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, said.str()};
  }
  std::unique_ptr<TmuxSession> session_;
};

// Whether every line of `text` (UTF-8) fits a terminal of 80 columns.
bool linesFit80(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::size_t columns = 0;
    for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (columns > 80) return false;
  }
  return true;
}

TEST_F(OnePerDirectory, ASecondProgramIsRefusedWhileTheFirstRunsAndTouchesNoFile) {
  for (const char* program : {"tambro1", "kestil1", "garvel", "dormix"}) {
    const auto [status, said] = second(program);
    EXPECT_EQ(status, 1) << program;
    EXPECT_NE(said.find("arbeitet schon ein anderes Programm der Suite"), std::string::npos) << said;
    EXPECT_TRUE(linesFit80(said)) << said;
  }
  EXPECT_FALSE(std::filesystem::exists(session_->dir() / "benutzer.dat"));
  // After the first one ends, the next start gets past the lock (and stops
  // only for want of a terminal).
  session_->keys({"Up", "Enter"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session_->file("rc").empty(); }));
  for (const char* program : {"tambro1", "kestil1", "garvel", "dormix"}) {
    const auto [status, said] = second(program);
    EXPECT_NE(said.find("braucht ein Terminal"), std::string::npos) << said;
    EXPECT_TRUE(linesFit80(said)) << said;
  }
}

TEST_F(OnePerDirectory, AKilledProgramLeavesNothingThatBlocksTheNextStart) {
  const std::string pid = session_->file("pid");
  runCommand({"kill", "-KILL", pid.substr(0, pid.find('\n'))});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session_->file("rc").empty(); }));
  const auto [status, said] = second("tambro1");
  EXPECT_EQ(said.find("arbeitet schon"), std::string::npos) << said;
}

TEST_F(OnePerDirectory, TheLockGoesWithAStartInPlace) {
  session_->keys({"Enter"});  // item 1: the address manager in the bank program's place
  const std::string pid = session_->file("pid");
  const std::string comm = "/proc/" + pid.substr(0, pid.find('\n')) + "/comm";
  ASSERT_TRUE(TmuxSession::waitFor([&] {
    std::string name;
    std::ifstream(comm) >> name;
    return name == "dormix";
  })) << show(session_->rows());
  const auto [status, said] = second("tambro1");
  EXPECT_NE(said.find("arbeitet schon ein anderes Programm der Suite"), std::string::npos)
      << "the address manager holds the directory now\n"
      << said;
}

// The descriptor of a program started in place is trusted only when it
// holds the lock: one opened anew on the lock file does not get past the
// program that runs.
TEST_F(OnePerDirectory, ADescriptorOpenedAnewOnTheLockFileIsNoPass) {
  const std::string err = (session_->dir() / "second.err").string();
  const std::string command = "cd '" + session_->dir().string() +
                              "' && exec 9<>.finovar-sperre; FINOVAR_LOCK_FD=9 setsid " + FINOVAR_BIN_DIR +
                              "/tambro1 </dev/null >/dev/null 2>'" + err + "'";
  const int status = std::system(command.c_str());
  std::stringstream said;
  said << std::ifstream(err).rdbuf();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_NE(said.str().find("arbeitet schon ein anderes Programm der Suite"), std::string::npos) << said.str();
}

// A lock file that is not a regular file of the directory stops the start
// before anything is made, also where a link of that name points.
TEST(LockFileName, ALinkOrADirectoryInItsPlaceStopsTheStart) {
  char pattern[] = "/tmp/finovar-lockname-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path root = pattern;
  for (const char* setUp : {"ln -s ../elsewhere/x .finovar-sperre", "mkdir .finovar-sperre"}) {
    std::filesystem::remove_all(root / "daten");
    std::filesystem::create_directories(root / "daten");
    std::filesystem::create_directories(root / "elsewhere");
    const std::string command = "cd '" + (root / "daten").string() + "' && " + setUp + " && setsid " +
                                FINOVAR_BIN_DIR + "/tambro1 </dev/null >/dev/null 2>../err";
    const int status = std::system(command.c_str());
    std::stringstream said;
    said << std::ifstream(root / "err").rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << setUp;
    EXPECT_NE(said.str().find("keine gewöhnliche Datei"), std::string::npos) << setUp << ": " << said.str();
    EXPECT_FALSE(std::filesystem::exists(root / "elsewhere" / "x")) << setUp;
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace finovar::test
