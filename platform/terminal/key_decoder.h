#pragma once
// Turns the bytes a terminal sends into the keys the PC keyboard delivered:
// CP437 characters (UTF-8 input through the reverse code page table) and the
// extended scan codes of the cursor, editing and function keys.
//
// The decoder is pure: it is fed bytes as they arrive and told when the
// short delay after the last byte has passed (that delay tells a lone ESC
// from the start of an escape sequence). A sequence split over several
// reads decodes as if it had come at once.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/key.h"

namespace finovar {

struct KeySequence {
  std::string bytes;  // what the terminal sends, starting with ESC
  Key key;
};

// The usual forms of xterm, tmux/screen, rxvt and the Linux console.
const std::vector<KeySequence>& commonKeySequences();

class KeyDecoder {
 public:
  // `table`: the sequences to recognise; the first entry of equal bytes wins
  // (so the terminal's own entries go first, the common forms after them).
  explicit KeyDecoder(std::vector<KeySequence> table);

  // Bytes as read from the terminal.
  void feed(std::string_view bytes);
  // The delay has passed without another byte: a pending lone ESC becomes
  // the ESC key, an unfinished sequence is settled.
  void delayPassed();
  // Whether bytes are held back waiting for more (or for the delay).
  bool waiting() const { return !buffer_.empty(); }

  std::optional<Key> next();
  bool hasKey() const { return !keys_.empty(); }
  // Drops the decoded keys and any bytes held back.
  void clear();

 private:
  enum class Step { Done, NeedMore };
  void decode(bool final);
  Step decodeEscape(bool final);
  Step decodeCharacter(bool final);
  void drop(std::size_t n) { buffer_.erase(0, n); }

  std::vector<KeySequence> table_;
  std::string buffer_;
  std::deque<Key> keys_;
};

}  // namespace finovar
