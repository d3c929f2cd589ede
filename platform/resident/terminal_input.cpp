#include "platform/resident/terminal_input.h"

namespace finovar {
namespace {

bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

bool metaC(std::string_view bytes, std::size_t i, bool utf8) {
  const auto b = static_cast<unsigned char>(bytes[i]);
  if (b != 0xE3 && b != 0xC3) return false;
  if (!utf8) return true;
  // A key press arrives in one read: a lone byte is the key; a byte that a
  // continuation byte follows is the start of a character.
  if (i + 1 < bytes.size()) return !continuation(static_cast<unsigned char>(bytes[i + 1]));
  return bytes.size() == 1;
}

}  // namespace

std::optional<HotKeyHit> findAltC(std::string_view bytes, bool utf8) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1b' && i + 1 < bytes.size() && (bytes[i + 1] == 'c' || bytes[i + 1] == 'C'))
      return HotKeyHit{i, 2};
    if (metaC(bytes, i, utf8)) return HotKeyHit{i, 1};
  }
  return std::nullopt;
}

std::size_t terminalAnswerLength(std::string_view b, std::size_t i) {
  if (b[i] != '\x1b' || i + 1 >= b.size()) return 0;
  if (b[i + 1] == '[') {
    std::size_t j = i + 2;
    const bool marked = j < b.size() && (b[j] == '?' || b[j] == '>');
    if (marked) ++j;
    const std::size_t digits = j;
    while (j < b.size() && ((b[j] >= '0' && b[j] <= '9') || b[j] == ';')) ++j;
    if (j == b.size() || j == digits) return 0;
    if ((b[j] == 'R' && !marked && b.find(';', digits) < j) || (b[j] == 'c' && marked)) return j - i + 1;
    return 0;
  }
  if (b[i + 1] == ']' || b[i + 1] == 'P') {
    for (std::size_t j = i + 2; j < b.size(); ++j) {
      if (b[j] == '\a') return j - i + 1;
      if (b[j] == '\x1b' && j + 1 < b.size() && b[j + 1] == '\\') return j - i + 2;
    }
  }
  return 0;
}

}  // namespace finovar
