#include "platform/host/programs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "tests/platform/scratch.h"

namespace finovar {
namespace {

using testing::ScratchDir;

TEST(ProgramFileName, DropsTheExtensionAndCase) {
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {
      {"Quimbel.exe", "quimbel"}, {"DORMIX", "dormix"},     {"tambro1", "tambro1"},
      {"Garvel", "garvel"},       {"Rospel.EXE", "rospel"}, {"tambro.exe", "tambro"},
  };
  for (const Case& c : cases) EXPECT_EQ(programFileName(c.name), c.file) << c.name;
}

void writeProgram(const std::filesystem::path& path, const std::string& text, mode_t mode = 0755) {
  testing::writeFile(path, text);
  ::chmod(path.c_str(), mode);
}

class SystemProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeProgram(dir / "quimbel", "#!/bin/sh\nexit 7\n");
    writeProgram(dir / "tambro1",
                 "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + (dir / "args.txt").string() + "'\nexit 0\n");
    writeProgram(dir / "garvel", "#!/bin/sh\nexit 0\n", 0644);
    writeProgram(dir / "rospel", "kein Programm\n");
    std::filesystem::create_directory(dir / "dormix");
  }
  ScratchDir dir;
  SystemPrograms programs{dir.path()};
};

TEST_F(SystemProgramsTest, AProgramExistsWhenItsFileIsThereAndExecutable) {
  EXPECT_TRUE(programs.exists("Quimbel.exe"));
  EXPECT_TRUE(programs.exists("QUIMBEL"));
  EXPECT_TRUE(programs.exists("tambro1"));
  EXPECT_FALSE(programs.exists("Garvel"));  // not executable
  EXPECT_FALSE(programs.exists("DORMIX"));  // a directory
  EXPECT_FALSE(programs.exists("volpera"));
  EXPECT_FALSE(programs.exists("../quimbel"));
}

TEST_F(SystemProgramsTest, AChildIsWaitedForAndItsExitStatusReturned) {
  EXPECT_EQ(programs.runChild("QUIMBEL", {"/B"}), 7);
  // Arguments reach the child as they are: no shell reads them.
  std::vector<std::string> args = {"/B", "zwei Worte", "; touch boese", "$(touch boese)"};
  EXPECT_EQ(programs.runChild("Tambro1.exe", args), 0);
  EXPECT_EQ(testing::readFile(dir / "args.txt"), "/B\nzwei Worte\n; touch boese\n$(touch boese)\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "boese"));
}

TEST_F(SystemProgramsTest, AChildThatCannotStartIsNoExitStatus) {
  EXPECT_EQ(programs.runChild("volpera", {}), std::nullopt);  // missing
  EXPECT_EQ(programs.runChild("garvel", {}), std::nullopt);   // not executable
  EXPECT_EQ(programs.runChild("rospel", {}), std::nullopt);   // not a program: exec fails
}

TEST_F(SystemProgramsTest, StartingInPlaceReplacesTheProcessOrTellsWhyNot) {
  EXPECT_EQ(programs.startInPlace("volpera", {}), ENOENT);
  EXPECT_EQ(programs.startInPlace("rospel", {}), ENOEXEC);
  EXPECT_EXIT(programs.startInPlace("Quimbel.exe", {}), ::testing::ExitedWithCode(7), "");
}

TEST(RunningProgramDir, IsTheDirectoryOfThisExecutable) {
  EXPECT_TRUE(std::filesystem::exists(runningProgramDir() / "platform_tests"));
}

TEST(RecordingPrograms, RecordsTheStartsOfPresentPrograms) {
  RecordingPrograms programs;
  programs.present = {"garvel", "quimbel"};
  EXPECT_TRUE(programs.exists("Garvel"));
  EXPECT_FALSE(programs.exists("DORMIX"));
  EXPECT_EQ(programs.startInPlace("Garvel", {}), 0);
  EXPECT_EQ(programs.startInPlace("DORMIX", {}), ENOENT);
  EXPECT_EQ(programs.runChild("Quimbel.exe", {"/B"}), 0);
  EXPECT_EQ(programs.runChild("rospel", {}), std::nullopt);
  EXPECT_EQ(programs.started, std::vector<std::string>{"garvel"});
  EXPECT_EQ(programs.children, std::vector<std::string>{"quimbel"});
}

}  // namespace
}  // namespace finovar
