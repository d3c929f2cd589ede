// The scrolling lists in a real pseudo terminal (80 x 25), one key a line:
// the bank program's list of payees and its list of all transfers, each
// against `less` stepping through the same lines with "j", both started in
// the same run, with the same TERM. Two figures: the keys typed ahead, the
// clock running from the first key of the list to the arrival of its last
// line (the bytes are all the program wrote meanwhile); and one key at a
// time, from the key to the first byte of its answer. Printed: medians of
// five runs, per line, and our ratio to less.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bank/accounts.h"
#include "bank/transfer_record.h"
#include "bench/common/median.h"
#include "platform/terminal/cp437.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLines = 2000;

std::string name(int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "Name %06d", n);
  return buf;
}

// The line as the list shows it (UTF-8), for less.
std::string listedLine(int n) {
  std::string line = "  " + std::to_string(n);
  line.resize(13, ' ');
  line += name(n);
  line.resize(41, ' ');
  line += "Ringstraße " + std::to_string(n % 300);
  line.resize(62, ' ');
  return line + (n % 2 ? "Bonn" : "Köln");
}

// A transfer's line as the list of all transfers shows it (UTF-8), for less.
std::string listedTransfer(int n) {
  std::string line = "  " + std::to_string(n);
  line.resize(10, ' ');
  line += name(n);
  line.resize(36, ' ');
  line += n % 2 ? "Bonn" : "Köln";
  line.resize(55, ' ');
  line += "01.02.1990";
  line.resize(68, ' ');
  return line + std::to_string(n % 1000) + ".25 DM";
}

struct Child {
  pid_t pid = -1;
  int master = -1;
  std::string seen;  // all output since the last mark
};

