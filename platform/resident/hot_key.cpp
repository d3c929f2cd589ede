#include "platform/resident/hot_key.h"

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

}  // namespace finovar
