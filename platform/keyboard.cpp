#include "platform/keyboard.h"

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

Key Keyboard::wait() {
  if (!pending_.empty()) {
    Key k = pending_.front();
    pending_.pop_front();
    return k;
  }
  for (;;) {
    terminal_.present(video_);
    if (terminal_.endRequested()) return endKey();
    std::optional<Key> k = terminal_.readKey(std::nullopt);
    if (k) return *expand(*k);
  }
}

std::optional<Key> Keyboard::poll(std::chrono::milliseconds timeout) {
  if (!pending_.empty()) {
    Key k = pending_.front();
    pending_.pop_front();
    return k;
  }
  terminal_.present(video_);
  if (terminal_.endRequested()) return endKey();
  std::optional<Key> k = terminal_.readKey(timeout);
  if (!k) return std::nullopt;
  return expand(*k);
}

Key Keyboard::waitRaw() {
  if (!pending_.empty()) {
    Key k = pending_.front();
    pending_.pop_front();
    return k;
  }
  for (;;) {
    terminal_.present(video_);
    if (terminal_.endRequested()) return endKey();
    std::optional<Key> k = terminal_.readKey(std::nullopt);
    if (k) return *k;
  }
}

void Keyboard::discardWaiting() {
  pending_.clear();
  terminal_.discardTypeahead();
}

}  // namespace finovar