Child start(const std::vector<std::string>& argv, const std::filesystem::path& dir, const std::string& term) {
  struct winsize ws {};
  ws.ws_row = 25;
  ws.ws_col = 80;
  Child c;
  c.pid = forkpty(&c.master, nullptr, nullptr, &ws);
  if (c.pid == 0) {
    if (::chdir(dir.c_str()) != 0) _exit(127);
    ::setenv("TERM", term.c_str(), 1);
    ::setenv("FINOVAR_DATE", "1990-06-15", 1);
    ::setenv("FINOVAR_PAUSE_SCALE", "0", 1);
    ::setenv("LESSHISTFILE", "-", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::unsetenv("LESS");
    ::unsetenv("FINOVAR_SCREEN_FD");
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    _exit(127);
  }
  return c;
}

// Writes `keys` while reading the output, until the output holds `marker`
// (false after 20 s without it).
bool typeUntil(Child& c, std::string keys, const std::string& marker) {
  const auto limit = Clock::now() + std::chrono::seconds(20);
  char buf[65536];
  while (c.seen.find(marker) == std::string::npos) {
    if (Clock::now() > limit) return false;
    pollfd p{c.master, static_cast<short>(POLLIN | (keys.empty() ? 0 : POLLOUT)), 0};
    if (::poll(&p, 1, 1000) <= 0) continue;
    // The program ended (or never started): nothing more will come.
    if ((p.revents & (POLLHUP | POLLERR)) && !(p.revents & POLLIN)) return false;
    if (p.revents & POLLIN) {
      const ssize_t n = ::read(c.master, buf, sizeof buf);
      if (n <= 0) return false;
      c.seen.append(buf, static_cast<std::size_t>(n));
    }
    if ((p.revents & POLLOUT) && !keys.empty()) {
      const ssize_t n = ::write(c.master, keys.data(), std::min<std::size_t>(keys.size(), 256));
      if (n > 0) keys.erase(0, static_cast<std::size_t>(n));
    }
  }
  return true;
}

void stop(Child& c) {
  ::kill(c.pid, SIGTERM);
  char buf[4096];
  while (::waitpid(c.pid, nullptr, WNOHANG) == 0) {
    pollfd p{c.master, POLLIN, 0};
    if (::poll(&p, 1, 50) > 0 && ::read(c.master, buf, sizeof buf) <= 0) break;
  }
  ::waitpid(c.pid, nullptr, 0);
  ::close(c.master);
}

struct Result {
  double usPerLine = -1, bytesPerLine = -1;
  double usToFirstByte = -1;
};

// The list from its first key: kLines keys, the clock stops when `end` arrives.
void measureList(Child& c, const std::string& key, const std::string& end, Result& r) {
  c.seen.clear();
  std::string keys;
  for (int i = 0; i < kLines; ++i) keys += key;
  const auto t0 = Clock::now();
  if (!typeUntil(c, keys, end)) return;
  const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  r.usPerLine = us / kLines;
  r.bytesPerLine = static_cast<double>(c.seen.size()) / kLines;
}

// One key, after the answer to the key before has ended: the time from the
// key to the first byte of its answer (-1 when none came), the answer then
// read to its end (no byte for 10 ms; what comes later still is read
// before the next key goes out).
double firstByteOf(Child& c, const std::string& key) {
  char buf[65536];
  pollfd p{c.master, POLLIN, 0};
  while (::poll(&p, 1, 0) > 0)
    if (::read(c.master, buf, sizeof buf) <= 0) return -1;
  if (::write(c.master, key.data(), key.size()) != static_cast<ssize_t>(key.size())) return -1;
  const auto t0 = Clock::now();
  if (::poll(&p, 1, 20000) <= 0) return -1;
  const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  do {
    if (::read(c.master, buf, sizeof buf) <= 0) return -1;
  } while (::poll(&p, 1, 10) > 0);
  return us;
}

// The bank program measured; another build's can be given as the first argument.
std::string gProgram = std::string(FINOVAR_BIN_DIR) + "/tambro1";

// A list of the bank program: the keys from the start to the list's first
// line (which holds `first`), the closing text after its last line.
struct OurList {
  const char* what;
  std::string keysToList;
  std::string closing;
  std::string (*lessLine)(int n);
  const char* lessFile;
};

const OurList kLists[] = {
    // Item 6, the payees; L lists them.
    {"payee list", "\x1b[B\x1b[B\x1b[B\x1b[B\x1b[B\rl", "keine weiteren Empf", listedLine, "payees.txt"},
    // Item 9, the transfers; A lists all of them.
    {"list of all transfers", "\x1b[B\x1b[B\x1b[B\x1b[B\x1b[B\x1b[B\x1b[B\x1b[B\ra",
     "keine weiteren Daten f\xC3\xBCr die Empf", listedTransfer, "transfers.txt"},
};

// The bank program at the list's first line, or less at its first screen;
// false when it did not get there.
bool openOurs(Child& c, const OurList& list) {
  return typeUntil(c, "", "Zur\xC3\xBC" "ck zu Dos") && typeUntil(c, list.keysToList, name(1));
}
bool openLess(Child& c) { return typeUntil(c, "", name(24)); }

// Both, the keys typed ahead: the first line stands before the first key,
// the key after the last line brings the end of the list (a text that
// arrives whole, whatever a renderer leaves out of a line like the one
// before); less brings one line a "j" after the 24 of its first screen.
void measureTypedAhead(const OurList& list, const std::filesystem::path& dir, const std::string& term, Result& o,
                       Result& l) {
  Child ours = start({gProgram}, dir, term);
  if (openOurs(ours, list)) measureList(ours, " ", list.closing, o);
  stop(ours);
  Child theirs = start({"less", (dir / list.lessFile).string()}, dir, term);
  if (openLess(theirs)) measureList(theirs, "j", name(kLines + 24), l);
  stop(theirs);
}

// Both at once, one key at a time, in turns, so that the machine's moods
// fall on both alike: the medians of the times to the first byte.
constexpr int kSingleKeys = 100;
void measureFirstBytes(const OurList& list, const std::filesystem::path& dir, const std::string& term, Result& o,
                       Result& l) {
  Child ours = start({gProgram}, dir, term);
  Child theirs = start({"less", (dir / list.lessFile).string()}, dir, term);
  if (openOurs(ours, list) && openLess(theirs)) {
    std::vector<double> ourUs, lessUs;
    for (int n = 0; n < kSingleKeys; ++n) {
      ourUs.push_back(firstByteOf(ours, " "));
      lessUs.push_back(firstByteOf(theirs, "j"));
    }
    if (*std::min_element(ourUs.begin(), ourUs.end()) >= 0) o.usToFirstByte = finovar::bench::medianOf(ourUs);
    if (*std::min_element(lessUs.begin(), lessUs.end()) >= 0) l.usToFirstByte = finovar::bench::medianOf(lessUs);
  }
  stop(ours);
  stop(theirs);
}

std::filesystem::path makeData() {
  std::string pattern = (std::filesystem::temp_directory_path() / "finovar-listing-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  const std::filesystem::path dir = pattern;
  std::ofstream payees(dir / finovar::kPayeeAccountFile, std::ios::binary);
  std::ofstream transfers(dir / finovar::transferFileName(finovar::Edition::Standard, "90"), std::ios::binary);
  std::ofstream payeeText(dir / "payees.txt"), transferText(dir / "transfers.txt");
  for (int n = 1; n <= kLines + 24; ++n) {
    finovar::PayeeAccount a;
    a.name = name(n);
    a.street = finovar::cp437("Ringstraße " + std::to_string(n % 300));
    a.city = finovar::cp437(n % 2 ? "Bonn" : "Köln");
    finovar::TransferRecord t;
    t.partyName = a.name;
    t.partyCity = a.city;
    t.transferDate = "01.02.1990";
    t.amount = static_cast<float>(n % 1000) + 0.25f;
    if (n <= kLines) {
      payees << finovar::payeeAccountLayout().encode(a);
      transfers << finovar::transferLayout(finovar::Edition::Standard).encode(t);
    }
    payeeText << listedLine(n) << "\n";
    transferText << listedTransfer(n) << "\n";
  }
  return dir;
}

double median(const std::vector<double>& v) { return finovar::bench::medianOf(v, -1); }

}  // namespace

int main(int argc, char** argv) {
  // The program is started in the data folder: a name relative to here
  // would not be found there.
  if (argc > 1) gProgram = std::filesystem::absolute(argv[1]).string();
  if (std::system("command -v less > /dev/null 2>&1") != 0) {
    std::printf("listing_bench: less is not installed, nothing to compare with\n");
    return 0;
  }
  const std::filesystem::path dir = makeData();
  std::printf("lists of %d lines, one key a line, in a pseudo terminal of 80 x 25 (medians of 5 runs)\n", kLines);
  for (const OurList& list : kLists) {
    for (const std::string term : {"xterm-256color", "tmux-256color"}) {
      std::vector<double> ourUs, ourBytes, ourFirst, lessUs, lessBytes, lessFirst;
      for (int run = 0; run < 5; ++run) {
        Result o, l;
        measureTypedAhead(list, dir, term, o, l);
        measureFirstBytes(list, dir, term, o, l);
        if (o.usPerLine < 0 || l.usPerLine < 0 || o.usToFirstByte < 0 || l.usToFirstByte < 0) {
          std::printf("  %s, %s: run %d did not finish (ours %.1f/%.1f, less %.1f/%.1f)\n", list.what, term.c_str(),
                      run, o.usPerLine, o.usToFirstByte, l.usPerLine, l.usToFirstByte);
          continue;
        }
        ourUs.push_back(o.usPerLine), ourBytes.push_back(o.bytesPerLine), ourFirst.push_back(o.usToFirstByte);
        lessUs.push_back(l.usPerLine), lessBytes.push_back(l.bytesPerLine), lessFirst.push_back(l.usToFirstByte);
      }
      if (ourUs.empty()) continue;
      std::printf("  %s, TERM=%s\n", list.what, term.c_str());
      std::printf("    time per line:      ours %6.1f us, less %6.1f us, ratio %.2f (goal <= 1)\n", median(ourUs),
                  median(lessUs), median(ourUs) / median(lessUs));
      std::printf("    key to first byte:  ours %6.1f us, less %6.1f us, ratio %.2f (goal <= 1)\n", median(ourFirst),
                  median(lessFirst), median(ourFirst) / median(lessFirst));
      std::printf("    bytes per line:     ours %6.1f,    less %6.1f,    ratio %.2f (goal <= 1)\n", median(ourBytes),
                  median(lessBytes), median(ourBytes) / median(lessBytes));
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
