// The files a tool may write for the user, and the new contents that never
// stay behind as a temporary file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/output_target.h"
#include "platform/files/replaced_file.h"
#include "platform/terminal/cp437.h"
#include "tests/platform/scratch.h"

namespace finovar {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;
using testing::writeFile;

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OutputTarget, TheSuitesFilesTheInputAndWhatIsNoFileAreRefusedByEveryName) {
  ScratchDir dir;
  fs::create_directory(dir / "daten");
  writeFile(dir / "daten/Konto.dat", "satz");
  writeFile(dir / "eingabe.prn", "druck");
  writeFile(dir / "alt.pdf", "alt");
  fs::create_symlink("daten/Konto.dat", dir / "zeiger.pdf");
  fs::create_symlink("zeiger.pdf", dir / "kette.pdf");
  fs::create_symlink("daten/NUEBER.27", dir / "ins-leere.pdf");  // a suite file that is not there yet
  fs::create_symlink("eingabe.prn", dir / "zur-eingabe.pdf");
  fs::create_symlink("alt.pdf", dir / "zum-alten.pdf");
  const std::vector<std::string> inputs = {(dir / "eingabe.prn").string()};
  struct Case {
    std::string name;
    const char* says;  // nullptr: may be written
    std::string target = {};
  };
  const std::string suite = "ist eine Datei der Suite und wird nie überschrieben";
  const std::string input = "ist die Datei, die gelesen wird, und wird nie überschrieben";
  const Case cases[] = {
      {"daten/Konto.dat", suite.c_str()},
      {"daten/KONTO.DAT", suite.c_str()},  // not there under this name: the programs would take it
      {"NUEBER.27", suite.c_str()},
      {"nueber.27", suite.c_str()},
      {"Last.02", suite.c_str()},
      {"benutzer.DAT", suite.c_str()},
      {"EINGABE.MSK", suite.c_str()},
      {"bgmaske.cp2", suite.c_str()},
      {"bankbild", suite.c_str()},
      {"BANKBild.", suite.c_str()},
      {"lpt1.prn", suite.c_str()},
      {".finovar-sperre", suite.c_str()},
      {".FINOVAR-SPERRE", suite.c_str()},
      {".finovar-jahr", suite.c_str()},
      {"kette.pdf", suite.c_str()},
      {"ins-leere.pdf", suite.c_str()},
      {"eingabe.prn", input.c_str()},
      {"zur-eingabe.pdf", input.c_str()},
      {"daten", "ist ein Verzeichnis, keine Datei"},
      {"/dev/null", "ist ein Gerät, keine Datei"},
      {"neu.pdf", nullptr, "neu.pdf"},
      {"zum-alten.pdf", nullptr, "alt.pdf"},
      {"Konto.dat.pdf", nullptr, "Konto.dat.pdf"},
      {"NUEBER.2027", nullptr, "NUEBER.2027"},
      {"NUEBER.2x", nullptr, "NUEBER.2x"},
  };
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  for (const Case& c : cases) {
    std::string target, why;
    const bool allowed = outputTarget(c.name, inputs, target, why);
    EXPECT_EQ(allowed, c.says == nullptr) << c.name << ": " << utf8FromCp437(why);
    if (c.says != nullptr) EXPECT_EQ(utf8FromCp437(why), c.says) << c.name;
    else EXPECT_EQ(target, c.target) << c.name;
  }
  // The standard input is the input by whatever name it is given.
  const int held = ::dup(STDIN_FILENO);
  const int in = ::open("alt.pdf", O_RDONLY);
  ASSERT_EQ(::dup2(in, STDIN_FILENO), STDIN_FILENO);
  std::string target, why;
  EXPECT_FALSE(outputTarget("zum-alten.pdf", {"/dev/stdin"}, target, why));
  EXPECT_EQ(utf8FromCp437(why), input);
  ::dup2(held, STDIN_FILENO);
  ::close(held);
  ::close(in);
  ASSERT_EQ(::chdir("/"), 0);
}

// Every mask and title picture the build delivers is one of the suite's files.
TEST(OutputTarget, EveryDeliveredFileIsKnownAsTheSuites) {
  int delivered = 0;
  for (const auto& e : fs::directory_iterator(FINOVAR_BIN_DIR)) {
    if (!e.is_regular_file() || (fs::status(e).permissions() & fs::perms::owner_exec) != fs::perms::none) continue;
    const std::string name = e.path().filename().string();
    if (name.find('.') == std::string::npos || name.ends_with(".so")) continue;
    ++delivered;
    EXPECT_TRUE(isSuiteFileName(name)) << name;
  }
  EXPECT_GE(delivered, 18);
}

// A process that died while writing: unnamed contents leave nothing; a
// named temporary file of a dead writer goes at the next open() in its
// folder, while that of a living one, a locked one and any other file stay.
TEST(ReplacedFileTest, NothingOfAWriterThatDiedStaysBehind) {
  ScratchDir dir;
  const std::string target = (dir / "aus.xml").string();
  const pid_t child = ::fork();
  if (child == 0) {
    ReplacedFile f;
    if (!f.open(target) || !f.write(std::string(100000, 'x'))) ::_exit(1);
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer could not start";
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{}) << "the unnamed contents went with the process";

  // Names of the fallback's form: the dead child's, this process's own, a
  // dead one's that somebody holds locked, and names of another form.
  const std::string dead = std::to_string(child);
  const std::string stale = "aus.xml.tmp-" + dead + "-abc123";
  const std::string own = "x.pdf.tmp-" + std::to_string(::getpid()) + "-abc123";
  const std::string locked = "y.pdf.tmp-" + dead + "-lockit";
  for (const std::string& name : {stale, own, locked, std::string("z.tmp-") + dead + "-toolong1",
                                  std::string("notiz.tmp-") + dead, std::string("eigen.txt")})
    writeFile(dir / name, "teil");
  const int holder = ::open((dir / locked).c_str(), O_RDONLY);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);

  ReplacedFile f;
  ASSERT_TRUE(f.open(target));
  EXPECT_TRUE(f.write("neu"));
  EXPECT_TRUE(f.sync());
  EXPECT_TRUE(f.putInPlace());
  ::close(holder);
  EXPECT_EQ(testing::readFile(dir / "aus.xml"), "neu");
  std::vector<std::string> left = {"aus.xml", "eigen.txt", "notiz.tmp-" + dead, own, locked,
                                   "z.tmp-" + dead + "-toolong1"};
  std::sort(left.begin(), left.end());
  EXPECT_EQ(namesIn(dir.path()), left);
}

// A file whose name is as long as a name may be: the new contents get a
// temporary name that fits, and then its name.
TEST(ReplacedFileTest, AFileOfTheLongestNameIsReplaced) {
  ScratchDir dir;
  const std::string name = std::string(251, 'a') + ".pdf";
  writeFile(dir / name, "alt");
  ReplacedFile f;
  ASSERT_TRUE(f.open((dir / name).string()));
  EXPECT_TRUE(f.write("neu"));
  EXPECT_TRUE(f.sync());
  EXPECT_TRUE(f.putInPlace()) << std::strerror(errno);
  EXPECT_EQ(testing::readFile(dir / name), "neu");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{name});
}

}  // namespace
}  // namespace finovar
