// The preview program given what is no printer file of the suite: other
// kinds of files to read or to write, and inputs past its bounds. Each ends
// with a German message and status 1, writes nothing, and stays within a
// small address space.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "preview_fixture.h"
#include "tests/platform/bounded_shell.h"

namespace finovar::testing {
namespace {

// A bound on the address space and the time of each run.
const std::string kBounded = boundedShell(400, 20);

class PreviewFiles : public ::testing::Test {
 protected:
  PreviewFiles() { writeWhole(dir / "form.prn", "Hallo\r\n"); }

  Ran preview(const std::string& args) {
    return run("cd " + quoted(dir.path()) + " && " + kBounded + kPreview + " " + args);
  }

  // Nothing beside the files a case made: no temporary file left.
  void expectNoLeftovers(const std::string& what) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << what << ": " << entry.path();
  }

  ScratchDir dir;
};

TEST_F(PreviewFiles, OutputThatIsNoRegularFileIsRefusedAndLeftAsItIs) {
  std::filesystem::create_directory(dir / "unter");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
  std::filesystem::create_symlink("pipe", dir / "zur-pipe");
  // A device of its own (the null device's numbers), where one can be made.
  const bool device = ::mknod((dir / "geraet").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  struct Case {
    std::string output, says;
    std::filesystem::file_type stays;
  };
  const Case cases[] = {
      {".", ".: ist ein Verzeichnis, keine Datei", std::filesystem::file_type::directory},
      {"unter", "unter: ist ein Verzeichnis, keine Datei", std::filesystem::file_type::directory},
      {"pipe", "pipe: ist eine benannte Pipe, keine Datei", std::filesystem::file_type::fifo},
      {"zur-pipe", "zur-pipe: ist eine benannte Pipe, keine Datei", std::filesystem::file_type::symlink},
      {"geraet", "geraet: ist ein Gerät, keine Datei", std::filesystem::file_type::character},
  };
  for (const Case& c : cases) {
    if (c.output == "geraet" && !device) continue;
    const Ran r = preview("form.prn -o " + c.output);
    EXPECT_EQ(r.status, 1) << c.output << ": " << r.out;
    EXPECT_EQ(r.out, "druckvorschau: " + c.says + "\n") << c.output;
    EXPECT_EQ(std::filesystem::symlink_status(dir / c.output).type(), c.stays) << c.output;
  }
  expectNoLeftovers("refused");
}

TEST_F(PreviewFiles, ALinkStaysAndItsTargetGetsThePdf) {
  writeWhole(dir / "alt.pdf", "alt");
  ::chmod((dir / "alt.pdf").c_str(), 0640);
  std::filesystem::create_symlink("alt.pdf", dir / "zeiger.pdf");
  std::filesystem::create_symlink("zeiger.pdf", dir / "kette.pdf");
  std::filesystem::create_symlink("neu.pdf", dir / "ins-leere.pdf");
  for (const char* output : {"kette.pdf", "ins-leere.pdf"}) {
    const Ran r = preview(std::string("form.prn -o ") + output);
    EXPECT_EQ(r.status, 0) << output << ": " << r.out;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / output)) << output;
  }
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "zeiger.pdf"));
  EXPECT_NE(readPdf(dir / "alt.pdf").find("Hallo"), nullptr);
  EXPECT_NE(readPdf(dir / "neu.pdf").find("Hallo"), nullptr);
  EXPECT_EQ(std::filesystem::status(dir / "alt.pdf").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read)
      << "the replaced file keeps its permissions";
  expectNoLeftovers("links");
}

TEST_F(PreviewFiles, TheInputAndTheSuitesOwnFilesAreNeverWrittenOver) {
  writeWhole(dir / "LPT1.PRN", "Hallo\r\n");
  writeWhole(dir / "Konto.dat", "satz");
  writeWhole(dir / "NUEBER.27", "satz");
  writeWhole(dir / ".finovar-sperre", "");
  std::filesystem::create_symlink("Konto.dat", dir / "zeiger.pdf");
  const std::string suite = ": ist eine Datei der Suite und wird nie überschrieben\n";
  const std::string input = ": ist die Datei, die gelesen wird, und wird nie überschrieben\n";
  struct Case {
    std::string args, says;
  };
  const Case cases[] = {
      {"-o LPT1.PRN", "LPT1.PRN" + suite},
      {"-o lpt1.prn", "lpt1.prn" + suite},
      {"form.prn -o konto.DAT", "konto.DAT" + suite},
      {"form.prn -o NUEBER.27", "NUEBER.27" + suite},
      {"form.prn -o .finovar-sperre", ".finovar-sperre" + suite},
      {"form.prn -o zeiger.pdf", "zeiger.pdf" + suite},
      {"form.prn -o form.prn", "form.prn" + input},
      {"- -o form.prn < form.prn", "form.prn" + input},
  };
  for (const Case& c : cases) {
    const Ran r = preview(c.args);
    EXPECT_EQ(r.status, 1) << c.args << ": " << r.out;
    EXPECT_EQ(r.out, "druckvorschau: " + c.says) << c.args;
  }
  EXPECT_EQ(readWhole(dir / "LPT1.PRN"), "Hallo\r\n");
  EXPECT_EQ(readWhole(dir / "form.prn"), "Hallo\r\n");
  EXPECT_EQ(readWhole(dir / "Konto.dat"), "satz");
  EXPECT_EQ(readWhole(dir / "NUEBER.27"), "satz");
  EXPECT_EQ(readWhole(dir / ".finovar-sperre"), "");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "zeiger.pdf"));
  expectNoLeftovers("suite files");
}

