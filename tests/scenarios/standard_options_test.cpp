// --help and --version of every program of the suite, in German; any other
// argument is ignored as the programs always did.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Ran {
  int status;
  std::string out;
};

Ran run(const std::string& command) {
  Ran r{-1, ""};
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
  const int status = ::pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(StandardOptions, EveryProgramAnswersHelpAndVersionInGerman) {
  int programs = 0;
  for (const char* name : {"tambro", "tambro1", "kestil1", "garvel", "dormix", "quimbel", "rospel", "volpera",
                           "tipplor", "druckvorschau", "finovar-export"}) {
    const std::string path = std::string(FINOVAR_BIN_DIR) + "/" + name;
    if (!std::filesystem::exists(path)) continue;
    ++programs;
    const Ran help = run("'" + path + "' --help </dev/null 2>&1");
    EXPECT_EQ(help.status, 0) << name;
    EXPECT_EQ(help.out.rfind(std::string("Aufruf: ") + name, 0), 0u) << name << ":\n" << help.out;
    EXPECT_NE(help.out.find("--version  die Versionsangabe anzeigen"), std::string::npos) << name;
    const Ran version = run("'" + path + "' --version </dev/null 2>&1");
    EXPECT_EQ(version.status, 0) << name;
    EXPECT_EQ(version.out.rfind(std::string(name) + " (FINOVAR) ", 0), 0u) << name << ": " << version.out;
  }
  EXPECT_GE(programs, 8);
}

TEST(StandardOptions, AnyOtherArgumentIsIgnored) {
  const Ran r = run("cd /tmp && setsid '" + std::string(FINOVAR_BIN_DIR) + "/tambro1' --quatsch </dev/null 2>&1");
  EXPECT_EQ(r.out.find("quatsch"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("braucht ein Terminal"), std::string::npos) << "it went on to its start\n" << r.out;
}

}  // namespace
