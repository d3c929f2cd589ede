#include "records/record_layout.h"

#include <gtest/gtest.h>

namespace finovar {
namespace {

struct Sample {
  std::string name;
  float amount = 0;
  double total = 0;
  std::string flag;
};

const RecordLayout<Sample> kSample = {
    {"Name", 6, &Sample::name},
    {"Amount", 10, &Sample::amount},
    {"Total", 8, &Sample::total},
    {"Flag", 2, &Sample::flag},
    {"filler", 3, Filler{}},
};

TEST(RecordLayout, OffsetsAndLengthFollowTheWidths) {
  EXPECT_EQ(kSample.length(), 29);
  EXPECT_EQ(kSample.offsetOf("Amount"), 6);
  EXPECT_EQ(kSample.offsetOf("Total"), 16);
  EXPECT_EQ(kSample.offsetOf("filler"), 26);
  EXPECT_EQ(kSample.offsetOf("nothing"), -1);
}

TEST(RecordLayout, EncodingOverARecordKeepsItsFillerBytes) {
  std::string bytes = kSample.encode(Sample{"Alt", 1, 2, "N"});
  bytes.replace(26, 3, "xyz");
  kSample.encodeOver(bytes, Sample{"Neu", 3, 4, "J"});
  EXPECT_EQ(kSample.decode(bytes).name, "Neu   ");
  EXPECT_EQ(kSample.decode(bytes).amount, 3.0f);
  EXPECT_EQ(bytes.substr(24), "J xyz");
}

TEST(RecordLayout, EncodesTextNumbersAndFillerByteForByte) {
  Sample s{"Meyer, Hans", 12.5f, 100000.0, "J"};
  const std::string bytes = kSample.encode(s);
  ASSERT_EQ(bytes.size(), 29u);
  EXPECT_EQ(bytes.substr(0, 6), "Meyer,");                         // cut at the width
  EXPECT_EQ(bytes.substr(6, 4), std::string("\x00\x00\x48\x41", 4));  // 12.5f little-endian
  EXPECT_EQ(bytes.substr(10, 6), "      ");                          // blanks after the single
  EXPECT_EQ(bytes.substr(16, 8), std::string("\x00\x00\x00\x00\x00\x6A\xF8\x40", 8));
  EXPECT_EQ(bytes.substr(24, 5), "J    ");

  const Sample back = kSample.decode(bytes);
  EXPECT_EQ(back.name, "Meyer,");
  EXPECT_EQ(back.amount, 12.5f);
  EXPECT_EQ(back.total, 100000.0);
  EXPECT_EQ(back.flag, "J ");
}

TEST(RecordLayout, ShortBytesReadAsBlanksAndZero) {
  const Sample s = kSample.decode("Ab");
  EXPECT_EQ(s.name, "Ab    ");
  EXPECT_EQ(s.amount, 0.0f);
  EXPECT_EQ(s.flag, "  ");
}

TEST(RecordLayout, OneFieldRewrittenInItsPlace) {
  std::string bytes = kSample.encode(Sample{"Alt", 1.0f, 2.0, "N"});
  Sample changed{"Neu", 9.0f, 9.0, "J"};
  kSample.encodeField(bytes, 0, changed);
  const Sample back = kSample.decode(bytes);
  EXPECT_EQ(back.name, "Neu   ");
  EXPECT_EQ(back.amount, 1.0f);
  EXPECT_EQ(back.flag, "N ");
}

}  // namespace
}  // namespace finovar
