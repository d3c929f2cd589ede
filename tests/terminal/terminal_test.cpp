// termcheck in a real terminal (tmux): the pattern as the terminal shows it,
// keys as the programs get them, the screen handed from one program to the
// next without a clear, and the terminal put back at the end.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

const std::string kTermcheck = std::string(FINOVAR_BIN_DIR) + "/termcheck";

// The shell command: terminal modes before and after, the process id and the exit status.
std::string script(const std::string& term, const std::string& args = "") {
  return "stty -g > before; sh -c 'echo $$ > pid; exec env TERM=" + term + " " + kTermcheck + " " + args +
         "'; echo $? > rc; stty -g > after";
}

std::size_t count(const std::string& s, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t pos = s.find(part); pos != std::string::npos; pos = s.find(part, pos + 1)) ++n;
  return n;
}

class Termcheck : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  }
  void launch(const std::string& term, const std::string& args = "") {
    session_ = std::make_unique<TmuxSession>(script(term, args));
    session_->start();
    ASSERT_TRUE(session_->waitForRow(25, "Zeile 25")) << show(session_->rows());
  }
  // Sends a key and waits until termcheck shows it as key number `n`.
  void press(const std::string& name, int n, const std::string& code) {
    session_->keys({name});
    const std::string want = "Taste " + std::to_string(n) + ": " + code;
    EXPECT_TRUE(TmuxSession::waitFor([&] { return session_->rows().at(19) == want; }))
        << name << ": want " << want << "\n"
        << show(session_->rows());
  }
  void endAndCheckRestored(bool normalEnd = true) {
    ASSERT_TRUE(TmuxSession::waitFor([&] { return !session_->file("after").empty(); }))
        << show(session_->rows());
    if (normalEnd) {
      EXPECT_EQ(session_->file("rc"), "0\n");
    }
    EXPECT_EQ(session_->file("before"), session_->file("after"));
    EXPECT_TRUE(session_->cursor().visible);
  }
  std::unique_ptr<TmuxSession> session_;
};

struct KeyCase {
  const char* name;  // as tmux send-keys names it
  const char* code;  // as termcheck shows it
};
const KeyCase kKeys[] = {
    {"F1", "ch=0 scan=59"},       {"F2", "ch=0 scan=60"},      {"F3", "ch=0 scan=61"},
    {"F4", "ch=0 scan=62"},       {"F5", "ch=0 scan=63"},      {"F6", "ch=0 scan=64"},
    {"F7", "ch=0 scan=65"},       {"F8", "ch=0 scan=66"},      {"F9", "ch=0 scan=67"},
    {"F10", "ch=0 scan=68"},      {"Up", "ch=0 scan=72"},      {"Down", "ch=0 scan=80"},
    {"Left", "ch=0 scan=75"},     {"Right", "ch=0 scan=77"},   {"Home", "ch=0 scan=71"},
    {"End", "ch=0 scan=79"},      {"PPage", "ch=0 scan=73"},   {"NPage", "ch=0 scan=81"},
    {"IC", "ch=0 scan=82"},       {"DC", "ch=0 scan=83"},      {"C-Left", "ch=0 scan=115"},
    {"C-Right", "ch=0 scan=116"}, {"C-Home", "ch=0 scan=119"}, {"C-End", "ch=0 scan=117"},
    {"ä", "ch=132 scan=0"},       {"ö", "ch=148 scan=0"},      {"ü", "ch=129 scan=0"},
    {"Ä", "ch=142 scan=0"},       {"Ö", "ch=153 scan=0"},      {"Ü", "ch=154 scan=0"},
    {"ß", "ch=225 scan=0"},       {"M-c", "ch=0 scan=46"},     {"M-C", "ch=0 scan=46"},
    {"Enter", "ch=13 scan=0"},    {"BSpace", "ch=8 scan=0"},   {"Tab", "ch=9 scan=0"},
    {"a", "ch=97 scan=0"},        {"Escape", "ch=27 scan=0"},  {"x", "ch=120 scan=0"},
};

class TermcheckIn : public Termcheck, public ::testing::WithParamInterface<const char*> {};

