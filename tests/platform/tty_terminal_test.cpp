#include "platform/terminal/tty_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/terminal/cp437.h"

namespace finovar {
namespace {

using namespace std::chrono_literals;

// A pseudo terminal whose output is collected by a thread, so that the
// terminal under test never blocks on a full buffer.
class Pty : public ::testing::Test {
 protected:
  void SetUp() override {
    winsize ws{25, 80, 0, 0};
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &ws), 0);
    tcgetattr(slave_, &before_);
    reader_ = std::thread([this] {
      char buf[4096];
      for (;;) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 20) > 0) {
          ssize_t n = read(master_, buf, sizeof buf);
          if (n <= 0) break;
          std::lock_guard lock(mutex_);
          output_.append(buf, static_cast<std::size_t>(n));
        } else if (stop_) {
          break;
        }
      }
    });
  }
  void TearDown() override {
    stop_ = true;
    reader_.join();
    close(slave_);
    close(master_);
  }

  TtyOptions options(const char* term = "xterm-256color") {
    TtyOptions o;
    o.inFd = o.outFd = slave_;
    o.termName = term;
    o.handOver = false;
    return o;
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  // All output so far: a mark written behind it is waited for, as the
  // pseudo terminal passes it on later than the writes return.
  std::string output() {
    static const std::string kMark = "@@Ende der Ausgabe@@";
    EXPECT_EQ(write(slave_, kMark.data(), kMark.size()), static_cast<ssize_t>(kMark.size()));
    for (int i = 0; i < 10000; ++i) {
      {
        std::lock_guard lock(mutex_);
        if (const std::size_t at = output_.find(kMark); at != std::string::npos) {
          output_.erase(at, kMark.size());
          return output_;
        }
      }
      std::this_thread::sleep_for(1ms);
    }
    ADD_FAILURE() << "the output's end never came";
    std::lock_guard lock(mutex_);
    return output_;
  }
  // Waits until `n` typed bytes wait to be read by the terminal.
  void waitForTyped(int n) {
    for (int i = 0, waiting = 0; i < 10000; ++i) {
      if (ioctl(slave_, FIONREAD, &waiting) == 0 && waiting >= n) return;
      std::this_thread::sleep_for(1ms);
    }
    ADD_FAILURE() << "the typed bytes never came";
  }
  std::string takeOutput() {
    std::string out = output();
    std::lock_guard lock(mutex_);
    output_.clear();
    return out;
  }
  void resize(unsigned short cols, unsigned short rows) {
    winsize ws{rows, cols, 0, 0};
    ioctl(master_, TIOCSWINSZ, &ws);
    raise(SIGWINCH);
  }

  int master_ = -1, slave_ = -1;
  termios before_{};
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string output_;
};

bool sameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

TEST_F(Pty, KeysArriveDecodedAndTypedAheadKeysWait) {
  TtyTerminal t(options());
  type(
      "\x1b[A"
      "ä"
      "\x1b[1;5C"
      "xy");
  EXPECT_EQ(t.readKey(1s), keys::Up);
  EXPECT_EQ(t.readKey(1s), Key::character(132));
  EXPECT_EQ(t.readKey(1s), keys::CtrlRight);
  EXPECT_EQ(t.readKey(1s), Key::character('x'));
  EXPECT_EQ(t.readKey(1s), Key::character('y'));
  EXPECT_EQ(t.readKey(30ms), std::nullopt);

  // A lone ESC arrives once the short delay has passed; ESC with a key at once is the two keys.
  type("\x1b");
  EXPECT_EQ(t.readKey(1s), keys::Esc);
  type(
      "\x1b"
      "c"
      "\x1b"
      "x");
  EXPECT_EQ(t.readKey(1s), keys::AltC);
  EXPECT_EQ(t.readKey(1s), keys::Esc);
  EXPECT_EQ(t.readKey(1s), Key::character('x'));

  // Enter is CR in raw mode.
  type("\r");
  EXPECT_EQ(t.readKey(1s), keys::Enter);
}

// A key wait shorter than the decoder's delay, or none at all, as the
// printer waits and the launcher's waits poll: what was typed is read, and
// a lone ESC comes out of the same poll instead of staying in the decoder.
TEST_F(Pty, APollThatDoesNotWaitStillSeesKeysAndALoneEsc) {
  TtyTerminal t(options());
  type("x");
  waitForTyped(1);
  EXPECT_EQ(t.readKey(0ms), Key::character('x'));
  for (const auto wait : {0ms, 1ms, 10ms}) {
    type("\x1b");
    waitForTyped(1);
    EXPECT_EQ(t.readKey(wait), keys::Esc) << "waiting " << wait.count() << " ms";
    EXPECT_EQ(t.readKey(0ms), std::nullopt);
  }
  // A sequence is still one key, also when polled without a wait.
  type("\x1b[B");
  waitForTyped(3);
  EXPECT_EQ(t.readKey(0ms), keys::Down);
}

