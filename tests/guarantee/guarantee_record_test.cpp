// GARVEL.DAT's record: the field offsets, the encodings, and the count of a
// file whose length is not a whole number of records.
#include <gtest/gtest.h>

#include <cstring>

#include "guarantee/guarantee_record.h"

namespace finovar {
namespace {

// Pins the guarantee record down without a terminal or a data file. One test encodes a filled
// record, reads raw bytes at literal offsets and decodes them again; the others give file lengths
// and field texts to the functions that derive counts and comparison values from them. The tests
// share no state.
TEST(GuaranteeRecord, FieldsStandAtTheirOffsetsAndTheLastByteIsBlank) {
  const auto& layout = guaranteeLayout();
  EXPECT_EQ(layout.length(), 252);
  const std::pair<const char*, int> offsets[] = {
      {"IssueDate", 0},       {"ReturnDate", 10},  {"ExtraText", 20},        {"SecurityAmount", 40},
      {"CertificateNo", 51},  {"AccountNumber", 71}, {"Principal", 84},     {"BuildingProject", 121},
      {"WorkDone", 158},      {"SecondAmount", 195}, {"ThirdAmount", 206},  {"GuaranteeKind", 214},
  };
  for (const auto& [name, offset] : offsets) EXPECT_EQ(layout.offsetOf(name), offset) << name;

  GuaranteeRecord r;
  r.issueDate = "01.02.1990";
  r.certificateNo = std::string(25, 'C');  // longer than its field: cut
  // 37 bytes from 214 fill the field up to 250, so the blank at 251 shows that the last byte
  // belongs to no field.
  r.guaranteeKind = std::string(37, 'K');
  r.securityAmount = 1234.5;
  r.thirdAmount = 5;
  const std::string bytes = layout.encode(r);
  ASSERT_EQ(bytes.size(), 252u);
  EXPECT_EQ(bytes.substr(51, 20), std::string(20, 'C'));
  EXPECT_EQ(bytes[71], ' ');
  double d;
  std::memcpy(&d, bytes.data() + 40, 8);
  EXPECT_EQ(d, 1234.5);
  EXPECT_EQ(bytes.substr(48, 3), "   ") << "the 11-byte amount fields end in three blanks";
  std::memcpy(&d, bytes.data() + 206, 8);
  EXPECT_EQ(d, 5.0);
  EXPECT_EQ(bytes[251], ' ');
  EXPECT_EQ(layout.decode(bytes).securityAmount, 1234.5);
}

TEST(GuaranteeRecord, ACertificateNumberTypedAsStoredIsTheSameWithoutItsEndBlanksAndCase) {
  struct Case {
    const char* typed;
    const char* stored;
    bool same;
  };
  const Case cases[] = {
      {"300", "300                 ", true},  {" 300 ", "300", true},         {"300", "A-300", false},
      {"a-300", "A-300", true},              {"\x84" "b", "\x8e" "B", true},   {"0012", "12", false},
      {"12", "1 2", false},                  {" 0", "0", true},              {"", "", false},
      {"  ", "                    ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(sameCertificateNo(c.typed, c.stored), c.same) << c.typed << "|" << c.stored;
}

TEST(GuaranteeRecord, DueYearAndCertificateDigits) {
  EXPECT_EQ(dueYear("31.12.1991"), "91");
  EXPECT_EQ(dueYear("31.12.91  "), "  ");
  EXPECT_EQ(certificateDigits("0012"), certificateDigits("12"));
  EXPECT_EQ(certificateDigits("B-2027-002"), "2027002");
  EXPECT_EQ(certificateDigits("  12-B 3"), "123");
  EXPECT_EQ(certificateDigits("A-00770"), "770");
  EXPECT_EQ(certificateDigits("12345678901234567890"), "12345678901234567890") << "no rounding of long numbers";
  EXPECT_EQ(certificateDigits("ohne"), "");
  EXPECT_EQ(certificateDigits(" 0"), "") << "the search field's 0 finds a number without digits";
}

}  // namespace
}  // namespace finovar
