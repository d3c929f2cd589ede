#include "engine/descriptor.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace finovar {
namespace {

TEST(Descriptor, CutIntoCellsOneToTen) {
  struct Case {
    const char* descriptor;
    std::array<float, 10> cells;  // cells 1 to 10 after the parse; 9 = kept from before
  } cases[] = {
      {"213207260107", {2, 1, 32, 7, 26, 1, 0, 7, 0, 0}},
      {"11211610100709", {1, 1, 21, 16, 10, 10, 0, 7, 0, 9}},
      {"2210050600272", {2, 2, 10, 5, 6, 0, 2, 7, 2, 0}},
      // One digit short: cell 7 reads 7, cell 8 keeps the previous field's value.
      {"21321923007", {2, 1, 32, 19, 23, 0, 7, 9, 0, 0}},
      {"", {9, 9, 9, 9, 9, 9, 9, 9, 0, 0}},
      {"2", {2, 9, 9, 9, 9, 9, 9, 9, 0, 0}},
      {"213", {2, 1, 3, 9, 9, 9, 9, 9, 0, 0}},  // a pair cut short reads as one digit
      // Pieces that do not start with a digit read as 0; "3x" reads as 3.
      {"2A3x07xy0a?7", {2, 0, 3, 7, 0, 0, 0, 7, 0, 0}},
      // Digits after the 14th fill nothing (cells 11 on are the program's).
      {"12345678901234567890", {1, 2, 34, 56, 78, 90, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    EntryBlock b;
    for (auto& cell : b.cells) cell = 9;
    b.descriptor = c.descriptor;
    parseDescriptor(b);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(b.cells[n], c.cells[n - 1]) << c.descriptor << " cell " << n;
    for (int n = 11; n <= 21; ++n) EXPECT_EQ(b.cells[n], 9) << c.descriptor << " cell " << n;
  }
}

TEST(Descriptor, FieldReadsCellsSafely) {
  EntryBlock b;
  b.cell(BlockCell::FieldType) = 8;      // a field type the engine does not know: a selection field
  b.cell(BlockCell::Column) = 80.7f;  // cells are read as whole numbers
  b.cell(BlockCell::Length) = -4;     // a length below 0 is no length
  b.cell(BlockCell::Minimum) = std::numeric_limits<float>::quiet_NaN();
  b.cell(BlockCell::MessageRow) = 1e30f;
  Field f = describedField(b);
  EXPECT_EQ(f.type, fieldtype::Selection);
  EXPECT_EQ(f.column, 80);
  EXPECT_EQ(f.length, 0);
  EXPECT_EQ(f.minimum, 0);
  EXPECT_EQ(cellValue(b, 19), 32767);
  EXPECT_EQ(cellValue(b, 99), 0);
}

}  // namespace
}  // namespace finovar