TEST_F(Pty, DiscardDropsEverythingWaiting) {
  TtyTerminal t(options());
  type("abc");
  EXPECT_EQ(t.readKey(1s), Key::character('a'));  // "bc" is decoded and waits
  type("def");
  waitForTyped(3);
  t.discardTypeahead();
  EXPECT_EQ(t.readKey(30ms), std::nullopt);
  type("g");
  EXPECT_EQ(t.readKey(1s), Key::character('g'));
}

TEST_F(Pty, RawWhileRunningAndTheModesComeBackAtTheEnd) {
  {
    TtyTerminal t(options());
    termios now;
    tcgetattr(slave_, &now);
    EXPECT_FALSE(now.c_lflag & (ICANON | ECHO));
    EXPECT_TRUE(now.c_lflag & ISIG);
    EXPECT_FALSE(now.c_iflag & (ICRNL | IXON));
  }
  termios after;
  tcgetattr(slave_, &after);
  EXPECT_TRUE(sameModes(before_, after));
}

TEST_F(Pty, TheLastScreenStaysAndTheShellGoesOnBelowIt) {
  {
    TtyTerminal t(options());
    VideoMemory v;
    v.writeAt(1, 1, cp437("Überweisungen"), makeAttr(0, 7));
    v.locate(10, 10);
    v.showCursor(true);
    t.present(v);
    std::string drawn = takeOutput();
    EXPECT_NE(drawn.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(drawn.find("Überweisungen"), std::string::npos);
    EXPECT_NE(drawn.find("\x1b[3 q"), std::string::npos);
  }
  // Colours reset, cursor shape reset and shown, the cursor in row 25; no
  // clear, and no line feed that would scroll row 1 away.
  EXPECT_EQ(output(), "\x1b[0m\x1b[0 q\x1b[25;1H\x1b[?25h");
}

TEST_F(Pty, AScreenLeftBlankIsClearedAtTheEnd) {
  {
    TtyTerminal t(options("screen"));  // no settable cursor shape
    VideoMemory v;
    v.writeAt(3, 3, "weg", 7);
    t.present(v);
    takeOutput();
    v.clear();
    t.finish(&v);
    std::string out = takeOutput();
    const std::string end = "\x1b[0m\x1b[H\x1b[2J\x1b[?25h";
    ASSERT_GE(out.size(), end.size());
    EXPECT_EQ(out.substr(out.size() - end.size()), end) << out;
  }
  EXPECT_EQ(output(), "");  // finished already: nothing more at destruction
}

TEST_F(Pty, ASmallTerminalShowsANoticeUntilItIsLargeEnough) {
  winsize ws{20, 60, 0, 0};
  ioctl(master_, TIOCSWINSZ, &ws);
  TtyTerminal t(options());
  VideoMemory v;
  v.writeAt(12, 30, "Inhalt", 7);
  t.present(v);
  std::string notice = takeOutput();
  EXPECT_NE(notice.find("Bitte das Terminal auf mindestens 80 x 25 Zeichen"), std::string::npos) << notice;
  EXPECT_NE(notice.find("vergrößern"), std::string::npos);
  EXPECT_EQ(notice.find("Inhalt"), std::string::npos);
  // Drawing goes on in the video memory meanwhile; nothing reaches the terminal.
  v.writeAt(13, 30, "mehr", 7);
  t.present(v);
  EXPECT_EQ(takeOutput(), "");

  resize(80, 25);
  EXPECT_EQ(t.readKey(50ms), std::nullopt);  // the key wait handles the new size
  std::string back = takeOutput();
  EXPECT_NE(back.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(back.find("Inhalt"), std::string::npos);
  EXPECT_NE(back.find("mehr"), std::string::npos);
}

TEST_F(Pty, AnEndSignalEndsTheKeyWait) {
  TtyTerminal t(options());
  EXPECT_FALSE(t.endRequested());
  std::thread later([] {
    std::this_thread::sleep_for(50ms);
    kill(getpid(), SIGTERM);
  });
  EXPECT_EQ(t.readKey(std::nullopt), std::nullopt);
  later.join();
  EXPECT_TRUE(t.endRequested());
}

TEST_F(Pty, ColoursFollowTheTerminalAndNoColor) {
  EXPECT_TRUE(TtyTerminal(options("xterm-256color")).hasColours());
  EXPECT_FALSE(TtyTerminal(options("dumb")).hasColours());
  setenv("NO_COLOR", "1", 1);
  EXPECT_FALSE(TtyTerminal(options("xterm-256color")).hasColours());
  unsetenv("NO_COLOR");
}

TEST_F(Pty, BellIsBel) {
  TtyTerminal t(options());
  takeOutput();
  t.bell();
  EXPECT_EQ(output(), "\a");
}

}  // namespace
}  // namespace finovar
