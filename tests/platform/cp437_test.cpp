#include "platform/terminal/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace finovar {
namespace {

std::u32string iconvUpperHalf() {
  iconv_t cd = iconv_open("UTF-32LE", "CP437");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string in;
  for (int c = 0x80; c <= 0xFF; ++c) in += static_cast<char>(c);
  std::u32string out(128, U'\0');
  char* src = in.data();
  std::size_t srcLeft = in.size();
  char* dst = reinterpret_cast<char*>(out.data());
  std::size_t dstLeft = out.size() * 4;
  iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  return out;
}

TEST(Cp437, UpperHalfMatchesIconvExceptTheBlankAt255) {
  const std::u32string ref = iconvUpperHalf();
  for (int c = 0x80; c <= 0xFE; ++c) EXPECT_EQ(cp437ToUnicode(c), ref[c - 0x80]) << "code " << c;
  EXPECT_EQ(cp437ToUnicode(0xE1), U'ß');
  EXPECT_EQ(cp437ToUnicode(0xFF), U' ');
}

TEST(Cp437, ControlCodesShowTheirPictures) {
  EXPECT_EQ(cp437ToUnicode(0), U' ');
  EXPECT_EQ(cp437ToUnicode(0x10), U'►');
  EXPECT_EQ(cp437ToUnicode(0x11), U'◄');
  EXPECT_EQ(cp437ToUnicode(0x12), U'↕');
  EXPECT_EQ(cp437ToUnicode(0x18), U'↑');
  EXPECT_EQ(cp437ToUnicode(0x19), U'↓');
  EXPECT_EQ(cp437ToUnicode(0x1A), U'→');
  EXPECT_EQ(cp437ToUnicode(0x1B), U'←');
  EXPECT_EQ(cp437ToUnicode(0x7F), U'⌂');
  for (int c = 0; c < 256; ++c) {
    char32_t u = cp437ToUnicode(c);
    EXPECT_FALSE(u < 0x20 || (u >= 0x7F && u < 0xA0)) << "code " << c << " would reach the terminal as a control";
  }
}

TEST(Cp437, EveryCodeButTheBlanksRoundTrips) {
  for (int c = 1; c < 255; ++c) {
    auto back = unicodeToCp437(cp437ToUnicode(c));
    ASSERT_TRUE(back.has_value()) << c;
    EXPECT_EQ(*back, c);
  }
  EXPECT_EQ(unicodeToCp437(U' '), 32);
  EXPECT_EQ(unicodeToCp437(U'€'), std::nullopt);
}

TEST(Cp437, LiteralsAndUmlauts) {
  EXPECT_EQ(cp437("äöüÄÖÜß"), std::string("\x84\x94\x81\x8E\x99\x9A\xE1"));
  EXPECT_EQ(cp437("Zurück ▐"), std::string("Zur\x81" "ck \xDE"));
  EXPECT_EQ(cp437("€"), "?");
  EXPECT_EQ(utf8FromCp437(std::string("\x1B[2J", 4)), "←[2J");
}

TEST(Cp437, Utf8DecoderTellsIncompleteFromInvalid) {
  EXPECT_EQ(decodeUtf8("\xC3").used, 0u);            // more bytes needed
  EXPECT_EQ(decodeUtf8("\xC3\xA4").ch, U'ä');
  EXPECT_FALSE(decodeUtf8("\xFF").ch.has_value());   // invalid lead byte
  EXPECT_EQ(decodeUtf8("\xFF").used, 1u);
  EXPECT_FALSE(decodeUtf8("\xC3(").ch.has_value());  // broken continuation
  EXPECT_EQ(decodeUtf8("\xC3(").used, 1u);
  EXPECT_FALSE(decodeUtf8("\xC0\x80").ch.has_value());  // overlong
}

}  // namespace
}  // namespace finovar
