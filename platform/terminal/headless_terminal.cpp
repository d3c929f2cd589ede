#include "platform/terminal/headless_terminal.h"

#include <cstdio>
#include <map>

#include "platform/terminal/cp437.h"

namespace finovar {

std::vector<Key> parseKeys(std::string_view script) {
  static const std::map<std::string, Key, std::less<>> names = {
      {"Enter", keys::Enter},       {"Esc", keys::Esc},           {"Bksp", keys::Backspace},
      {"Tab", keys::Tab},           {"Up", keys::Up},             {"Down", keys::Down},
      {"Left", keys::Left},         {"Right", keys::Right},       {"PgUp", keys::PgUp},
      {"PgDn", keys::PgDn},         {"Home", keys::Home},         {"End", keys::End},
      {"Ins", keys::Ins},           {"Del", keys::Del},           {"CtrlLeft", keys::CtrlLeft},
      {"CtrlRight", keys::CtrlRight}, {"CtrlHome", keys::CtrlHome}, {"CtrlEnd", keys::CtrlEnd},
      {"F1", keys::F1},             {"F2", keys::F2},             {"F3", keys::F3},
      {"F4", keys::F4},             {"F5", keys::F5},             {"F6", keys::F6},
      {"F7", keys::F7},             {"F8", keys::F8},             {"F9", keys::F9},
      {"F10", keys::F10},           {"AltC", keys::AltC},
  };
  std::vector<Key> out;
  while (!script.empty()) {
    if (script.substr(0, 2) == "{{") {
      out.push_back(Key::character('{'));
      script.remove_prefix(2);
      continue;
    }
    if (script[0] == '{') {
      auto close = script.find('}');
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name in script");
      auto it = names.find(script.substr(1, close - 1));
      if (it == names.end()) throw std::invalid_argument("unknown key name: " + std::string(script.substr(0, close + 1)));
      out.push_back(it->second);
      script.remove_prefix(close + 1);
      continue;
    }
    Utf8Step step = decodeUtf8(script);
    if (step.used == 0) break;
    std::string one(script.substr(0, step.used));
    script.remove_prefix(step.used);
    std::string code = cp437(one);
    out.push_back(Key::character(static_cast<std::uint8_t>(code[0])));
  }
  return out;
}

void HeadlessTerminal::type(std::string_view script) {
  for (Key k : parseKeys(script)) keys_.push_back({k, false});
}

void HeadlessTerminal::typeAhead(std::string_view script) {
  for (Key k : parseKeys(script)) keys_.push_back({k, true});
}

void HeadlessTerminal::discardTypeahead() {
  while (!keys_.empty() && keys_.front().ahead) keys_.pop_front();
}

void HeadlessTerminal::present(const VideoMemory& video) {
  shown_ = video;
  ++presents_;
  if (keepHistory_) history_.push_back(video);
}

std::optional<Key> HeadlessTerminal::readKey(std::optional<std::chrono::milliseconds> timeout) {
  if (keepHistory_) keyWaits_.push_back(shown_);
  if (keys_.empty()) {
    if (timeout) return std::nullopt;
    throw KeyScriptEnded();
  }
  Key k = keys_.front().key;
  keys_.pop_front();
  return k;
}

std::string HeadlessTerminal::text(int row, int col, int len) const {
  return utf8FromCp437(shown_.text(row, col, len));
}

std::string HeadlessTerminal::dump() const {
  std::string out;
  char num[8];
  for (int row = 1; row <= VideoMemory::kRows; ++row) {
    std::snprintf(num, sizeof num, "%2d|", row);
    out += num;
    out += text(row);
    out += "|\n";
  }
  return out;
}

}  // namespace finovar
