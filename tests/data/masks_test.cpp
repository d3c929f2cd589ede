// The delivered masks against the places where the bank program writes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/terminal/cp437.h"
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

// The character the screen shows at (row, col) once the mask is drawn: a
// blank where ShowMask writes nothing of it.
char shown(const std::string& mask, const MaskScreen& s, int row, int col) {
  if (row < s.firstRow || row > s.lastRow || col < s.column || col >= s.column + s.width) return ' ';
  return at(mask, row, col - s.column + 1);
}

bool shownBlank(const std::string& mask, const MaskScreen& s, int row, int col, int len) {
  for (int c = col; c < col + len; ++c)
    if (shown(mask, s, row, c) != ' ') return false;
  return true;
}

std::string shownText(const std::string& mask, const MaskScreen& s, int row, int col, int len) {
  std::string text;
  for (int c = col; c < col + len; ++c) text += shown(mask, s, row, c);
  return text;
}

bool checked(Use use) { return use != Use::Cleared; }

// The mask as a user sees it, with the cells the program writes marked:
// '_' a field, '=' a value, '-' the message line, '#' a mask character that
// stands in such a cell.
std::string render(const std::string& mask, const MaskScreen& s) {
  const std::span<const Cells> cells = s.cells;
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
      const char ch = shown(mask, s, row, col);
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
      if (row >= s.firstRow && row <= s.lastRow) {
        EXPECT_TRUE(blank(mask, row, s.width + 1, kCols - s.width))
            << "row " << row << " holds text beyond the " << s.width << " characters that are shown";
        continue;
      }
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
      if (!checked(c.use) || shownBlank(mask, s, c.row, c.col, c.len)) continue;
      faults += "  row " + std::to_string(c.row) + ", columns " + std::to_string(c.col) + "-" +
                std::to_string(c.col + c.len - 1) + " (" + std::string(c.what) + "): \"" +
                utf8FromCp437(shownText(mask, s, c.row, c.col, c.len)) + "\"\n";
    }
    EXPECT_TRUE(faults.empty()) << "mask text where the program writes:\n" << faults << render(mask, s);
  }
}

TEST(DeliveredMasks, ClearedCellsTakeAllTextOfTheirRow) {
  for (const MaskScreen& s : kMaskScreens) {
    SCOPED_TRACE(std::string(s.source));
    const std::string mask = converted(s);
    for (const Cells& c : s.cells) {
      if (c.use != Use::Cleared) continue;
      EXPECT_TRUE(shownBlank(mask, s, c.row, 1, c.col - 1) &&
                  shownBlank(mask, s, c.row, c.col + c.len, kCols + 1 - c.col - c.len))
          << c.what << ": text outside the cleared cells would stay behind\n"
          << render(mask, s);
    }
  }
}

const MaskScreen& maskScreen(std::string_view file) {
  for (const MaskScreen& s : kMaskScreens)
    if (s.file == file) return s;
  ADD_FAILURE() << file << " is not in the table";
  return kMaskScreens[0];
}

// A menu mask shows its item texts where the program writes them, with
// nothing glued to them (the highlighted bar covers exactly the text), and
// a frame around them: the bars nearest to the texts on the first item row,
// the same bars on every item row, and corners above and below them.
void expectFramedMenu(const MaskScreen& s, int firstRow, int column, std::span<const std::string_view> texts) {
  SCOPED_TRACE(std::string(s.source));
  const std::string mask = converted(s);
  auto isFrame = [](char ch) {
    const auto code = static_cast<unsigned char>(ch);
    return code >= 0xB3 && code <= 0xDA;  // the box-drawing characters of code page 437
  };
  const int lastRow = firstRow + static_cast<int>(texts.size()) - 1;
  int width = 0;
  for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
    const int row = firstRow + i;
    const std::string text = cp437(texts[static_cast<std::size_t>(i)]);
    const int len = static_cast<int>(text.size());
    if (i == 0) width = len;
    ASSERT_EQ(len, width) << "item " << i + 1;
    EXPECT_EQ(shownText(mask, s, row, column, len), text) << "item " << i + 1 << " at row " << row;
    EXPECT_EQ(shown(mask, s, row, column - 1), ' ') << "row " << row;
    EXPECT_EQ(shown(mask, s, row, column + len), ' ') << "row " << row;
  }
  int left = column - 2, right = column + width + 1;
  while (left > 0 && !isFrame(shown(mask, s, firstRow, left))) --left;
  while (right <= kCols && !isFrame(shown(mask, s, firstRow, right))) ++right;
  ASSERT_TRUE(left > 0 && right <= kCols) << "no frame beside the first item";
  for (int row = firstRow - 1; row <= lastRow + 1; ++row)
    EXPECT_TRUE(isFrame(shown(mask, s, row, left)) && isFrame(shown(mask, s, row, right)))
        << "frame open at row " << row << " (columns " << left << " and " << right << ")";
}

TEST(DeliveredMasks, MenusShowTheItemTextsInsideAFrame) {
  expectFramedMenu(maskScreen("Bankmenu.msk"), kMenuFirstRow, kMenuColumn, kMenuItemTexts);
  expectFramedMenu(maskScreen("bgmaske.CP2"), kGuaranteeMenuFirstRow, kGuaranteeMenuColumn, kGuaranteeMenuTexts);
}

TEST(DeliveredMasks, EveryLabelStandsBesideItsField) {
  for (const MaskScreen& s : kMaskScreens) {
    SCOPED_TRACE(std::string(s.source));
    const std::string mask = converted(s);
    for (const Cells& c : s.cells) {
      if (c.label.empty()) continue;
      const std::string label = cp437(c.label);
      const int len = static_cast<int>(label.size());
      bool beside = false;
      for (int gap = 1; gap <= 3 && !beside; ++gap)
        beside = c.col - gap - len >= 1 && shownText(mask, s, c.row, c.col - gap - len, len) == label &&
                 shownBlank(mask, s, c.row, c.col - gap, gap);
      EXPECT_TRUE(beside) << c.what << ": \"" << c.label << "\" not just before column " << c.col << " of row "
                          << c.row << "\n"
                          << render(mask, s);
    }
  }
}

TEST(DeliveredMasks, BuildPutsEachConvertedMaskBesideThePrograms) {
  for (const MaskScreen& s : kMaskScreens) {
    const std::string built = readFile(std::string(FINOVAR_BIN_DIR "/") + std::string(s.file));
    EXPECT_EQ(built, converted(s)) << s.file << " in bin/ is missing or stale (data/delivered.cmake)";
  }
}

}  // namespace
}  // namespace finovar::screens
