#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace finovar {
namespace {

std::vector<Key> all(KeyDecoder& d) {
  std::vector<Key> out;
  while (auto k = d.next()) out.push_back(*k);
  return out;
}

std::vector<Key> decode(const std::string& bytes, bool delay = false) {
  KeyDecoder d(commonKeySequences());
  d.feed(bytes);
  if (delay) d.delayPassed();
  return all(d);
}

std::string show(const std::vector<Key>& keys) {
  std::string s;
  for (Key k : keys) s += "(" + std::to_string(k.ch) + "," + std::to_string(k.scan) + ")";
  return s;
}

struct Case {
  const char* bytes;
  Key key;
};

// What xterm, tmux/screen, rxvt and the Linux console send for the keys of the suite.
const Case kTerminalKeys[] = {
    // xterm, cursor keys in normal and application mode
    {"\x1b[A", keys::Up}, {"\x1b[B", keys::Down}, {"\x1b[C", keys::Right}, {"\x1b[D", keys::Left},
    {"\x1bOA", keys::Up}, {"\x1bOB", keys::Down}, {"\x1bOC", keys::Right}, {"\x1bOD", keys::Left},
    {"\x1b[H", keys::Home}, {"\x1b[F", keys::End}, {"\x1bOH", keys::Home}, {"\x1bOF", keys::End},
    {"\x1b[2~", keys::Ins}, {"\x1b[3~", keys::Del}, {"\x1b[5~", keys::PgUp}, {"\x1b[6~", keys::PgDn},
    {"\x1bOP", keys::F1}, {"\x1bOQ", keys::F2}, {"\x1bOR", keys::F3}, {"\x1bOS", keys::F4},
    {"\x1b[15~", keys::F5}, {"\x1b[17~", keys::F6}, {"\x1b[18~", keys::F7}, {"\x1b[19~", keys::F8},
    {"\x1b[20~", keys::F9}, {"\x1b[21~", keys::F10},
    {"\x1b[1;5D", keys::CtrlLeft}, {"\x1b[1;5C", keys::CtrlRight},
    {"\x1b[1;5H", keys::CtrlHome}, {"\x1b[1;5F", keys::CtrlEnd},
    // tmux and screen
    {"\x1b[1~", keys::Home}, {"\x1b[4~", keys::End},
    // vt220 style function keys, rxvt
    {"\x1b[11~", keys::F1}, {"\x1b[12~", keys::F2}, {"\x1b[13~", keys::F3}, {"\x1b[14~", keys::F4},
    {"\x1b[7~", keys::Home}, {"\x1b[8~", keys::End}, {"\x1bOd", keys::CtrlLeft}, {"\x1bOc", keys::CtrlRight},
    {"\x1b[7^", keys::CtrlHome}, {"\x1b[8^", keys::CtrlEnd},
    {"\x1b[5D", keys::CtrlLeft}, {"\x1b[5C", keys::CtrlRight},
    // Linux console
    {"\x1b[[A", keys::F1}, {"\x1b[[B", keys::F2}, {"\x1b[[C", keys::F3}, {"\x1b[[D", keys::F4},
    {"\x1b[[E", keys::F5},
    // Alt-C
    {"\x1b" "c", keys::AltC}, {"\x1b" "C", keys::AltC},
    // plain keys
    {"\r", keys::Enter}, {"\n", keys::Enter}, {"\x7f", keys::Backspace}, {"\x08", keys::Backspace},
    {"\t", keys::Tab}, {"a", Key::character('a')}, {"~", Key::character('~')},
    // umlauts and sharp s as typed in UTF-8 become their CP437 codes
    {"ä", Key::character(132)}, {"ö", Key::character(148)}, {"ü", Key::character(129)},
    {"Ä", Key::character(142)}, {"Ö", Key::character(153)}, {"Ü", Key::character(154)},
    {"ß", Key::character(225)}, {"é", Key::character(130)}, {"§", Key::character(21)},
};

TEST(KeyDecoder, EveryKeyInEveryTerminalsForm) {
  for (const Case& c : kTerminalKeys) {
    EXPECT_EQ(show(decode(c.bytes)), show({c.key})) << "bytes: " << c.bytes + (c.bytes[0] == 27);
  }
}

TEST(KeyDecoder, SequencesSplitOverReadsDecodeTheSame) {
  for (const Case& c : kTerminalKeys) {
    KeyDecoder d(commonKeySequences());
    std::string bytes = c.bytes;
    for (char b : bytes) d.feed(std::string(1, b));
    EXPECT_EQ(show(all(d)), show({c.key})) << "bytes: " << bytes.c_str() + (bytes[0] == 27);
    EXPECT_FALSE(d.waiting());
  }
  // Several keys in one read, one sequence cut in the middle of the next read.
  KeyDecoder d(commonKeySequences());
  d.feed("x\x1b[1;");
  d.feed("5Cä\x1b[");
  d.feed("[A\xc3");
  EXPECT_EQ(show(all(d)), show({Key::character('x'), keys::CtrlRight, Key::character(132), keys::F1}));
  d.feed("\xbc");
  EXPECT_EQ(show(all(d)), show({Key::character(129)}));
}

TEST(KeyDecoder, LoneEscIsTheEscKeyOnlyAfterTheDelay) {
  KeyDecoder d(commonKeySequences());
  d.feed("\x1b");
  EXPECT_FALSE(d.hasKey());
  EXPECT_TRUE(d.waiting());
  d.delayPassed();
  EXPECT_EQ(show(all(d)), show({keys::Esc}));
  EXPECT_FALSE(d.waiting());

  // ESC ESC: the first at once, the second after the delay.
  d.feed("\x1b\x1b");
  EXPECT_EQ(show(all(d)), show({keys::Esc}));
  d.delayPassed();
  EXPECT_EQ(show(all(d)), show({keys::Esc}));
}

TEST(KeyDecoder, EscFollowedByAnotherKey) {
  EXPECT_EQ(show(decode("\x1b\x1b[A")), show({keys::Esc, keys::Up}));
  EXPECT_EQ(show(decode("\x1bx")), show({keys::Esc, Key::character('x')}));
  EXPECT_EQ(show(decode("\x1b\r")), show({keys::Esc, keys::Enter}));
  EXPECT_EQ(show(decode("\x1bä")), show({keys::Esc, Key::character(132)}));
  // ESC and "[" typed before the delay passed are the two keys.
  EXPECT_EQ(show(decode("\x1b[", true)), show({keys::Esc, Key::character('[')}));
  EXPECT_EQ(show(decode("\x1bO", true)), show({keys::Esc, Key::character('O')}));
}

TEST(KeyDecoder, InvalidUtf8AndCharactersOutsideTheCodePageAreDropped) {
  const std::pair<const char*, std::vector<Key>> cases[] = {
      {"\xc3" "A", {Key::character('A')}},        // lead byte without continuation
      {"\x80\xbf" "b", {Key::character('b')}},    // stray continuation bytes
      {"\xc0\xaf" "c", {Key::character('c')}},    // overlong "/"
      {"\xed\xa0\x80" "d", {Key::character('d')}}, // surrogate
      {"\xff" "e", {Key::character('e')}},
      {"\xf0\x9f\x98\x80" "f", {Key::character('f')}},  // not in code page 437
      {"\xe2\x82\xac" "g", {Key::character('g')}},      // euro sign: not in code page 437
      {"\xc2\x85" "h", {Key::character('h')}},          // C1 control
  };
  for (const auto& [bytes, keys] : cases) EXPECT_EQ(show(decode(bytes)), show(keys)) << bytes;
  EXPECT_EQ(show(decode(std::string("\0j", 2))), show({Key::character('j')}));
  // A character cut off at the end is dropped once the delay has passed.
  EXPECT_EQ(show(decode("\xe2\x82", true)), show({}));
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  const char* cases[] = {
      "\x1b[1;2A",   // Shift+Up
      "\x1b[99~",    // no such key
      "\x1b[200~",   // start of a bracketed paste
      "\x1b[?1;2c",  // a terminal's answer to an inquiry
      "\x1b[1;3P",   // Alt+F1
      "\x1bO2P",     // Shift+F1 in an old form
      "\x1b[[Z",     // an unknown console form
      "\x1b[3$",     // rxvt Shift+Del
  };
  for (const char* bytes : cases) {
    EXPECT_EQ(show(decode(std::string(bytes) + "z")), show({Key::character('z')})) << bytes + 1;
  }
  // An unfinished sequence is dropped when the delay passes.
  EXPECT_EQ(show(decode("\x1b[12;", true)), show({}));
  // A byte that cannot be part of a sequence ends it and counts on its own.
  EXPECT_EQ(show(decode("\x1b[1\r")), show({keys::Enter}));
}

TEST(KeyDecoder, TheTerminalsOwnTableComesFirst) {
  std::vector<KeySequence> table = {{"\x1b[11~", keys::F5}, {"\x1b[Z", keys::F10}};
  table.insert(table.end(), commonKeySequences().begin(), commonKeySequences().end());
  KeyDecoder d(table);
  d.feed("\x1b[11~\x1b[Z\x1b[12~");
  EXPECT_EQ(show(all(d)), show({keys::F5, keys::F10, keys::F2}));
}

TEST(KeyDecoder, ClearDropsDecodedKeysAndHeldBytes) {
  KeyDecoder d(commonKeySequences());
  d.feed("ab\x1b[1;");
  d.clear();
  EXPECT_FALSE(d.hasKey());
  EXPECT_FALSE(d.waiting());
  d.feed("5C");
  EXPECT_EQ(show(all(d)), show({Key::character('5'), Key::character('C')}));
}

}  // namespace
}  // namespace finovar
