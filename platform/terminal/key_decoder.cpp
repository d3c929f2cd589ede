#include "platform/terminal/key_decoder.h"

#include "platform/terminal/cp437.h"

namespace finovar {
namespace {

constexpr char kEsc = '\x1b';

bool isFinalByte(unsigned char c) { return c >= 0x40 && c <= 0x7E; }
bool isParameterByte(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediateByte(unsigned char c) { return c >= 0x20 && c <= 0x2F; }

// Where the escape sequence at the front of `b` (ESC [ or ESC O ...) ends:
// the number of bytes it takes, or 0 while it is not complete. A byte that
// cannot belong to a sequence ends it before that byte.
std::size_t sequenceLength(std::string_view b) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(b[i]); };
  std::size_t i = 2;
  if (b[1] == '[' && b.size() > 2 && b[2] == '[') {  // Linux console F1..F5: ESC [ [ A..E
    if (b.size() < 4) return 0;
    return at(3) >= 0x20 && at(3) <= 0x7E ? 4 : 3;
  }
  while (i < b.size() && isParameterByte(at(i))) ++i;
  if (b[1] == '[') {
    // rxvt ends its shifted keys with '$', formally an intermediate byte.
    if (i < b.size() && b[i] == '$') return i + 1;
    while (i < b.size() && isIntermediateByte(at(i))) ++i;
  }
  if (i == b.size()) return 0;
  return isFinalByte(at(i)) ? i + 1 : i;
}

std::vector<KeySequence> withoutDuplicates(std::vector<KeySequence> table) {
  std::vector<KeySequence> out;
  for (auto& entry : table) {
    if (entry.bytes.empty()) continue;
    bool known = false;
    for (const auto& kept : out) known = known || kept.bytes == entry.bytes;
    if (!known) out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace

const std::vector<KeySequence>& commonKeySequences() {
  static const std::vector<KeySequence> table = [] {
    std::vector<KeySequence> t;
    const auto add = [&](std::string_view tail, Key key) {
      t.push_back({std::string(1, kEsc) + std::string(tail), key});
    };
    // Cursor keys in normal and application mode.
    const std::pair<char, Key> arrows[] = {
        {'A', keys::Up}, {'B', keys::Down}, {'C', keys::Right}, {'D', keys::Left}};
    for (auto [c, key] : arrows) {
      add(std::string("[") + c, key);
      add(std::string("O") + c, key);
    }
    for (std::string_view s : {"[H", "OH", "[1~", "[7~"}) add(s, keys::Home);
    for (std::string_view s : {"[F", "OF", "[4~", "[8~"}) add(s, keys::End);
    add("[2~", keys::Ins);
    add("[3~", keys::Del);
    add("[5~", keys::PgUp);
    add("[6~", keys::PgDn);
    // F1..F4: xterm (SS3), vt220 style, Linux console; F5..F10.
    const Key f[] = {keys::F1, keys::F2, keys::F3, keys::F4, keys::F5,
                     keys::F6, keys::F7, keys::F8, keys::F9, keys::F10};
    for (int i = 0; i < 4; ++i) add(std::string("O") + static_cast<char>('P' + i), f[i]);
    for (int i = 0; i < 5; ++i) add("[" + std::to_string(11 + i) + "~", f[i]);
    for (int i = 0; i < 5; ++i) add(std::string("[[") + static_cast<char>('A' + i), f[i]);
    for (int i = 5; i < 10; ++i) add("[" + std::to_string(12 + i) + "~", f[i]);
    // Ctrl with cursor keys: xterm's modifier form, older xterm and screen, rxvt.
    for (std::string_view s : {"[1;5D", "[5D", "O5D", "Od"}) add(s, keys::CtrlLeft);
    for (std::string_view s : {"[1;5C", "[5C", "O5C", "Oc"}) add(s, keys::CtrlRight);
    for (std::string_view s : {"[1;5H", "[5H", "[1;5~", "[7;5~", "[7^"}) add(s, keys::CtrlHome);
    for (std::string_view s : {"[1;5F", "[5F", "[4;5~", "[8;5~", "[8^"}) add(s, keys::CtrlEnd);
    // The numeric keypad, should a terminal be left in application keypad mode.
    add("OM", keys::Enter);
    for (char c : std::string_view("*+,-./0123456789"))
      add(std::string("O") + static_cast<char>(c - '*' + 'j'), Key::character(static_cast<std::uint8_t>(c)));
    return t;
  }();
  return table;
}

KeyDecoder::KeyDecoder(std::vector<KeySequence> table) : table_(withoutDuplicates(std::move(table))) {}

void KeyDecoder::feed(std::string_view bytes) {
  buffer_ += bytes;
  decode(false);
}

void KeyDecoder::delayPassed() { decode(true); }

std::optional<Key> KeyDecoder::next() {
  if (keys_.empty()) return std::nullopt;
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

void KeyDecoder::clear() {
  buffer_.clear();
  keys_.clear();
}

void KeyDecoder::decode(bool final) {
  while (!buffer_.empty()) {
    Step step = buffer_[0] == kEsc ? decodeEscape(final) : decodeCharacter(final);
    if (step == Step::NeedMore) return;
  }
}

KeyDecoder::Step KeyDecoder::decodeEscape(bool final) {
  std::size_t best = 0;
  Key bestKey;
  bool longerPossible = false;
  for (const auto& entry : table_) {
    const std::string& s = entry.bytes;
    if (buffer_.size() >= s.size()) {
      if (s.size() > best && buffer_.compare(0, s.size(), s) == 0) best = s.size(), bestKey = entry.key;
    } else if (s.compare(0, buffer_.size(), buffer_) == 0) {
      longerPossible = true;
    }
  }
  if (longerPossible && !final) return Step::NeedMore;
  if (best > 0) {
    keys_.push_back(bestKey);
    drop(best);
    return Step::Done;
  }
  if (buffer_.size() == 1) {
    if (!final) return Step::NeedMore;
    keys_.push_back(keys::Esc);
    drop(1);
    return Step::Done;
  }
  const char second = buffer_[1];
  if (second == 'c' || second == 'C') {
    keys_.push_back(keys::AltC);
    drop(2);
    return Step::Done;
  }
  if (second == '[' || second == 'O') {
    // An escape sequence that no key of ours sends: dropped whole.
    std::size_t length = sequenceLength(buffer_);
    if (length > 0) {
      drop(length);
      return Step::Done;
    }
    if (!final) return Step::NeedMore;
    if (buffer_.size() > 2) {  // an unfinished sequence that will not be completed
      drop(buffer_.size());
      return Step::Done;
    }
    // ESC and "[" or "O" alone: typed keys, handled below.
  }
  // ESC followed by another key: the ESC key, then that key on its own.
  keys_.push_back(keys::Esc);
  drop(1);
  return Step::Done;
}

KeyDecoder::Step KeyDecoder::decodeCharacter(bool final) {
  const auto b = static_cast<unsigned char>(buffer_[0]);
  if (b < 0x80) {
    switch (b) {
      case 0:
        break;  // no PC key delivers a bare character 0
      case '\n':
      case '\r':
        keys_.push_back(keys::Enter);
        break;
      case 0x7F:
      case 0x08:
        keys_.push_back(keys::Backspace);
        break;
      default:
        keys_.push_back(Key::character(b));
    }
    drop(1);
    return Step::Done;
  }
  Utf8Step step = decodeUtf8(buffer_);
  if (step.used == 0) {  // the rest of the character has not arrived
    if (!final) return Step::NeedMore;
    drop(buffer_.size());
    return Step::Done;
  }
  if (step.ch) {
    // Characters the code page lacks are not keys of the PC.
    if (auto code = unicodeToCp437(*step.ch); code && *code != 0) keys_.push_back(Key::character(*code));
  }
  drop(step.used);
  return Step::Done;
}

}  // namespace finovar
