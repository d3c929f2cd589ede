// The resident calculator in a real terminal: a program with a known
// screen under tipplor, Alt-C, a calculation read back from the screen,
// ESC, and every cell as before; output of the program while the window
// stands; the bank program under tipplor with the calculator over its menu.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

const std::string kTipplor = std::string(FINOVAR_BIN_DIR) + "/tipplor";

// Every cell with its character and its colours and attributes, as tmux
// shows them, one string a row; blank cells in the terminal's own colours
// at the end of a row are left off (tmux tells a blank cell written by a
// program from one never written, which no user can see).
std::vector<std::string> screenWithColours(const TmuxSession& s) {
  std::vector<std::string> rows;
  std::istringstream in(s.tmux({"capture-pane", "-p", "-e", "-t", "t"}).out);
  for (std::string line; std::getline(in, line);) {
    std::map<std::string, std::string> sgr;  // attribute -> value
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < line.size();) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        const std::size_t end = line.find('m', i);
        std::vector<std::string> n;
        std::istringstream params(line.substr(i + 2, end - i - 2));
        for (std::string p; std::getline(params, p, ';');) n.push_back(p.empty() ? "0" : p);
        if (n.empty()) n.push_back("0");
        for (std::size_t k = 0; k < n.size(); ++k) {
          const int v = std::stoi(n[k]);
          if (v == 0)
            sgr.clear();
          else if (v == 38 || v == 48) {
            const std::size_t len = n[k + 1] == "5" ? 2 : 4;
            std::string value;
            for (std::size_t j = 1; j <= len; ++j) value += n[k + j] + ",";
            sgr[v == 38 ? "fg" : "bg"] = value;
            k += len;
          } else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97))
            sgr["fg"] = n[k];
          else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107))
            sgr["bg"] = n[k];
          else if (v == 39)
            sgr.erase("fg");
          else if (v == 49)
            sgr.erase("bg");
          else if (v >= 22 && v <= 29)
            sgr.erase(std::to_string(v == 22 ? 1 : v - 20));
          else
            sgr[n[k]] = "on";
        }
        i = end + 1;
        continue;
      }
      std::size_t len = 1;
      while (i + len < line.size() && (static_cast<unsigned char>(line[i + len]) & 0xC0) == 0x80) ++len;
      std::string cell = line.substr(i, len) + "|";
      for (const auto& [k, v] : sgr) cell += k + "=" + v + " ";
      cells.push_back(cell);
      i += len;
    }
    while (!cells.empty() && cells.back() == " |") cells.pop_back();
    std::string row;
    for (const std::string& c : cells) row += c + "\n";
    rows.push_back(row);
  }
  return rows;
}

bool windowOpen(const TmuxSession& s) { return s.waitForRow(6, "KIV  Taschenrechner"); }

bool aRowStartsWith(const TmuxSession& s, const std::string& start) {
  return TmuxSession::waitFor([&] {
    for (const std::string& row : s.rows())
      if (row.rfind(start, 0) == 0) return true;
    return false;
  });
}

// Sets the size of the pane's terminal behind tmux's back, as any program may.
void setWindowSize(const TmuxSession& s, int rows, int cols) {
  std::string tty = s.tmux({"display", "-p", "#{pane_tty}"}).out;
  tty = tty.substr(0, tty.find('\n'));
  const int fd = ::open(tty.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0) << tty;
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  EXPECT_EQ(::ioctl(fd, TIOCSWINSZ, &ws), 0);
  ::close(fd);
}

// Whether a process runs (a zombie has ended).
bool running(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// A screen of coloured text in every row, wide characters across the
// window's left edge, the cursor and the colours left in the middle; then
// more text once the file "late" is there, part of it where the window stands.
const char* const kScreenScript = R"(printf '\033[H\033[2J'
i=1
while [ $i -le 24 ]; do
  printf '\033[%d;1H\033[0;%dmZeile %2d: Lorem ipsum dolor sit amet, \033[0;1;38;5;%dmconsectetur adipisici\033[0;7m elit %d' \
    $i $((31 + i % 7)) $i $((i * 9)) $i
  i=$((i + 1))
done
printf '\033[9;56H\346\274\242\345\255\227\033[12;10H\033[0;33;44m'
echo x > ready
while [ ! -e late ]; do sleep 0.05; done
printf 'SPAETER\033[10;60HVERDECKT'
echo x > written
read x
exit 5
)";

class TipplorInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(TipplorInTmux, CalculatorOverAKnownScreenAndEverythingBackAfterEsc) {
  TmuxSession session("stty -g > before; env TERM=tmux-256color " + kTipplor +
                      " -- sh screen.sh; echo $? > rc; stty -g > after");
  std::ofstream(session.dir() / "screen.sh") << kScreenScript;
  session.start();
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session.file("ready").empty(); })) << show(session.rows());
  ASSERT_TRUE(session.waitForRow(24, "Zeile 24")) << show(session.rows());
  const std::vector<std::string> before = screenWithColours(session);
  const TmuxSession::Cursor cursor = session.cursor();
  EXPECT_EQ(cursor.y, 11);
  EXPECT_EQ(cursor.x, 9);

  session.keys({"M-c"});
  ASSERT_TRUE(windowOpen(session)) << show(session.rows());
  EXPECT_TRUE(session.waitForRow(4, "╟ M          0.00 ╢")) << show(session.rows());
  EXPECT_TRUE(session.waitForRow(21, "╙───╜ ╙───╜ ╙─╜ ╙─╜")) << show(session.rows());
  session.keys({"7", "/", "2", "="});
  ASSERT_TRUE(session.waitForRow(4, "╟ M          3.50 ╢")) << show(session.rows());
  VtModel vt = session.colours();
  EXPECT_EQ(vt.at(4, 74).ch, U'0');
  EXPECT_EQ(vt.at(4, 74).style, (TextStyle{92, 46})) << "light green on cyan";
  EXPECT_EQ(vt.at(4, 60).style, (TextStyle{37, 46})) << "the memory mark dark";
  EXPECT_EQ(vt.at(6, 60).style, (TextStyle{97, 46})) << "the title";
  EXPECT_EQ(vt.at(8, 58).style, (TextStyle{30, 46})) << "the keys";
  session.keys({"M", "H"});
  ASSERT_TRUE(session.waitForRow(4, "0003 ╢")) << show(session.rows());
  vt = session.colours();
  EXPECT_EQ(vt.at(4, 74).style, (TextStyle{97, 44})) << "the hexadecimal view";
  EXPECT_EQ(vt.at(4, 60).style, (TextStyle{94, 46})) << "the memory mark lit";

  session.keys({"Escape"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return screenWithColours(session) == before; }))
      << show(session.rows());
  const TmuxSession::Cursor back = session.cursor();
  EXPECT_EQ(back.x, cursor.x);
  EXPECT_EQ(back.y, cursor.y);
  EXPECT_TRUE(back.visible);

  // The program writes while the window stands: kept, and shown when it closes.
  session.keys({"M-c"});
  ASSERT_TRUE(windowOpen(session));
  EXPECT_TRUE(session.waitForRow(4, "3.50 ╢")) << "the display is kept from one pop-up to the next";
  std::ofstream(session.dir() / "late") << "\n";
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session.file("written").empty(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(session.rows().at(11).find("SPAETER"), std::string::npos) << show(session.rows());
  EXPECT_TRUE(session.waitForRow(10, "╓─╖ ╓─╖ ╓─╖ ╓─╖ ╓─╖")) << show(session.rows());
  session.keys({"Escape"});
  ASSERT_TRUE(session.waitForRow(10, "VERDECKT")) << show(session.rows());
  vt = session.colours();
  EXPECT_EQ(vt.at(12, 10).ch, U'S');
  EXPECT_EQ(vt.at(12, 10).style, (TextStyle{33, 44})) << "in the colours the program had set";
  EXPECT_EQ(vt.at(10, 60).ch, U'V');
  EXPECT_NE(session.rows().at(5).find("Zeile  6: Lorem ipsum dolor sit amet, consectetur adipisici elit 6"),
            std::string::npos)
      << show(session.rows());

  session.keys({"Enter"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session.file("after").empty(); })) << show(session.rows());
  EXPECT_EQ(session.file("rc"), "5\n") << "the program's exit status is tipplor's";
  EXPECT_EQ(session.file("before"), session.file("after"));
}

