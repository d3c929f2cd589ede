// The suite installed with cmake --install into a prefix of its own: the
// programs in bin/, the masks and pictures in share/finovar/ where the
// programs find them, run from there in a real terminal; the manual page
// under every program's name, compressed, naming that folder and breaking
// no word at a line's end; the copyright and the changelog beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>

#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

namespace fs = std::filesystem;

class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = fs::temp_directory_path() / ("finovar-prefix-" + std::to_string(::getpid()));
    fs::remove_all(prefix_);
    fs::create_directories(prefix_);
    ::chmod(prefix_.c_str(), 0755);  // man may read the pages as a user of its own
    installed_ = runCommand({"cmake", "--install", FINOVAR_BUILD_DIR, "--prefix", prefix_.string()});
  }
  static void TearDownTestSuite() { fs::remove_all(prefix_); }
  void SetUp() override { ASSERT_EQ(installed_.status, 0) << installed_.out; }
  static Command man(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"env", "LC_ALL=C.UTF-8", "MANWIDTH=80", "man", "-M", (prefix_ / "share/man").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return runCommand(argv);
  }
  static fs::path prefix_;
  static Command installed_;
};
fs::path Installed::prefix_;
Command Installed::installed_;

TEST_F(Installed, TheBankProgramFromThePrefixFindsItsMasksInShare) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  for (const char* file : {"bin/tambro1", "bin/garvel", "share/finovar/Bankmenu.msk", "share/finovar/BANKBild."})
    EXPECT_TRUE(fs::exists(prefix_ / file)) << file;
  EXPECT_FALSE(fs::exists(prefix_ / "bin/Bankmenu.msk")) << "masks live in share/";
  TmuxSession session("env TERM=tmux-256color FINOVAR_DATE=1990-06-15 FINOVAR_PAUSE_SCALE=0 " +
                      (prefix_ / "bin/tambro1").string());
  session.start();
  EXPECT_TRUE(session.waitForRow(20, "Zurück zu Dos")) << "the menu mask was found\n" << show(session.rows());
  session.keys({"Up", "Enter"});
}

TEST_F(Installed, EveryProgramsNameFindsTheCompressedManualPage) {
  int programs = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(prefix_ / "bin")) {
    const std::string name = e.path().filename().string();
    ++programs;
    EXPECT_TRUE(fs::exists(prefix_ / "share/man/man1" / (name + ".1.gz"))) << name;
    const Command page = man({name});
    EXPECT_EQ(page.status, 0) << name;
    EXPECT_NE(page.out.find("FINOVAR(1)"), std::string::npos) << name << ": " << page.out;
  }
  EXPECT_GE(programs, 10);
  EXPECT_FALSE(fs::exists(prefix_ / "share/man/man1/finovar.1")) << "an uncompressed page";
}

TEST_F(Installed, ThePageNamesTheFolderOfTheDeliveredFilesAndBreaksNoWord) {
  const std::string page = man({"finovar"}).out;
  EXPECT_NE(page.find((prefix_ / "share/finovar").string()), std::string::npos) << page;
  EXPECT_EQ(page.find("/usr/share/finovar"), std::string::npos);
  // A word broken by the hyphenation ends its line with U+2010 or "-".
  std::size_t at = 0;
  for (std::size_t end; (end = page.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = page.substr(at, end - at);
    const bool broken = line.ends_with("\u2010") || (line.size() > 1 && line.back() == '-' &&
                                                     std::isalpha(static_cast<unsigned char>(line[line.size() - 2])));
    EXPECT_FALSE(broken) << line;
  }
}

TEST_F(Installed, TheCopyrightAndTheChangelogLieInTheDocumentationFolder) {
  const fs::path doc = prefix_ / "share/doc/finovar";
  EXPECT_TRUE(fs::is_regular_file(doc / "copyright"));
  const Command changelog =
      runCommand({"sh", "-c", "gzip -dc '" + (doc / "changelog.gz").string() + "' | dpkg-parsechangelog -l - -S Version"});
  EXPECT_EQ(changelog.out, std::string(FINOVAR_VERSION) + "\n") << "the newest entry is this version";
}

}  // namespace
}  // namespace finovar::test
