#include "engine/start_values.h"

#include <gtest/gtest.h>

#include "platform/terminal/cp437.h"

namespace finovar {
namespace {

TEST(StartValues, BlockAndSoftKeys) {
  EntryBlock b;
  b.cell(BlockCell::MessageRow) = 24;  // not a start value: left alone
  std::array<std::string, 10> soft;
  soft[5] = "alt";
  setStartValues(b, soft, Date{1990, 6, 5});
  EXPECT_EQ(b.cell(BlockCell::NormalForeground), 7);
  EXPECT_EQ(b.cell(BlockCell::NormalBackground), 0);
  EXPECT_EQ(b.cell(BlockCell::EditForeground), 0);
  EXPECT_EQ(b.cell(BlockCell::EditBackground), 7);
  EXPECT_EQ(b.cell(BlockCell::CursorShown), 0);
  EXPECT_EQ(b.cell(BlockCell::MessageRow), 24);
  EXPECT_EQ(soft, (std::array<std::string, 10>{"@", "^", "?", "?", "", "", "", "F7=STO-> F8=RCL", "", ""}));
  EXPECT_EQ(utf8FromCp437(b.keyHelpLine),
            "F1/↓ = Duplizieren /  F2/↑ = Rücksprung  /  ESC = Abschnitt fertig");
  EXPECT_EQ(b.keyHelpLine.size(), 66u);
  EXPECT_EQ(utf8FromCp437(b.dupKeyLabel), " (F1/↓) ");
  EXPECT_EQ(utf8FromCp437(b.backKeyLabel), " (F2/↑) ");
  EXPECT_EQ(b.helpKeyLabel, " (F3/?) ");
  EXPECT_EQ(b.downArrow, "\x19");
  EXPECT_EQ(b.upArrow, "\x18");
  EXPECT_EQ(utf8FromCp437(b.notPossibleText), "nicht möglich   ");
  EXPECT_EQ(b.lowChar, "A");
  EXPECT_EQ(b.highChar, "Z");
  EXPECT_EQ(b.messagePrefix, "Eingabe ");
  EXPECT_EQ(b.waitText, "Bitte warten ");
  EXPECT_EQ(b.dotFill, std::string(79, '.'));
  EXPECT_EQ(b.blankFill, std::string(79, ' '));
  EXPECT_EQ(b.lineFill, std::string(79, '\xC4'));
  EXPECT_EQ(b.messageForeground, 7);
  EXPECT_EQ(b.messageBackground, 0);
  EXPECT_EQ(b.yearText, "90");
  EXPECT_EQ(b.todayText, "05.06.1990");
}

TEST(StartValues, DateTexts) {
  EXPECT_EQ(displayDate(Date{2005, 12, 31}), "31.12.2005");
  EXPECT_EQ(dataYear(Date{2005, 12, 31}), "05");
  EXPECT_EQ(dataYear(Date{2000, 1, 1}), "00");
}

}  // namespace
}  // namespace finovar
