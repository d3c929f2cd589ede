/*
 * Tests the converters between editable UTF-8 text and the binary screens, in both directions.
 * Plain masks are rows of 80 code page 437 bytes; pictures hold a character and an attribute byte
 * for each cell behind a 7-byte header.
 */
#include "tools/maskconv/mask_text.h"

#include <gtest/gtest.h>

namespace finovar::masktext {
namespace {

TEST(MaskText, RowsBecome80ByteRecordsAndBack) {
  Result m = maskFromText("╔══╗ Zurück\n\n  ß\n");
  ASSERT_TRUE(m.ok) << m.error;
  ASSERT_EQ(m.bytes.size(), 3u * 80u);
  // The literal is split after \x81 because the c of "ck" is itself a hex digit and would be taken
  // into the escape.
  EXPECT_EQ(m.bytes.substr(0, 11), "\xC9\xCD\xCD\xBB Zur\x81" "ck");
  EXPECT_EQ(m.bytes.substr(80, 80), std::string(80, ' '));
  // Third row, third column: 2 * 80 + 2 = 162.
  EXPECT_EQ(m.bytes[162], '\xE1');
  EXPECT_EQ(textFromMask(m.bytes).bytes, "╔══╗ Zurück\n\n  ß\n");
}

TEST(MaskText, RefusesWhatAMaskCannotHold) {
  EXPECT_FALSE(maskFromText(std::string(81, 'x')).ok);
  EXPECT_FALSE(maskFromText("€").ok);
  EXPECT_FALSE(maskFromText("a\tb").ok);
  std::string rows;
  for (int i = 0; i < 26; ++i) rows += "x\n";
  EXPECT_FALSE(maskFromText(rows).ok);
}

TEST(MaskText, PictureWithAttributesRoundTrips) {
  const std::string text =
      "[text]\n"
      "  Bank\n"
      "[attributes]\n"
      "aabbbb\n"
      "[legend]\n"
      "a 1F\n"
      "b 4E\n";
  Result p = pictureFromText(text);
  ASSERT_TRUE(p.ok) << p.error;
  ASSERT_EQ(p.bytes.size(), 7u + 4000u);
  EXPECT_EQ(static_cast<unsigned char>(p.bytes[0]), 0xFD);
  // The length is stored low byte first: 80 * 25 cells of two bytes are 4000. Cell n has its
  // character at 7 + 2n and its attribute at 8 + 2n.
  EXPECT_EQ(static_cast<unsigned char>(p.bytes[5]) | (static_cast<unsigned char>(p.bytes[6]) << 8), 4000);
  EXPECT_EQ(p.bytes[7], ' ');
  EXPECT_EQ(static_cast<unsigned char>(p.bytes[8]), 0x1F);
  EXPECT_EQ(p.bytes[7 + 4], 'B');
  EXPECT_EQ(static_cast<unsigned char>(p.bytes[7 + 5]), 0x4E);
  EXPECT_EQ(static_cast<unsigned char>(p.bytes[7 + 13]), 0x07);  // past the layer: '.'
  Result back = textFromPicture(p.bytes);
  ASSERT_TRUE(back.ok);
  Result again = pictureFromText(back.bytes);
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.bytes, p.bytes);
}

TEST(MaskText, PictureErrorsNameTheLine) {
  Result r = pictureFromText("[text]\nx\n[attributes]\nz\n");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("'z'"), std::string::npos);
  EXPECT_FALSE(textFromPicture("short").ok);
}

}  // namespace
}  // namespace finovar::masktext