TEST_F(TipplorInTmux, BankProgramMenuUnderTheCalculator) {
  TmuxSession session(
      "stty -g > before; env TERM=tmux-256color FINOVAR_DATE=1990-06-15 FINOVAR_PAUSE_SCALE=0 " + kTipplor +
      " -- " + FINOVAR_BIN_DIR + "/tambro1; echo $? > rc; stty -g > after");
  session.start();
  ASSERT_TRUE(session.waitForRow(20, "Zurück zu Dos")) << show(session.rows());
  const auto barRow = [&] {
    VtModel vt = session.colours();
    for (int r = 4; r <= 20; ++r)
      if (vt.at(r, 26).style == TextStyle{30, 47} && vt.at(r, 49).style == TextStyle{30, 47}) return r;
    return 0;
  };
  ASSERT_TRUE(TmuxSession::waitFor([&] { return barRow() == 4; }));
  const std::vector<std::string> menu = screenWithColours(session);

  session.keys({"M-c"});
  ASSERT_TRUE(windowOpen(session)) << show(session.rows());
  session.keys({"1", ".", "5", "*", "1", ".", "5", "="});
  ASSERT_TRUE(session.waitForRow(4, "╟ M          2.25 ╢")) << show(session.rows());
  session.keys({"Escape"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return screenWithColours(session) == menu; }))
      << show(session.rows());

  session.keys({"Down"});
  EXPECT_TRUE(TmuxSession::waitFor([&] { return barRow() == 5; })) << "the menu works on";
  session.keys({"Up", "Up"});
  EXPECT_TRUE(TmuxSession::waitFor([&] { return barRow() == 20; }));
  session.keys({"Enter"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session.file("after").empty(); })) << show(session.rows());
  EXPECT_EQ(session.file("rc"), "0\n");
  EXPECT_EQ(session.file("before"), session.file("after"));
}

TEST_F(TipplorInTmux, SecondTipplorRefusesAndWindowSizeReachesTheProgram) {
  TmuxSession session(kTipplor + " -- sh -c '" + kTipplor +
                      "; echo inner=$?; read x; stty size; read y; exit 7'; echo $? > rc");
  session.start();
  ASSERT_TRUE(TmuxSession::waitFor([&] {
    const std::vector<std::string> rows = session.rows();
    return rows.size() > 2 && rows[1].find("TIPPLOR ist bereits resident") != std::string::npos &&
           rows[2].find("inner=1") != std::string::npos;
  })) << show(session.rows());
  EXPECT_NE(session.rows()[0].find("TIPPLOR Taschenrechner - Aktivierung mit Alt-C"), std::string::npos);

  session.resize(100, 30);
  session.keys({"Enter"});
  EXPECT_TRUE(TmuxSession::waitFor([&] {
    for (const std::string& row : session.rows())
      if (row.rfind("30 100", 0) == 0) return true;
    return false;
  })) << show(session.rows());
  session.keys({"Enter"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session.file("rc").empty(); })) << show(session.rows());
  EXPECT_EQ(session.file("rc"), "7\n");
}

