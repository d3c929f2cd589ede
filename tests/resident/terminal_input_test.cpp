// Alt-C and the answers to questions among the bytes a terminal sends.
#include "platform/resident/terminal_input.h"

#include <gtest/gtest.h>

#include <cstring>

namespace finovar {
namespace {

struct Case {
  const char* bytes;
  bool utf8;
  int at;  // -1: no hot key
  int length = 0;
};

class AltC : public ::testing::TestWithParam<Case> {};

TEST_P(AltC, IsFoundWhereItIs) {
  const Case& c = GetParam();
  const std::optional<HotKeyHit> hit = findAltC(c.bytes, c.utf8);
  if (c.at < 0) {
    EXPECT_FALSE(hit) << "found at " << hit->at;
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->at, static_cast<std::size_t>(c.at));
  EXPECT_EQ(hit->length, static_cast<std::size_t>(c.length));
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, AltC,
    ::testing::Values(Case{"\x1b"
                           "c",
                           true, 0, 2},
                      Case{"\x1b"
                           "C",
                           true, 0, 2},
                      Case{"ab\x1b"
                           "cde",
                           true, 2, 2},
                      Case{"c", true, -1}, Case{"\x1b", true, -1}, Case{"\x1b[A", true, -1},
                      Case{"\x1b[?1;2c", true, -1},  // a terminal's answer that ends in "c"
                      Case{"\x1b"
                           "d",
                           true, -1},
                      // The Meta bit: a lone byte, or one that no UTF-8 character follows.
                      Case{"\xe3", true, 0, 1}, Case{"\xc3", true, 0, 1},
                      Case{"\xe3"
                           "x",
                           true, 0, 1},
                      Case{"\xc3\xa4", true, -1},      // ä
                      Case{"\xe3\x81\x82", true, -1},  // a character of three bytes
                      Case{"x\xe3", true, -1},         // the start of a character cut off by the read
                      Case{"\xc3\xa4", false, 0, 1},   // in a one-byte locale the Meta bit is the key
                      Case{"\xe3\x81\x82", false, 0, 1}));

TEST(TerminalAnswers, AreToldFromKeys) {
  const std::pair<const char*, bool> cases[] = {
      {"\x1b[12;40R", true},                       // the cursor position
      {"\x1b[?62;22c", true},                      // device attributes
      {"\x1b[>0;276;0c", true},                    // secondary device attributes
      {"\x1b]11;rgb:0000/0000/0000\x1b\\", true},  // a colour, ended by ST
      {"\x1b]10;rgb:ffff/ffff/ffff\a", true},      // ended by BEL
      {"\x1bP1$r0m\x1b\\", true},                  // a setting
      {"\x1b[A", false},                           // the arrow up
      {"\x1b[1;5D", false},                        // Ctrl+Left
      {"\x1b[15~", false},                         // F5
      {"\x1b[2R", false},                          // not a position
      {"\x1b]11;rgb:00", false},                   // not complete
      {"\x1b", false},
      {"7", false},
  };
  for (const auto& [bytes, answer] : cases)
    EXPECT_EQ(terminalAnswerLength(bytes, 0), answer ? std::strlen(bytes) : 0u) << bytes + 1;
  EXPECT_EQ(terminalAnswerLength("7\x1b[1;1R", 1), 6u);
}

}  // namespace
}  // namespace finovar
