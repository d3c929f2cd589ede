// The export program given what is no record file: a directory, a device,
// a pipe, a file that cannot be read, and a large file, which streams in
// a small address space.
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/platform/bounded_shell.h"
#include "tests/platform/scratch.h"

namespace finovar::testing {
namespace {

const std::string kExport = std::string(FINOVAR_BIN_DIR) + "/finovar-export";

struct Exported {
  int status = -1;
  std::string out, err;
};

class ExportFiles : public ::testing::Test {
 protected:
  // The export with `args` in the scratch directory, bounded in memory and time.
  Exported exportWith(const std::string& args) {
    const std::string command = "cd '" + dir.path().string() + "' && (" + boundedShell(60, 60) + kExport + " " +
                                args + ") > out.csv 2> err.txt";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir / "out.csv"), readFile(dir / "err.txt")};
  }

  ScratchDir dir;
};

TEST_F(ExportFiles, WhatIsNoRegularFileIsRefused) {
  std::filesystem::create_directory(dir / "UEBER.90");
  ASSERT_EQ(::mkfifo((dir / "NUEBER.91").c_str(), 0644), 0);
  const struct {
    std::string args, says;
  } cases[] = {
      {". --art ueberweisungen", ".: ist ein Verzeichnis, keine Datei"},
      {"UEBER.90", "UEBER.90: ist ein Verzeichnis, keine Datei"},
      {"NUEBER.91", "NUEBER.91: ist eine benannte Pipe, keine Datei"},
      {"/dev/zero --art ueberweisungen", "/dev/zero: ist ein Gerät, keine Datei"},
      {"/proc/self/mem --art ueberweisungen", "/proc/self/mem: Ein-/Ausgabefehler des Geräts"},
      {"NUEBER.92", "NUEBER.92: Datei nicht gefunden"},
  };
  for (const auto& c : cases) {
    const Exported e = exportWith(c.args);
    EXPECT_EQ(e.status, 1) << c.args << ": " << e.err;
    EXPECT_EQ(e.err, "finovar-export: " + c.says + "\n") << c.args;
  }
}

// 200,000 records of 412 bytes (a sparse file) within 60 MB of address space.
TEST_F(ExportFiles, ALargeFileStreamsRecordByRecord) {
  constexpr long long kRecords = 200000;
  writeFile(dir / "NUEBER.90", "");
  std::filesystem::resize_file(dir / "NUEBER.90", kRecords * 412);
  const Exported e = exportWith("NUEBER.90");
  EXPECT_EQ(e.status, 0) << e.err;
  EXPECT_EQ(e.err, "");
  long long rows = 0;
  for (char c : e.out) rows += c == '\n';
  EXPECT_EQ(rows, kRecords + 1);
}

}  // namespace
}  // namespace finovar::testing