// The window gets narrower while the calculator stands: the terminal has
// moved its lines (the calculator's cells in them) before tipplor hears of
// it. The calculator goes, none of its cells stays and the program's text
// stands as it wrote it, nothing of it overwritten.
TEST_F(TipplorInTmux, ANarrowerWindowWhileTheCalculatorStandsLeavesTheProgramsScreen) {
  TmuxSession session(kTipplor + " -- sh rows.sh; echo $? > rc");
  std::ofstream(session.dir() / "rows.sh")
      << "i=1\nwhile [ $i -le 24 ]; do\n"
         "  printf '\\033[%d;1HReihe %02d ........................................' $i $i\n"
         "  i=$((i + 1))\ndone\necho x > ready\nread x\nexit 6\n";
  session.start();
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session.file("ready").empty(); })) << show(session.rows());
  ASSERT_TRUE(session.waitForRow(24, "Reihe 24")) << show(session.rows());
  session.keys({"M-c"});
  ASSERT_TRUE(windowOpen(session)) << show(session.rows());
  session.resize(70, 25);
  const auto programsScreen = [&] {
    const std::vector<std::string> rows = session.rows();
    if (rows.size() < 24) return false;
    for (int r = 1; r <= 24; ++r) {
      char expected[80];
      std::snprintf(expected, sizeof expected, "Reihe %02d ........................................", r);
      if (rows[static_cast<std::size_t>(r - 1)] != expected) return false;
    }
    return true;
  };
  EXPECT_TRUE(TmuxSession::waitFor(programsScreen)) << show(session.rows());
  session.keys({"Enter"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session.file("rc").empty(); })) << show(session.rows());
  EXPECT_EQ(session.file("rc"), "6\n");
}

TEST_F(TipplorInTmux, ASequenceOfSeventeenParametersDoesNotEndIt) {
  TmuxSession session(kTipplor +
                      " -- sh -c \"printf '\\033[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17H'; sleep 0.2\"; echo $? > rc");
  session.start();
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session.file("rc").empty(); })) << show(session.rows());
  EXPECT_EQ(session.file("rc"), "0\n");
}

TEST_F(TipplorInTmux, WindowSizesSetFromOutsideAreTakenWithinWhatATerminalCanBe) {
  TmuxSession session(kTipplor + " -- sh -c 'while read x; do echo \"$x $(stty size)\"; done'; echo $? > rc");
  session.start();
  ASSERT_TRUE(session.waitForRow(1, "Aktivierung mit Alt-C")) << show(session.rows());
  for (const auto& [side, key] : {std::pair{30000, "a"}, std::pair{10000, "b"}}) {
    setWindowSize(session, side, side);
    session.keys({key, "Enter"});
    EXPECT_TRUE(aRowStartsWith(session, std::string(key) + " 1000 1000")) << side << "\n" << show(session.rows());
    session.keys({"M-c"});
    ASSERT_TRUE(windowOpen(session)) << side << "\n" << show(session.rows());
    session.keys({"Escape"});
    ASSERT_TRUE(TmuxSession::waitFor([&] { return session.rows().at(5).find("KIV") == std::string::npos; }));
  }
  setWindowSize(session, 25, 80);
  session.keys({"c", "Enter"});
  EXPECT_TRUE(aRowStartsWith(session, "c 25 80")) << show(session.rows());
  session.keys({"C-d"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session.file("rc").empty(); })) << show(session.rows());
  EXPECT_EQ(session.file("rc"), "0\n");
}

TEST_F(TipplorInTmux, AProgramThatIgnoresTheHangUpIsKilledAfterAShortGrace) {
  TmuxSession session("sh -c 'echo $$ > tipplor.pid; exec " + kTipplor + " -- sh ignore.sh'; echo $? > rc");
  std::ofstream(session.dir() / "ignore.sh") << "trap '' HUP TERM\nsleep 30 &\necho $$ $! > child.pids\nwait\n";
  session.start();
  ASSERT_TRUE(TmuxSession::waitFor([&] { return session.file("child.pids").find('\n') != std::string::npos; }))
      << show(session.rows());
  pid_t tipplor = 0, shell = 0, sleeper = 0;
  std::istringstream(session.file("tipplor.pid")) >> tipplor;
  std::istringstream(session.file("child.pids")) >> shell >> sleeper;
  ASSERT_TRUE(tipplor > 0 && shell > 0 && sleeper > 0);
  ::kill(tipplor, SIGTERM);
  EXPECT_TRUE(TmuxSession::waitFor([&] { return !session.file("rc").empty(); }, std::chrono::seconds(5)));
  EXPECT_TRUE(TmuxSession::waitFor([&] { return !running(shell) && !running(sleeper); }, std::chrono::seconds(5)))
      << "the program and what it started are gone";
  for (pid_t pid : {shell, sleeper})
    if (running(pid)) ::kill(pid, SIGKILL);
}

