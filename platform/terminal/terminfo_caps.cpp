#include "platform/terminal/terminfo_caps.h"

// <term.h> defines macros with common names (lines, bell, columns, ...):
// it is included last, and only in this file.
#include <curses.h>
#include <term.h>

namespace finovar {
namespace {

// The capability without its padding ("$<5>"), which only tputs understands.
std::string stringCap(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  std::string out = value;
  for (std::size_t at = out.find("$<"); at != std::string::npos; at = out.find("$<", at)) {
    const std::size_t end = out.find('>', at);
    if (end == std::string::npos) break;
    out.erase(at, end - at + 1);
  }
  return out;
}

}  // namespace

std::string expandCap(const std::string& cap, int p1, int p2) {
  if (cap.empty()) return {};
  // tiparm only formats: it needs no terminal set up.
  const char* out = tiparm(cap.c_str(), p1, p2);
  return out != nullptr ? out : "";
}

TerminalCaps loadTerminalCaps(const std::string& termName, int fd) {
  TerminalCaps caps;
  int err = 0;
  if (setupterm(termName.empty() ? nullptr : termName.c_str(), fd, &err) != OK) return caps;
  caps.known = true;
  const int colours = tigetnum("colors");
  caps.colours = colours > 0 ? colours : 0;
  caps.cursorShape = !stringCap("Ss").empty();
  caps.scroll.csr = stringCap("csr");
  caps.scroll.ind = stringCap("ind");
  caps.scroll.indn = stringCap("indn");
  caps.scroll.ri = stringCap("ri");
  caps.scroll.rin = stringCap("rin");
  caps.scroll.bce = tigetflag("bce") > 0;
  const std::pair<const char*, Key> keyCaps[] = {
      {"kcuu1", keys::Up},        {"kcud1", keys::Down},     {"kcub1", keys::Left},
      {"kcuf1", keys::Right},     {"kpp", keys::PgUp},       {"knp", keys::PgDn},
      {"khome", keys::Home},      {"kend", keys::End},       {"kich1", keys::Ins},
      {"kdch1", keys::Del},       {"kf1", keys::F1},         {"kf2", keys::F2},
      {"kf3", keys::F3},          {"kf4", keys::F4},         {"kf5", keys::F5},
      {"kf6", keys::F6},          {"kf7", keys::F7},         {"kf8", keys::F8},
      {"kf9", keys::F9},          {"kf10", keys::F10},       {"kLFT5", keys::CtrlLeft},
      {"kRIT5", keys::CtrlRight}, {"kHOM5", keys::CtrlHome}, {"kEND5", keys::CtrlEnd},
  };
  for (const auto& [name, key] : keyCaps) {
    std::string bytes = stringCap(name);
    // Only escape sequences: a key entry of a plain character would hide that character.
    if (bytes.size() > 1 && bytes[0] == '\x1b') caps.keys.push_back({std::move(bytes), key});
  }
  del_curterm(cur_term);
  return caps;
}

}  // namespace finovar