// Killed while it writes (it waits for more of its input), the preview
// leaves no part of a PDF; the next run finds the folder as before.
TEST_F(PreviewFiles, KilledWhileWritingItLeavesNothingBehind) {
  int feed[2];
  ASSERT_EQ(::pipe(feed), 0);
  const std::string output = (dir / "neu.pdf").string();
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(feed[0], STDIN_FILENO);
    ::close(feed[0]);
    ::close(feed[1]);
    ::execl(kPreview.c_str(), "druckvorschau", "-", "-o", output.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(feed[0]);
  std::string page = "Seite\r\n\f";
  for (int i = 0; i < 200; ++i) ASSERT_EQ(::write(feed[1], page.data(), page.size()), static_cast<ssize_t>(page.size()));
  // Until the preview holds its output open in the folder.
  const auto writing = [&] {
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(child) + "/fd", ec))
      if (std::filesystem::read_symlink(fd.path(), ec).string().starts_with(dir.path().string() + "/")) return true;
    return false;
  };
  for (int i = 0; i < 20000 && !writing(); ++i) ::usleep(1000);
  ASSERT_TRUE(writing());
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(feed[1]);
  ASSERT_TRUE(WIFSIGNALED(status));
  const Ran next = preview("form.prn -o neu.pdf");
  EXPECT_EQ(next.status, 0) << next.out;
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"form.prn", "neu.pdf"}));
}

TEST_F(PreviewFiles, InputThatIsNoReadableFileIsTold) {
  std::filesystem::create_directory(dir / "unter");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
  struct Case {
    std::string args, says;
  };
  const Case cases[] = {
      {". -o a.pdf", ".: ist ein Verzeichnis, keine Datei"},
      {"unter -o a.pdf", "unter: ist ein Verzeichnis, keine Datei"},
      {"pipe -o a.pdf", "pipe: ist eine benannte Pipe, keine Datei"},
      {"/dev/zero -o a.pdf", "/dev/zero: ist ein Gerät, keine Datei"},
      {"- -o a.pdf < .", "Standardeingabe: ist ein Verzeichnis, keine Datei"},
      {"/proc/self/mem -o a.pdf", "/proc/self/mem: Ein-/Ausgabefehler des Geräts"},
  };
  for (const Case& c : cases) {
    const Ran r = preview(c.args);
    EXPECT_EQ(r.status, 1) << c.args << ": " << r.out;
    EXPECT_EQ(r.out, "druckvorschau: " + c.says + "\n") << c.args;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "a.pdf"));
  expectNoLeftovers("inputs");
}

TEST_F(PreviewFiles, InputPastItsBoundsIsRefusedInBoundedMemory) {
  writeWhole(dir / "alt.pdf", "alt");
  // 30 MB in one line, as a file and as standard input; 200 kB of form feeds;
  // 50000 lines of text.
  ASSERT_EQ(run("cd " + quoted(dir.path()) + " && head -c 30000000 /dev/zero | tr '\\0' A > zeile.prn && " +
                "head -c 200000 /dev/zero | tr '\\0' '\\f' > seiten.prn && " + "awk 'BEGIN { for (i = 0; i < 50000; i++) printf \"Seite\\r\\n\" }' > text.prn")
                .status,
            0);
  struct Case {
    std::string args, says;
  };
  const Case cases[] = {
      {"zeile.prn -o alt.pdf", "zeile.prn: mehr als 16 MB Druckdaten; die Vorschau liest höchstens 16 MB"},
      {"- -o alt.pdf < zeile.prn",
       "Standardeingabe: Zeile 1 ist länger als 1024 Zeichen; so lange Zeilen senden die Programme nicht"},
      {"- -o alt.pdf < /dev/zero",
       "Standardeingabe: Zeile 1 ist länger als 1024 Zeichen; so lange Zeilen senden die Programme nicht"},
      {"seiten.prn -o alt.pdf", "seiten.prn: mehr als 5000 Seiten; die Vorschau zeigt höchstens 5000"},
      // Pages of text drawn before the bound: the fonts drawn with are freed too.
      {"-z 9 text.prn -o alt.pdf", "text.prn: mehr als 5000 Seiten; die Vorschau zeigt höchstens 5000"},
  };
  for (const Case& c : cases) {
    const Ran r = preview(c.args);
    EXPECT_EQ(r.status, 1) << c.args << ": " << r.out;
    EXPECT_EQ(r.out, "druckvorschau: " + c.says + "\n") << c.args;
    EXPECT_EQ(readWhole(dir / "alt.pdf"), "alt") << c.args << ": the PDF before stays";
  }
  expectNoLeftovers("bounds");
}

}  // namespace
}  // namespace finovar::testing
