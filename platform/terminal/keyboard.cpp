#include "platform/terminal/keyboard.h"

#include <cstdlib>

namespace finovar {

Key Keyboard::endKey() {
  if (++endKeys_ > kEndGrace) std::exit(EXIT_FAILURE);
  return keys::Esc;
}

std::optional<Key> Keyboard::expand(Key k) {
  if (k.isExtended() && k.scan >= scan::F1 && k.scan <= scan::F10) {
    const std::string& text = softKeys[k.scan - scan::F1];
    if (!text.empty()) {
      for (char c : text) pending_.push_back(Key::character(static_cast<std::uint8_t>(c)));
      Key first = pending_.front();
      pending_.pop_front();
      return first;
    }
  }
  return k;
}

// The next key: pending soft-key text first, then the terminal (waiting at
// most `timeout`, forever when nullopt), the screen brought up to date.
std::optional<Key> Keyboard::next(std::optional<std::chrono::milliseconds> timeout, bool softKeysApply) {
  if (!pending_.empty()) {
    Key k = pending_.front();
    pending_.pop_front();
    return k;
  }
  do {
    terminal_.present(video_);
    if (terminal_.endRequested()) return endKey();
    std::optional<Key> k = terminal_.readKey(timeout);
    if (k) return softKeysApply ? expand(*k) : k;
  } while (!timeout);
  return std::nullopt;
}

Key Keyboard::wait() { return *next(std::nullopt, true); }

std::optional<Key> Keyboard::poll(std::chrono::milliseconds timeout) { return next(timeout, true); }

Key Keyboard::waitRaw() { return *next(std::nullopt, false); }

void Keyboard::discardWaiting() {
  pending_.clear();
  terminal_.discardTypeahead();
}

}  // namespace finovar