TEST_P(TermcheckIn, PatternKeysAndTheTerminalPutBack) {
  const std::string term = GetParam();
  const bool sixteen = term != "screen";  // the screen entry has 8 colours
  launch(term);

  std::vector<std::string> rows = session_->rows();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_NE(rows[0].find("TERM=" + term + "  Farben: ja  Bildschirm: neu"), std::string::npos);
  EXPECT_EQ(rows[2], "║ ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼║      101112131415161718191A1B1C1D1E1F");
  EXPECT_EQ(rows[9].substr(0, rows[9].find("║", 3) + 3), "║αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ║");
  EXPECT_EQ(rows[13].rfind("│ Umlaute: äöüÄÖÜß  §°±²÷ ", 0), 0u) << rows[13];
  EXPECT_EQ(rows[24], "Zeile 25, Spalte 80 ->" + std::string(57, ' ') + "#");

  // Colours: title 0 on 7, "1E" yellow on blue, "8C" blinking light red, the corner 15 on 4.
  VtModel vt = session_->colours();
  const TextStyle title{30, 47}, yellowOnBlue{sixteen ? 93 : 33, 44, !sixteen},
      blinking{sixteen ? 91 : 31, 40, !sixteen, true}, corner{sixteen ? 97 : 37, 41, !sixteen};
  EXPECT_EQ(vt.at(1, 2).style, title);
  EXPECT_EQ(vt.at(3, 69).style, yellowOnBlue);
  EXPECT_EQ(vt.at(3, 69).ch, U'1');
  EXPECT_EQ(vt.at(10, 65).style, blinking);
  EXPECT_EQ(vt.at(10, 65).ch, U'8');
  EXPECT_EQ(vt.at(25, 80).style, corner);

  TmuxSession::Cursor c = session_->cursor();
  EXPECT_EQ(c.x, 13);
  EXPECT_EQ(c.y, 21);
  EXPECT_TRUE(c.visible);

  int n = 0;
  for (const KeyCase& k : kKeys) press(k.name, ++n, k.code);
  session_->keys({"Escape", "Escape"});
  endAndCheckRestored();

  // The last screen stays whole, not scrolled; the shell goes on in its last row.
  rows = session_->rows();
  EXPECT_NE(rows[0].find("TERM=" + term), std::string::npos) << show(rows);
  EXPECT_EQ(rows[19], "Taste " + std::to_string(n + 2) + ": ch=27 scan=0");
  EXPECT_EQ(rows[24], "Zeile 25, Spalte 80 ->" + std::string(57, ' ') + "#");
  c = session_->cursor();
  EXPECT_EQ(c.y, 24);
  EXPECT_EQ(c.x, 0);
  const std::string log = session_->log();
  EXPECT_EQ(count(log, "\x1b[2J"), 1u);
  EXPECT_EQ(log.substr(log.size() - 6), "\x1b[?25h");
  EXPECT_NE(log.rfind("\x1b[0m"), std::string::npos);
  if (sixteen) {
    EXPECT_NE(log.find("\x1b[0 q", log.rfind("#")), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, TermcheckIn,
                         ::testing::Values("tmux-256color", "xterm-256color", "screen"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST_F(Termcheck, StartedInPlaceTheNextProgramDrawsOverTheScreenLeft) {
  launch("tmux-256color", "--exec termcheck");
  press("F1", 1, "ch=0 scan=59");
  session_->keys({"Escape", "Escape"});
  ASSERT_TRUE(session_->waitForRow(1, "Bildschirm: übernommen")) << show(session_->rows());
  // What the first program left is still there: its last key and its message.
  std::vector<std::string> rows = session_->rows();
  EXPECT_EQ(rows[19], "Taste 3: ch=27 scan=0");
  EXPECT_EQ(rows[20], "Übergabe an termcheck ...");
  // No clear and no full redraw in between: the second program sent little more than its title.
  std::string log = session_->log();
  EXPECT_EQ(count(log, "\x1b[2J"), 1u);
  const std::size_t handOver = log.find("Übergabe an termcheck");
  ASSERT_NE(handOver, std::string::npos);
  EXPECT_LT(log.size() - handOver, 600u);

  press("F2", 1, "ch=0 scan=60");
  session_->keys({"Escape", "Escape"});
  endAndCheckRestored();
  EXPECT_EQ(count(session_->log(), "\x1b[2J"), 1u);
}

TEST_F(Termcheck, AStartThatFailsLeavesTheScreenAsItWas) {
  launch("tmux-256color", "--exec keinprogramm");
  session_->keys({"Escape", "Escape"});
  ASSERT_TRUE(session_->waitForRow(21, "Start von keinprogramm fehlgeschlagen")) << show(session_->rows());
  EXPECT_EQ(count(session_->log(), "\x1b[2J"), 1u);
  session_->keys({"Escape", "Escape"});
  endAndCheckRestored();
}

TEST_F(Termcheck, AChildGetsTheScreenAndGivesBackWhatItLeft) {
  launch("tmux-256color", "--child termcheck");
  session_->keys({"Escape", "Escape"});
  ASSERT_TRUE(session_->waitForRow(1, "Bildschirm: übernommen")) << show(session_->rows());
  EXPECT_TRUE(session_->waitForRow(21, "Kind termcheck läuft ..."));
  press("x", 1, "ch=120 scan=0");
  session_->keys({"Escape", "Escape"});
  ASSERT_TRUE(session_->waitForRow(21, "Kind termcheck beendet, Status 0")) << show(session_->rows());
  // The parent goes on with the screen the child left.
  EXPECT_TRUE(session_->waitForRow(20, "Taste 3: ch=27 scan=0"));
  EXPECT_TRUE(session_->waitForRow(1, "Bildschirm: übernommen"));
  TmuxSession::Cursor c = session_->cursor();
  EXPECT_EQ(c.x, 13);
  EXPECT_EQ(c.y, 21);
  EXPECT_TRUE(c.visible);
  press("Up", 3, "ch=0 scan=72");  // the parent's own third key
  EXPECT_EQ(count(session_->log(), "\x1b[2J"), 1u);

  session_->keys({"Escape", "Escape"});
  endAndCheckRestored();
}

TEST_F(Termcheck, AScreenClearedAtTheEndStaysClear) {
  launch("xterm-256color", "--clear");
  session_->keys({"Escape", "Escape"});
  endAndCheckRestored();
  for (const std::string& row : session_->rows())
    EXPECT_EQ(row.find_first_not_of(' '), std::string::npos) << row;
  TmuxSession::Cursor c = session_->cursor();
  EXPECT_EQ(c.x, 0);
  EXPECT_EQ(c.y, 0);
}

TEST_F(Termcheck, AnEndSignalEndsTheProgramAndPutsTheTerminalBack) {
  launch("tmux-256color");
  press("F1", 1, "ch=0 scan=59");
  ASSERT_EQ(kill(std::stoi(session_->file("pid")), SIGTERM), 0);
  endAndCheckRestored();
  EXPECT_EQ(session_->rows()[19], "Taste 1: ch=0 scan=59");  // the last screen stays
}

TEST_F(Termcheck, ACrashStillPutsTheTerminalBack) {
  launch("xterm-256color");
  ASSERT_EQ(kill(std::stoi(session_->file("pid")), SIGSEGV), 0);
  endAndCheckRestored(false);
  EXPECT_NE(session_->file("rc"), "0\n");
}

TEST_F(Termcheck, ASmallTerminalShowsANoticeAndNothingIsLost) {
  launch("tmux-256color");
  session_->resize(60, 20);
  ASSERT_TRUE(TmuxSession::waitFor([&] {
    std::vector<std::string> rows = session_->rows();
    return !rows.empty() &&
           rows[0].find("Bitte das Terminal auf mindestens 80 x 25 Zeichen") != std::string::npos;
  })) << show(session_->rows());
  session_->keys({"F1"});
  // Give the key time to arrive while the terminal is small.
  TmuxSession::waitFor([] { return false; }, std::chrono::milliseconds(200));
  session_->resize(80, 25);
  EXPECT_TRUE(session_->waitForRow(20, "Taste 1: ch=0 scan=59")) << show(session_->rows());
  EXPECT_TRUE(session_->waitForRow(3, "║ ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼║"));
  EXPECT_TRUE(session_->waitForRow(25, "Zeile 25"));
  session_->keys({"Escape", "Escape"});
  endAndCheckRestored();
}

}  // namespace
}  // namespace finovar::test
