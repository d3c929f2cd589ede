// A scrolling list in a real terminal: the payees listed line by line with
// one key each, on a terminal with a scroll region and bce, one with a
// scroll region but no bce, and one without a scroll region. The screen
// tmux shows afterwards is, character for character and colour for colour,
// the screen of the same keys on the headless terminal.
#include <gtest/gtest.h>

#include <fstream>

#include "bank/accounts.h"
#include "bank/bank_program.h"
#include "platform/terminal/cp437.h"
#include "platform/host/host.h"
#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

struct Kind {
  const char* term;
  ColourMode mode;
  bool scrollRegion;
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.term; }

constexpr int kPayees = 40, kKeys = 30;

void writePayees(const std::filesystem::path& dir) {
  std::ofstream out(dir / kPayeeAccountFile, std::ios::binary);
  for (int n = 1; n <= kPayees; ++n) {
    PayeeAccount a;
    a.name = "Empf" + std::string(1, '\x84') + "nger " + std::to_string(n);
    a.street = "Ringstra" + std::string(1, '\xE1') + "e " + std::to_string(n * 3);
    a.city = n % 2 ? "Bonn" : "K" + std::string(1, '\x94') + "ln";
    out << payeeAccountLayout().encode(a);
  }
}

const char* const kToList = "{Down}{Down}{Down}{Down}{Down}{Enter}l";

// The screen after the keys on the headless terminal.
VideoMemory headlessScreen() {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("finovar-list-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  writePayees(dir);
  VideoMemory shown;
  {
    TestHost t(dir, Date{1990, 6, 15}, FINOVAR_BIN_DIR);
    t.terminal.type(kToList);
    t.terminal.type(std::string(kKeys, ' '));
    try {
      runBankProgram(t.host(), Edition::Standard);
    } catch (const KeyScriptEnded&) {
    }
    shown = t.terminal.screen();
  }
  std::filesystem::remove_all(dir);
  return shown;
}

std::string rtrim(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

class ListInTmux : public ::testing::TestWithParam<Kind> {};

TEST_P(ListInTmux, TheScrolledListIsTheScreenOfAFullRedraw) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const Kind kind = GetParam();
  const VideoMemory want = headlessScreen();
  ASSERT_NE(utf8FromCp437(want.text(18)).find("Empfänger 30"), std::string::npos) << want.text(18);

  TmuxSession session("env TERM=" + std::string(kind.term) + " FINOVAR_DATE=1990-06-15 FINOVAR_PAUSE_SCALE=0 " +
                      FINOVAR_BIN_DIR + "/tambro1");
  writePayees(session.dir());
  session.start();
  ASSERT_TRUE(session.waitForRow(20, "Zurück zu Dos")) << show(session.rows());
  session.keys({"Down", "Down", "Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(session.waitForRow(23, "(L)isten")) << show(session.rows());
  session.keys({"l"});
  for (int i = 0; i < kKeys; ++i) session.keys({"Space"});

  const auto sameText = [&] {
    const std::vector<std::string> rows = session.rows();
    for (int r = 1; r <= 25; ++r)
      if (r > static_cast<int>(rows.size()) || rtrim(rows[r - 1]) != rtrim(utf8FromCp437(want.text(r)))) return false;
    return true;
  };
  ASSERT_TRUE(TmuxSession::waitFor(sameText)) << show(session.rows()) << "\nwanted row 18: "
                                              << utf8FromCp437(want.text(18));
  const VtModel vt = session.colours();
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      const Cell cell = want.cell(r, c);
      if (cell.ch == ' ') continue;  // tmux gives trailing blanks no colours
      ASSERT_EQ(vt.at(r, c).style, styleOf(cell.attr, kind.mode)) << "cell " << r << "," << c;
    }

  // The terminal scrolled itself where it can.
  const std::string log = session.log();
  EXPECT_EQ(log.find("\x1b[3;24r") != std::string::npos, kind.scrollRegion);
  session.keys({"Escape"});
}

INSTANTIATE_TEST_SUITE_P(Terminals, ListInTmux,
                         ::testing::Values(Kind{"xterm-256color", ColourMode::Sixteen, true},
                                           Kind{"tmux-256color", ColourMode::Sixteen, true},
                                           Kind{"ansi", ColourMode::Eight, false}),
                         [](const auto& info) {
                           std::string name = info.param.term;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace finovar::test
