// The message line: label, styles and colours, padding and the F3 hint, the
// cut to 67 characters, the rumble, rows without a message line.
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace finovar::enginetest {
namespace {

std::string letters(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

TEST(MessageLine, PaddingAndHintByLength) {
  struct Case {
    std::size_t length;
    std::string shown;
  } cases[] = {
      {1, "a ▌F3/? = Hilfetexte zur aktuellen Eingabe▐"},
      {10, "abcdefghij ▌F3/? = Hilfetexte zur aktuellen Eingabe▐"},
      {17, letters(17) + " ▌F3/? = Hilfetexte zur aktuellen Eingabe▐"},
      {18, letters(18) + std::string(34, ' ') + " ▌F3/? = Hilfe"},
      {52, letters(52) + " ▌F3/? = Hilfe"},
      {53, letters(53)},
      {60, letters(60)},
      {67, letters(67)},
      {80, letters(67)},
      {300, letters(67)},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.show(letters(c.length));
    EXPECT_EQ(rig.messageText(), c.shown) << c.length;
    EXPECT_TRUE(rig.block.message.empty()) << c.length;
  }
}

TEST(MessageLine, InformationRowColumnByColumn) {
  Rig rig;
  rig.block.exitCode = 42;
  rig.show("Gespeichert");
  EXPECT_EQ(rig.text(24),
            "NACHRICHT: Gespeichert ▌F3/? = Hilfetexte zur aktuellen Eingabe▐" + std::string(16, ' '));
  EXPECT_EQ(rig.host.video.cell(24, 1).attr, makeAttr(0, 7));
  EXPECT_EQ(rig.host.video.cell(24, 10).attr, makeAttr(0, 7));
  for (int col = 11; col <= 79; ++col) EXPECT_EQ(rig.host.video.cell(24, col).attr, makeAttr(15, 1)) << col;
  EXPECT_EQ(rig.host.video.cell(24, 80), Cell{});
  EXPECT_EQ(rig.block.exitCode, 42);  // a message-only call leaves the exit code alone
  EXPECT_EQ(rig.host.video.attribute(), makeAttr(7, 0));
  EXPECT_TRUE(rig.tones().empty());
}

TEST(MessageLine, PlainTextWithLeadingBlankHasNoHint) {
  Rig rig;
  rig.show(" Sind Ihre Eingaben so richtig ?");
  EXPECT_EQ(rig.messageText(), " Sind Ihre Eingaben so richtig ?");
  EXPECT_EQ(rig.host.video.cell(24, 12).attr, makeAttr(0, 7));
}

TEST(MessageLine, StarRumblesOncePerPass) {
  struct Case {
    std::string text;
    std::size_t tones;
  } cases[] = {
      {letters(80), 0},
      {"ab*" + letters(77), 62},             // the star is still in the text cut to 67: twice
      {letters(70) + "*" + letters(9), 31},  // cut off with the rest: once
      {"*", 31},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.show(c.text);
    ASSERT_EQ(rig.tones().size(), c.tones) << c.text;
    if (c.tones) {
      EXPECT_EQ(rig.tones().front(), (Tone{50, 0.2}));
      EXPECT_EQ(rig.tones()[30], (Tone{80, 0.2}));
    }
  }
}

TEST(MessageLine, NoRowNoWritesButTheMessageIsUsed) {
  for (float row : {0.0f, -1.0f, 26.0f, 1000.0f}) {
    Rig rig;
    rig.block.cell(BlockCell::MessageRow) = row;
    const VideoMemory::Cells before = rig.host.video.cells();
    rig.show(letters(300));
    EXPECT_TRUE(rig.host.video.cells() == before) << row;
    EXPECT_TRUE(rig.block.message.empty()) << row;
  }
}

TEST(MessageLine, RowsOneAndTwentyFive) {
  for (int row : {1, 25}) {
    Rig rig;
    rig.block.cell(BlockCell::MessageRow) = static_cast<float>(row);
    rig.show("Hallo");
    EXPECT_EQ(rig.text(row, 1, 17), "NACHRICHT: Hallo ");
    EXPECT_EQ(rig.host.video.cell(row, 80), Cell{});
  }
}

TEST(MessageLine, ColourOverrideOnlyWhenBothDiffer) {
  struct Case {
    int fg, bg;
    std::uint8_t attr;
  } cases[] = {{14, 2, makeAttr(14, 2)}, {14, 0, makeAttr(15, 1)}, {7, 2, makeAttr(15, 1)}};
  for (const Case& c : cases) {
    Rig rig;
    rig.block.messageForeground = c.fg;
    rig.block.messageBackground = c.bg;
    rig.show("Hallo");
    EXPECT_EQ(rig.host.video.cell(24, 12).attr, c.attr) << c.fg << "/" << c.bg;
    EXPECT_EQ(rig.host.video.cell(24, 1).attr, makeAttr(0, 7));
  }
}

TEST(MessageLine, FieldEndBlanksTheLineInTheColourInForce) {
  Rig rig;
  rig.block.message = "Betrag eingeben";
  ASSERT_TRUE(rig.call("213207080107", "", "x{Enter}"));
  // While the field was open the information stood on the line ...
  EXPECT_EQ(rig.messageAtWait(0), "Betrag eingeben ▌F3/? = Hilfetexte zur aktuellen Eingabe▐");
  // ... and the end of the field blanked it in the edit colours then in force.
  EXPECT_EQ(rig.text(24, 11, 69), std::string(69, ' '));
  EXPECT_EQ(rig.host.video.cell(24, 11).attr, makeAttr(0, 7));
  EXPECT_EQ(rig.host.video.cell(24, 79).attr, makeAttr(0, 7));
  EXPECT_EQ(rig.host.video.attribute(), makeAttr(7, 0));
}

}  // namespace
}  // namespace finovar::enginetest
