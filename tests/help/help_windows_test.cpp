// QUIMBEL and ROSPEL: the counts of the data files, the colour choice, the
// windows at their rows and widths, one key each.
#include <gtest/gtest.h>

#include "help/address_help.h"
#include "help/bank_help.h"
#include "tests/help/help_fixture.h"

namespace finovar::testing {
namespace {

// Blanks collapsed and trimmed: what a word-by-word reading of the text gives.
std::string words(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Every window fits the screen at its row, and no word is broken.
void expectFits(const std::vector<HelpWindow>& windows) {
  int n = 0;
  for (const HelpWindow& w : windows) {
    ++n;
    const std::vector<std::string> lines = wrapText(w.text, w.width);
    const int k = static_cast<int>(lines.size());
    EXPECT_GE(k, 1) << "window " << n;
    EXPECT_LE(w.row + k + 2, 25) << "window " << n << " does not fit at row " << w.row;
    std::string joined;
    for (const std::string& l : lines) joined += l + " ";
    EXPECT_EQ(words(joined), words(w.text)) << "window " << n << ": a word was broken";
  }
}

class Quimbel : public HelpRun {
 protected:
  bool run(const std::string& keys, std::vector<std::string> args = {},
           std::optional<EditionSetting> edition = std::nullopt) {
    host->terminal.type(keys);
    try {
      runQuimbel(host->host(), args, edition);
      return true;
    } catch (const KeyScriptEnded&) {
      return false;
    }
  }
  static std::string fourteenKeys() { return "abcdefghijklm{F1}"; }
};

TEST_F(Quimbel, WithoutDataFilesEveryCountIsZeroAndTheFilesAreCreated) {
  host->terminal.keepHistory(true);
  EXPECT_TRUE(run(fourteenKeys()));
  for (const char* f : {"benutzer.dat", "Konto.dat", "UEBER.90", "KUERZ.90", "SCHECK.90"}) {
    ASSERT_TRUE(exists(f)) << f;
    EXPECT_EQ(size(f), 0u) << f;
  }
  EXPECT_FALSE(exists("NUEBER.90")) << "started on its own: the extended edition's transfer file";
  const VideoMemory& stats = host->terminal.history().at(1);
  EXPECT_EQ(utf8FromCp437(stats.text(5, 16, 48)), "Sie haben bisher  0  Benutzerkonten angelegt.   ");
  EXPECT_EQ(utf8FromCp437(stats.text(6, 16, 48)), "Sie haben bisher  0  Empfängerkonten angelegt.  ");
  EXPECT_EQ(utf8FromCp437(stats.text(7, 16, 48)), "Sie haben bisher  0  Überweisungen angelegt.    ");
  EXPECT_EQ(utf8FromCp437(stats.text(8, 16, 48)), "Sie haben bisher  0  Kürzungen angelegt.        ");
  EXPECT_EQ(utf8FromCp437(stats.text(9, 16, 48)), "Sie haben bisher  0  Scheckausgänge angelegt.   ");
  EXPECT_EQ(utf8FromCp437(stats.text(10, 14, 1)), "╚");
}

TEST_F(Quimbel, CountsTheTransferFileOfTheEditionThatStartedIt) {
  makeFile("NUEBER.90", 7, 412);
  makeFile("UEBER.90", 3, 390);
  const BankCounts standard = countBankFiles(host->host(), EditionSetting::Standard);
  EXPECT_EQ(standard.transfers, " 7");
  const BankCounts extended = countBankFiles(host->host(), EditionSetting::Extended);
  EXPECT_EQ(extended.transfers, " 3");
  EXPECT_EQ(countBankFiles(host->host(), std::nullopt).transfers, " 3");
  makeFile("UEBER.89", 9, 390);
  EXPECT_EQ(countBankFiles(host->host(), std::nullopt).transfers, " 3") << "only the current year";
}

TEST_F(Quimbel, CountsOfOneToFourDigitsMakeOneLineEach) {
  const long long counts[] = {1, 22, 333, 4444, 9999};
  for (long long n : counts) {
    makeFile("benutzer.dat", n, 150, 10);  // a partial record at the end is not counted
    makeFile("Konto.dat", n, 180);
    makeFile("UEBER.90", n, 390);
    makeFile("KUERZ.90", n, 600);
    makeFile("SCHECK.90", n, 300);
    const BankCounts c = countBankFiles(host->host(), std::nullopt);
    EXPECT_EQ(c.users, " " + std::to_string(n));
    EXPECT_EQ(c.cheques, " " + std::to_string(n));
    const std::vector<std::string> lines = wrapText(bankStatisticsText(c), 48);
    ASSERT_EQ(lines.size(), 5u) << n;
    const char* ends[] = {"Benutzerkonten angelegt.", "Empfängerkonten angelegt.", "Überweisungen angelegt.",
                          "Kürzungen angelegt.", "Scheckausgänge angelegt."};
    for (std::size_t i = 0; i < 5; ++i) {
      const std::string line = utf8FromCp437(lines[i]);
      EXPECT_EQ(line.rfind("Sie haben bisher  " + std::to_string(n) + " ", 0), 0u) << line;
      EXPECT_NE(line.find(ends[i]), std::string::npos) << line;
    }
  }
}

TEST_F(Quimbel, FourteenWindowsAtTheirRowsEachUntilAKeyTypedAfterItWasDrawn) {
  const int rows[] = {13, 4, 7, 9, 7, 5, 7, 5, 3, 4, 4, 4, 4, 5};
  const int widths[] = {45, 48, 50, 63, 53, 55, 55, 58, 32, 62, 32, 42, 46, 36};
  const std::vector<HelpWindow> windows = bankHelpWindows(countBankFiles(host->host(), std::nullopt));
  ASSERT_EQ(windows.size(), 14u);
  for (std::size_t i = 0; i < 14; ++i) {
    EXPECT_EQ(windows[i].row, rows[i]) << i + 1;
    EXPECT_EQ(windows[i].width, widths[i]) << i + 1;
  }
  expectFits(windows);
  EXPECT_EQ(utf8FromCp437(windows[3].text).rfind("W A S  S I E  A L S  E R S T E S  T U E N  S O L L T E N :", 0), 0u);

  for (int r = 1; r <= 25; ++r) host->host().video.writeAt(r, 1, std::string(80, '+'), 0x1F);
  const auto before = host->host().video.saveAll();
  host->terminal.keepHistory(true);
  // Each key is typed while a window is drawn (ahead of the wait): dropped.
  for (int i = 0; i < 14; ++i) {
    host->terminal.typeAhead("x");
    host->terminal.type("{Enter}");
  }
  EXPECT_TRUE(run(""));
  EXPECT_EQ(host->terminal.keysLeft(), 0u);
  const auto& shown = host->terminal.history();
  ASSERT_GE(shown.size(), 14u);
  for (std::size_t i = 0; i < 14; ++i) {
    const int left = 40 - (widths[i] + 4) / 2;
    EXPECT_EQ(utf8FromCp437(shown[i].text(rows[i], left, 1)), "╔") << "window " << i + 1;
    EXPECT_EQ(shown[i].cell(rows[i], left).attr, 49) << "window " << i + 1;
    EXPECT_EQ(shown[i].cell(rows[i] + 1, left + 2).attr, 48) << "window " << i + 1;
    EXPECT_EQ(shown[i].cursorRow(), rows[i]) << "window " << i + 1;
    EXPECT_EQ(shown[i].cursorCol(), 1) << "window " << i + 1;
    EXPECT_TRUE(shown[i].cursorVisible()) << "window " << i + 1;
  }
  EXPECT_EQ(host->host().video.saveAll(), before) << "the screen under the windows is back";
}

TEST_F(Quimbel, MonochromeWithSlashBOrOnAMonochromeTerminal) {
  struct Case {
    bool colours;
    std::vector<std::string> args;
    int frame, text;
  };
  const Case cases[] = {
      {true, {}, 49, 48},
      {true, {"/B"}, 112, 112},
      {true, {"x", "/b"}, 112, 112},
      {true, {"-x/By"}, 112, 112},  // anywhere on the command line
      {false, {}, 112, 112},
  };
  for (const Case& c : cases) {
    SetUp();
    host->terminal.setColours(c.colours);
    host->terminal.keepHistory(true);
    EXPECT_FALSE(run("", c.args));
    const VideoMemory& first = host->terminal.history().back();
    EXPECT_EQ(first.cell(13, 16).attr, c.frame);
    EXPECT_EQ(first.cell(14, 18).attr, c.text);
    EXPECT_EQ(first.cell(14, 65).attr, 8);
  }
  EXPECT_EQ(helpColours(3, false).member(9), 7);
  EXPECT_EQ(helpColours(7, false).member(9), 12);
  EXPECT_EQ(helpColours(1, false).frame(), 112);
}

TEST_F(Quimbel, ACountIsTheLengthByTheRecordLengthRounded) {
  const struct {
    int bytes;
    const char* count;
  } cases[] = {{0, " 0"}, {74, " 0"}, {75, " 1"}, {150, " 1"}, {224, " 1"}, {225, " 2"}, {1499, " 10"}};
  for (const auto& c : cases) {
    makeFile("benutzer.dat", 0, 150, c.bytes);
    EXPECT_EQ(recordCountText(host->host(), "benutzer.dat", 150), c.count) << c.bytes << " bytes";
  }
  makeFile("dormix.dat", 2, 465, 233);
  EXPECT_EQ(countAddressFiles(host->host()).addresses, " 3");
}

class Rospel : public HelpRun {};

TEST_F(Rospel, CountsAddressesAndTheAppointmentsOfTheCurrentYearOnly) {
  makeFile("dormix.dat", 12, 465);
  makeFile("TERMIN.89", 50, 190);
  AddressCounts c = countAddressFiles(host->host());
  EXPECT_EQ(c.addresses, " 12");
  EXPECT_EQ(c.appointments, " 0");
  EXPECT_TRUE(exists("TERMIN.90"));
  EXPECT_EQ(size("TERMIN.90"), 0u);
  makeFile("TERMIN.90", 3, 190);
  EXPECT_EQ(countAddressFiles(host->host()).appointments, " 3");
}

TEST_F(Rospel, WithoutFilesBothCountsAreZeroAndTheTenWindowsShow) {
  host->terminal.keepHistory(true);
  host->terminal.type("0123456789");
  runRospel(host->host(), {});
  EXPECT_EQ(host->terminal.keysLeft(), 0u);
  EXPECT_TRUE(exists("dormix.dat"));
  EXPECT_TRUE(exists("TERMIN.90"));
  const std::vector<HelpWindow> windows = addressHelpWindows(countAddressFiles(host->host()));
  ASSERT_EQ(windows.size(), 10u);
  const int rows[] = {13, 9, 7, 7, 3, 5, 5, 4, 4, 4};
  const int widths[] = {45, 63, 43, 45, 45, 65, 32, 52, 36, 46};
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(windows[i].row, rows[i]) << i + 1;
    EXPECT_EQ(windows[i].width, widths[i]) << i + 1;
  }
  expectFits(windows);
  const VideoMemory& stats = host->terminal.history().at(2);
  // The two sentences joined: the wrap takes "Sie" onto the first line.
  EXPECT_EQ(utf8FromCp437(stats.text(8, 19, 43)), "Sie haben bisher  0  Adressen angelegt. Sie");
  EXPECT_EQ(utf8FromCp437(stats.text(9, 19, 43)), "haben bisher  0  Termine angelegt.         ");
  EXPECT_EQ(utf8FromCp437(stats.text(10, 17, 1)), "╚");
}

}  // namespace
}  // namespace finovar::testing