TEST_F(TipplorInTmux, EndedByASignalItPutsTheTerminalBackAndEndsWithThatSignalsStatus) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
    TmuxSession session("stty -g > before; sh -c 'echo $$ > tipplor.pid; exec " + kTipplor +
                        " -- sleep 30'; echo $? > rc; stty -g > after");
    session.start();
    ASSERT_TRUE(session.waitForRow(1, "Aktivierung mit Alt-C")) << show(session.rows());
    pid_t tipplor = 0;
    std::istringstream(session.file("tipplor.pid")) >> tipplor;
    ASSERT_GT(tipplor, 0);
    ::kill(tipplor, sig);
    ASSERT_TRUE(TmuxSession::waitFor([&] { return !session.file("after").empty(); }, std::chrono::seconds(5)))
        << strsignal(sig);
    EXPECT_EQ(session.file("rc"), std::to_string(128 + sig) + "\n") << strsignal(sig);
    EXPECT_EQ(session.file("before"), session.file("after")) << strsignal(sig);
  }
}

// A program that closes every descriptor of its terminal and runs on: the
// terminal's end of file ends it as a hang-up would, at once, and after the
// grace by force when it takes no notice.
TEST_F(TipplorInTmux, AProgramThatClosesItsTerminalIsEndedAsByAHangUp) {
  const struct {
    const char* script;
    int status;
  } cases[] = {{"exec 0<&- 1>&- 2>&-\nsleep 30\n", 128 + SIGHUP},
               {"trap '' HUP\nexec 0<&- 1>&- 2>&-\nsleep 30\n", 128 + SIGKILL}};
  for (const auto& c : cases) {
    TmuxSession session("stty -g > before; " + kTipplor + " -- sh closes.sh; echo $? > rc; stty -g > after");
    std::ofstream(session.dir() / "closes.sh") << c.script;
    session.start();
    ASSERT_TRUE(TmuxSession::waitFor([&] { return !session.file("after").empty(); }, std::chrono::seconds(5)))
        << c.script << show(session.rows());
    EXPECT_EQ(session.file("rc"), std::to_string(c.status) + "\n") << c.script;
    EXPECT_EQ(session.file("before"), session.file("after")) << c.script;
  }
}

// The program ends while the calculator stands and tipplor holds as much of
// its output as it keeps: the window goes, tipplor ends with the program's
// status (it used to spin, asking for output it would not take).
TEST_F(TipplorInTmux, AProgramEndingWhileTheCalculatorHoldsItsOutputEndsTipplor) {
  TmuxSession session(kTipplor + " -- sh floods.sh; echo $? > rc");
  std::ofstream(session.dir() / "floods.sh") << "echo x > ready\nwhile [ ! -e go ]; do sleep 0.05; done\n"
                                                "yes &\nsleep 2\nexit 7\n";
  session.start();
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !session.file("ready").empty(); })) << show(session.rows());
  session.keys({"M-c"});
  ASSERT_TRUE(session.waitForRow(6, "Taschenrechner")) << show(session.rows());
  std::ofstream(session.dir() / "go") << "x";
  EXPECT_TRUE(TmuxSession::waitFor([&] { return !session.file("rc").empty(); }, std::chrono::seconds(8)))
      << show(session.rows());
  EXPECT_EQ(session.file("rc"), "7\n");
}

