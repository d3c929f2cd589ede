// The delivered masks against the places where the bank program writes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/cp437.h"
#include "tests/data/screen_fields.h"
#include "tools/maskconv/mask_text.h"

namespace finovar::screens {
namespace {

constexpr int kRows = 25;
constexpr int kCols = 80;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

std::string sourcePath(const MaskScreen& s) {
  return std::string(FINOVAR_SOURCE_DIR "/data/masks/") + std::string(s.source);
}

// The mask file as the program reads it (CP437, 80 bytes a row).
std::string converted(const MaskScreen& s) {
  const std::string text = readFile(sourcePath(s));
  masktext::Result r = masktext::maskFromText(text);
  EXPECT_TRUE(r.ok) << s.source << ": " << r.error;
  EXPECT_FALSE(text.empty()) << sourcePath(s) << " is missing or empty";
  return r.bytes;
}

// The character at (row, col); a blank beyond the end of the file.
char at(const std::string& mask, int row, int col) {
  const std::size_t i = static_cast<std::size_t>((row - 1) * kCols + (col - 1));
  return i < mask.size() ? mask[i] : ' ';
}

bool blank(const std::string& mask, int row, int col, int len) {
  for (int c = col; c < col + len; ++c)
    if (at(mask, row, c) != ' ') return false;
  return true;
}

bool checked(Use use) { return use != Use::Cleared; }

// The mask as a user sees it, with the cells the program writes marked:
// '_' a field, '=' a value, '-' the message line, '#' a mask character that
// stands in such a cell.
std::string render(const std::string& mask, std::span<const Cells> cells) {
  std::string marks(static_cast<std::size_t>(kRows * kCols), 0);
  for (const Cells& c : cells) {
    if (!checked(c.use)) continue;
    const char mark = c.use == Use::Field ? '_' : c.use == Use::Value ? '=' : '-';
    for (int col = c.col; col < c.col + c.len; ++col) {
      char& m = marks[static_cast<std::size_t>((c.row - 1) * kCols + (col - 1))];
      if (m != '_') m = mark;  // a field wins over a value written at the same place
    }
  }
  std::string out = "     ";
  for (int col = 1; col <= kCols; ++col) out += col % 10 == 0 ? static_cast<char>('0' + col / 10 % 10) : ' ';
  out += "\n     ";
  for (int col = 1; col <= kCols; ++col) out += static_cast<char>('0' + col % 10);
  out += "\n";
  for (int row = 1; row <= kRows; ++row) {
    std::string line;
    for (int col = 1; col <= kCols; ++col) {
      const char ch = at(mask, row, col);
      const char mark = marks[static_cast<std::size_t>((row - 1) * kCols + (col - 1))];
      if (mark && ch != ' ') line += '#';
      else if (mark) line += mark;
      else line += utf8FromCp437(std::string(1, ch));
    }
    out += (row < 10 ? "  " : " ") + std::to_string(row) + " |" + line + "|\n";
  }
  return out;
}

TEST(DeliveredMasks, FitTheScreenAndHoldOnlyTheRowsThatAreDrawn) {
  for (const MaskScreen& s : kMaskScreens) {
    SCOPED_TRACE(std::string(s.source));
    const std::string mask = converted(s);
    EXPECT_EQ(mask.size() % kCols, 0u);
    EXPECT_LE(mask.size(), static_cast<std::size_t>(kRows * kCols));
    // A row that ShowMask never draws would only mislead whoever edits the mask.
    for (int row = 1; row <= kRows; ++row) {
      if (row >= s.firstRow && row <= s.lastRow) continue;
      EXPECT_TRUE(blank(mask, row, 1, kCols)) << "row " << row << " is never drawn but holds text";
    }
  }
}

TEST(DeliveredMasks, NothingStandsWhereTheProgramWrites) {
  for (const MaskScreen& s : kMaskScreens) {
    SCOPED_TRACE(std::string(s.source));
    const std::string mask = converted(s);
    std::string faults;
    for (const Cells& c : s.cells) {
      ASSERT_TRUE(c.row >= 1 && c.row <= kRows && c.col >= 1 && c.len >= 1 && c.col + c.len - 1 <= kCols)
          << "table entry off the screen: " << c.what;
      if (!checked(c.use) || blank(mask, c.row, c.col, c.len)) continue;
      faults += "  row " + std::to_string(c.row) + ", columns " + std::to_string(c.col) + "-" +
                std::to_string(c.col + c.len - 1) + " (" + std::string(c.what) + "): \"" +
                utf8FromCp437(mask.substr(static_cast<std::size_t>((c.row - 1) * kCols + c.col - 1),
                                          static_cast<std::size_t>(c.len))) +
                "\"\n";
    }
    EXPECT_TRUE(faults.empty()) << "mask text where the program writes:\n" << faults << render(mask, s.cells);
  }
}

TEST(DeliveredMasks, ClearedCellsTakeAllTextOfTheirRow) {
  for (const MaskScreen& s : kMaskScreens) {
    SCOPED_TRACE(std::string(s.source));
    const std::string mask = converted(s);
    for (const Cells& c : s.cells) {
      if (c.use != Use::Cleared) continue;
      EXPECT_TRUE(blank(mask, c.row, 1, c.col - 1) && blank(mask, c.row, c.col + c.len, kCols + 1 - c.col - c.len))
          << c.what << ": text outside the cleared cells would stay behind\n"
          << render(mask, s.cells);
    }
  }
}

TEST(DeliveredMasks, MenuShowsTheItemTextsInsideAFrame) {
  const MaskScreen& menu = kMaskScreens[0];
  ASSERT_EQ(menu.file, "Bankmenu.msk");
  const std::string mask = converted(menu);
  auto isFrame = [](char ch) {
    const auto code = static_cast<unsigned char>(ch);
    return code >= 0xB3 && code <= 0xDA;  // the box-drawing characters of code page 437
  };
  const int lastRow = kMenuFirstRow + static_cast<int>(kMenuItemTexts.size()) - 1;
  for (int i = 0; i < static_cast<int>(kMenuItemTexts.size()); ++i) {
    const int row = kMenuFirstRow + i;
    const std::string text = cp437(kMenuItemTexts[static_cast<std::size_t>(i)]);
    const int len = static_cast<int>(text.size());
    ASSERT_EQ(len, 24);
    EXPECT_EQ(mask.substr(static_cast<std::size_t>((row - 1) * kCols + kMenuColumn - 1), text.size()), text)
        << "item " << i + 1 << " at row " << row;
    // The highlighted bar covers exactly the text: nothing may be glued to it.
    EXPECT_EQ(at(mask, row, kMenuColumn - 1), ' ') << "row " << row;
    EXPECT_EQ(at(mask, row, kMenuColumn + len), ' ') << "row " << row;
  }
  // The frame: the bars nearest to the texts on the first item row, the same
  // bars on every item row, and corners above and below them.
  int left = kMenuColumn - 2, right = kMenuColumn + 25;
  while (left > 0 && !isFrame(at(mask, kMenuFirstRow, left))) --left;
  while (right <= kCols && !isFrame(at(mask, kMenuFirstRow, right))) ++right;
  ASSERT_TRUE(left > 0 && right <= kCols) << "no frame beside the first item";
  for (int row = kMenuFirstRow - 1; row <= lastRow + 1; ++row)
    EXPECT_TRUE(isFrame(at(mask, row, left)) && isFrame(at(mask, row, right)))
        << "frame open at row " << row << " (columns " << left << " and " << right << ")";
}

TEST(DeliveredMasks, BuildPutsEachConvertedMaskBesideThePrograms) {
  for (const MaskScreen& s : kMaskScreens) {
    const std::string built = readFile(std::string(FINOVAR_BIN_DIR "/") + std::string(s.file));
    EXPECT_EQ(built, converted(s)) << s.file << " in bin/ is missing or stale (data/delivered.cmake)";
  }
}

}  // namespace
}  // namespace finovar::screens
