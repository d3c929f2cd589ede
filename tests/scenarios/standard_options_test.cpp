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
                           "tipplor", "druckvorschau", "finovar-export", "finovar-import"}) {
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

// Each program says what it does with the current directory and names the
// settings it reads, not those of the others; every line fits 80 columns.
TEST(StandardOptions, HelpTellsEachProgramsOwnDirectoryAndSettings) {
  struct Case {
    const char* program;
    bool dataDirectory;   // works in the data directory, the current one
    const char* says;     // a phrase of its own
    const char* notSaid;  // a setting it does not read
  } cases[] = {
      {"tambro1", true, "FINOVAR_PRINTER", nullptr},
      {"garvel", true, "FINOVAR_EDITION", nullptr},
      {"kestil1", true, "Die Beträge heißen DM in einem\nArbeitsjahr bis 2001, EUR ab 2002", nullptr},
      {"garvel", true, "Die Beträge heißen DM, wenn das Jahr der Systemzeit vor 2002 liegt", nullptr},
      {"dormix", true, "FINOVAR_EDITION", nullptr},
      {"quimbel", false, "Gezählt werden die Dateien des aktuellen Verzeichnisses", "FINOVAR_PRINTER"},
      {"tambro", false, "Titelbilder zuerst im\naktuellen Verzeichnis", "FINOVAR_PRINTER"},
      {"volpera", false, "keine Daten", "FINOVAR_PRINTER"},
      {"tipplor", false, "in keinem Datenverzeichnis", "FINOVAR_PRINTER"},
      {"finovar-export", false, "2 bei falschem Aufruf oder einer\nunbrauchbaren Einstellung FINOVAR_BANKDATEN",
       "FINOVAR_PRINTER"},
      {"finovar-demo", false, "VERZEICHNIS ist das Datenverzeichnis", "FINOVAR_PRINTER"},
      {"finovar-import", true, "Einstellung: FINOVAR_BANKDATEN", "FINOVAR_PRINTER"},
  };
  for (const Case& c : cases) {
    const std::string path = std::string(FINOVAR_BIN_DIR) + "/" + c.program;
    if (!std::filesystem::exists(path)) continue;
    const std::string help = run("'" + path + "' --help </dev/null 2>&1").out;
    EXPECT_EQ(help.find("Das Datenverzeichnis ist das aktuelle Verzeichnis") != std::string::npos, c.dataDirectory)
        << c.program << ":\n" << help;
    EXPECT_NE(help.find(c.says), std::string::npos) << c.program << ":\n" << help;
    if (c.notSaid) {
      EXPECT_EQ(help.find(c.notSaid), std::string::npos) << c.program << ":\n" << help;
    }
    std::size_t columns = 0;
    for (const char ch : help) {
      if (ch == '\n') {
        columns = 0;
      } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
        EXPECT_LE(++columns, 80u) << c.program << ":\n" << help;
      }
    }
  }
}

TEST(StandardOptions, AnyOtherArgumentIsIgnored) {
  const Ran r = run("cd /tmp && setsid '" + std::string(FINOVAR_BIN_DIR) + "/tambro1' --quatsch </dev/null 2>&1");
  EXPECT_EQ(r.out.find("quatsch"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("braucht ein Terminal"), std::string::npos) << "it went on to its start\n" << r.out;
}

}  // namespace