TEST_F(TipplorInTmux, KeysEchoedByTheProgramAndAfterAnIdleWhileAltCAnswers) {
  TmuxSession session(kTipplor + " -- sh -c 'stty raw -echo; echo BEREIT; exec cat'; echo $? > rc");
  session.start();
  ASSERT_TRUE(session.waitForRow(2, "BEREIT")) << show(session.rows());
  for (const char* key : {"w", "y", "z", "v", "k", "j", "o", "p"}) session.keys({key});
  ASSERT_TRUE(session.waitForRow(3, "wyzvkjop")) << show(session.rows());
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(session.file("rc"), "") << "tipplor has not ended";
  session.keys({"M-c"});
  ASSERT_TRUE(windowOpen(session)) << show(session.rows());
  session.keys({"Escape"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return session.rows().at(5).find("KIV") == std::string::npos; }));
  session.keys({"x"});
  EXPECT_TRUE(session.waitForRow(3, "wyzvkjopx")) << show(session.rows());
}

// A program that switches the terminal's modes and is killed or ends
// without switching them back, or tipplor itself dies under it (a crash
// signal): the shell after tipplor has the terminal as before, and tipplor
// ends with the program's status (or its own death's).
TEST_F(TipplorInTmux, ModesTheProgramLeftSwitchedArePutBackAtItsEnd) {
  const std::string flags =
      "#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_sgr_flag} #{keypad_flag} #{keypad_cursor_flag}";
  enum class End { ProgramKilled, ProgramEnded, TipplorDied };
  for (const End how : {End::ProgramKilled, End::ProgramEnded, End::TipplorDied}) {
    const std::string what = how == End::ProgramKilled  ? "the program killed"
                             : how == End::ProgramEnded ? "the program ended"
                                                        : "tipplor died";
    TmuxSession session("sh -c 'echo $$ > tipplor.pid; exec " + kTipplor +
                        " -- sh modes.sh'; echo $? > rc; printf ENDE");
    std::ofstream(session.dir() / "modes.sh")
        << "printf '\\033[?1049h\\033[?25l\\033[?1000h\\033[?1006h\\033[?2004h\\033[?1h\\033=\\033[31;44mFARBIG'\n"
        << "echo $$ > child.pid\n"
        << (how == End::ProgramEnded ? "while [ ! -e weiter ]; do sleep 0.05; done\nexit 3\n" : "exec sleep 30\n");
    session.start();
    ASSERT_TRUE(aRowStartsWith(session, "FARBIG")) << show(session.rows());
    ASSERT_TRUE(TmuxSession::waitFor([&] { return !session.file("child.pid").empty(); }));
    EXPECT_EQ(session.tmux({"display", "-p", "-t", "t", flags}).out, "1 0 1 1 1 1\n") << "set by the program";
    pid_t child = 0, tipplor = 0;
    std::istringstream(session.file("child.pid")) >> child;
    std::istringstream(session.file("tipplor.pid")) >> tipplor;
    ASSERT_TRUE(child > 0 && tipplor > 0);
    int status = 3;
    switch (how) {
      case End::ProgramKilled:
        ::kill(child, SIGKILL);
        status = 128 + SIGKILL;
        break;
      case End::ProgramEnded:
        std::ofstream(session.dir() / "weiter") << "x";
        break;
      case End::TipplorDied:
        ::kill(tipplor, SIGQUIT);
        status = 128 + SIGQUIT;
        break;
    }
    ASSERT_TRUE(aRowStartsWith(session, "ENDE")) << show(session.rows()) << what;
    if (how == End::TipplorDied && running(child)) ::kill(child, SIGKILL);
    EXPECT_EQ(session.file("rc"), std::to_string(status) + "\n") << what;
    EXPECT_EQ(session.tmux({"display", "-p", "-t", "t", flags}).out, "0 1 0 0 0 0\n") << what;
    // tmux keeps no flag of it: the pane's log (written behind) shows it turned off.
    EXPECT_TRUE(TmuxSession::waitFor([&] {
      const std::string log = session.log();
      const std::size_t on = log.rfind("\x1b[?2004h"), off = log.rfind("\x1b[?2004l");
      return on != std::string::npos && off != std::string::npos && off > on;
    })) << "bracketed paste off, " << what;
    bool plain = false;  // the shell's text after tipplor in the terminal's own colours
    for (const std::string& row : screenWithColours(session)) plain = plain || row.rfind("E|\nN|\nD|\nE|\n", 0) == 0;
    EXPECT_TRUE(plain) << show(session.rows()) << what;
  }
}

