#include "printing/form_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace finovar {
namespace {

int countLines(const std::string& bytes) {
  int n = 0;
  for (std::size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2)) ++n;
  return n;
}

TEST(FormWriter, PlacesTextByColumnAndCodesTakeNoColumn) {
  FormWriter w;
  w.code(printcode::TenPitch).code(printcode::EmphasisOn);
  w.line(1).at(3, "ab").at(7, "cd");
  w.line(3).code(printcode::CondensedOn).at(2, "x").code(printcode::CondensedOff).at(4, "y");
  w.pad();
  EXPECT_EQ(w.bytes(),
            "\033P\033E  ab  cd\r\n"
            "\r\n"
            "\x0f x\x12 y\r\n");
}

TEST(FormWriter, BlanksWrittenAsTextCountAsColumns) {
  FormWriter w;
  w.at(1, "   ").code(printcode::EmphasisOn).at(4, "Name");
  EXPECT_EQ(w.bytes(), "   \033EName");
  EXPECT_EQ(w.nextColumn(), 8);
}

TEST(FormWriter, ControlBytesInADataFieldArePrintedAsBlanks) {
  FormWriter w(3);
  w.code(printcode::TenPitch);
  w.line(1).at(2, std::string("A\033@B\fC\r\nD\x7f\x0f\x12\x1b" "E") + "\x8e");
  w.line(2).at(2, "x");
  w.pad();
  EXPECT_EQ(w.bytes(), "\033P A @B C  D    E\x8e\r\n x\r\n\r\n") << "umlauts (CP437 from 128) stay";
}

TEST(FormWriter, TextNeverOverwritesWhatTheLineHolds) {
  FormWriter w;
  w.at(2, "123456").at(4, "x");
  EXPECT_EQ(w.bytes(), " 123456x");
}

TEST(FormWriter, PadsToTheFormLengthAndTrailingCodesHaveNoLineEnd) {
  FormWriter w(24);
  w.line(14).at(2, "own account");
  w.pad().code(printcode::EmphasisOff);
  const std::string& b = w.bytes();
  EXPECT_EQ(countLines(b), 24);
  EXPECT_EQ(b.substr(b.size() - 4), "\r\n\033F");
  std::string emptyLines;
  for (int i = 0; i < 13; ++i) emptyLines += "\r\n";
  EXPECT_EQ(b.substr(0, emptyLines.size()), emptyLines);
  EXPECT_EQ(b.substr(emptyLines.size(), 14), " own account\r\n");
}

TEST(FormWriter, AnEmptyFormIsItsLengthOfEmptyLines) {
  FormWriter w(24);
  w.pad();
  std::string expected;
  for (int i = 0; i < 24; ++i) expected += "\r\n";
  EXPECT_EQ(w.bytes(), expected);
}

TEST(FormWriter, ALongerFormKeepsAllItsLines) {
  FormWriter w(2);
  w.line(4).at(1, "z");
  w.pad();
  EXPECT_EQ(w.bytes(), "\r\n\r\n\r\nz\r\n");
}

TEST(FormWriter, FittedCutsAndPads) {
  EXPECT_EQ(fitted("Meyer", 3), "Mey");
  EXPECT_EQ(fitted("Meyer", 7), "Meyer  ");
  EXPECT_EQ(fitted("", 2), "  ");
}

}  // namespace
}  // namespace finovar