// The user's terminal shared with a program that left it non-blocking: when
// it is full, tipplor waits for it instead of taking it as gone.
TEST(TipplorInAPty, ATerminalLeftNonBlockingIsWaitedForWhenFull) {
  int master = -1, slave = -1;
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &ws), 0);
  ASSERT_EQ(::fcntl(slave, F_SETFL, ::fcntl(slave, F_GETFL) | O_NONBLOCK), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(master);
    if (::login_tty(slave) != 0) _exit(126);
    ::setenv("TERM", "xterm-256color", 1);
    ::unsetenv("FINOVAR_RESIDENT");
    ::execl(kTipplor.c_str(), "tipplor", "--", "sh", "-c", "seq 1 100000; echo ENDE; exit 3", nullptr);
    _exit(127);
  }
  ::close(slave);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // nothing read: the terminal fills up
  std::string seen;
  char buf[1 << 16];
  for (pollfd p{master, POLLIN, 0}; ::poll(&p, 1, 10000) > 0;) {
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<std::size_t>(n));
  }
  ::close(master);
  int raw = 0;
  ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
  EXPECT_NE(seen.find("99999\r\n100000\r\nENDE"), std::string::npos) << seen.size() << " bytes arrived";
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 3) << raw;
}

// Stopping needs a shell with job control: an interactive one, as the user has.
TEST_F(TipplorInTmux, AStoppedTipplorGivesTheTerminalBackAndPaintsTheScreenAgainWhenContinued) {
  TmuxSession session("stty -g > before; PS1='$ ' exec dash -i");
  session.start();
  session.tmux({"send-keys", "-t", "t", "-l",
                "sh -c 'echo $$ > pid; exec " + kTipplor + " -- sh -c \"printf hal%s\\\\n lo; read x; exit 4\"'"});
  session.keys({"Enter"});
  // The typed command line does not hold the word; the screen tipplor starts on does.
  ASSERT_TRUE(session.waitForRow(1, "Aktivierung mit Alt-C")) << show(session.rows());
  ASSERT_TRUE(session.waitForRow(2, "hallo")) << show(session.rows());
  ASSERT_FALSE(session.file("pid").empty());
  std::string pid = session.file("pid"), tty = session.tmux({"display", "-p", "#{pane_tty}"}).out;
  pid = pid.substr(0, pid.find('\n'));
  tty = tty.substr(0, tty.find('\n'));
  const auto modes = [&] { return runCommand({"stty", "-F", tty, "-g"}).out; };
  const std::string before = session.file("before");
  ASSERT_NE(modes(), before) << "every byte passes through";

  runCommand({"kill", "-TSTP", pid});
  EXPECT_TRUE(TmuxSession::waitFor([&] { return modes() == before; }, std::chrono::seconds(5)))
      << "stopped, the terminal's modes are the shell's";
  session.tmux({"send-keys", "-t", "t", "-l", "clear"});
  session.keys({"Enter"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return session.rows()[1].find("hallo") == std::string::npos; }));
  session.tmux({"send-keys", "-t", "t", "-l", "fg"});
  session.keys({"Enter"});
  EXPECT_TRUE(TmuxSession::waitFor([&] { return modes() != before; }, std::chrono::seconds(5)));
  EXPECT_TRUE(session.waitForRow(2, "hallo")) << "painted again from the model\n" << show(session.rows());
  EXPECT_NE(session.rows()[0].find("Aktivierung mit Alt-C"), std::string::npos) << show(session.rows());
  session.keys({"M-c"});
  ASSERT_TRUE(session.waitForRow(6, "KIV  Taschenrechner")) << show(session.rows());
  session.keys({"Escape"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return session.rows()[5].find("KIV") == std::string::npos; }));
  session.keys({"Enter"});
  EXPECT_TRUE(TmuxSession::waitFor([&] { return modes() == before; }, std::chrono::seconds(5)));
}

}  // namespace
}  // namespace finovar::test
