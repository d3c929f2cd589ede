#include "screen/msgbox.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/terminal/cp437.h"

namespace finovar {
namespace {

TEST(WordWrap, LinesEndBeforeTheLastBlankThatFits) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Zum weiterblättern irgendeine Taste drücken.", 45, {"Zum weiterblättern irgendeine Taste drücken."}},
      {"eins zwei drei", 9, {"eins zwei", "drei"}},
      {"eins zwei drei", 8, {"eins", "zwei", "drei"}},
      {"   vorne  mitte   hinten   ", 12, {"vorne  mitte", "hinten   "}},
      {"abcdef", 5, {"abcde", "f"}},                           // a word longer than the width
      {"ab Donaudampfschiff cd", 6, {"ab", "Donaud", "ampfsc", "hiff", "cd"}},
      {"abcde fgh", 5, {"abcde", "fgh"}},                      // a full line, then its blank
      {"abc def", 6, {"abc", "def"}},                          // the rest one longer than the line
      {"     ", 5, {}},
      {"", 5, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> want;
    for (const std::string& l : c.lines) want.push_back(cp437(l));
    EXPECT_EQ(wrapText(cp437(c.text), c.width), want) << c.text << " / " << c.width;
  }
}

TEST(WordWrap, NoCharacterOtherThanABreakingBlankIsLost) {
  const std::string text = "Ein Satz mit Wörtern wie Rechnungskürzungsbericht und Überweisungsformular, dazu kurz.";
  for (int width = 1; width <= 40; ++width) {
    std::string joined;
    for (const std::string& l : wrapText(text, width)) {
      EXPECT_LE(static_cast<int>(l.size()), width);
      joined += l;
    }
    std::string nonBlank;
    for (char c : text)
      if (c != ' ') nonBlank += c;
    std::string joinedNonBlank;
    for (char c : joined)
      if (c != ' ') joinedNonBlank += c;
    EXPECT_EQ(joinedNonBlank, nonBlank) << width;
  }
}

class MessageBox : public ::testing::Test {
 protected:
  void SetUp() override {
    colours.members = {7, 48, 49, 48, 52, 31, 64, 30, 12};
    // A screen with a different character and colour in every cell.
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c)
        host.video.setCell(r, c, Cell{static_cast<std::uint8_t>('A' + (r + c) % 26), static_cast<std::uint8_t>(r + c)});
    before = host.video.saveAll();
  }
  std::string row(int r, int col, int len) const { return utf8FromCp437(host.video.text(r, col, len)); }
  TestHost t{std::filesystem::temp_directory_path()};
  Host& host = t.host();
  WindowColours colours;
  MessageWindow window;
  VideoMemory::Cells before;
};

TEST_F(MessageBox, OneLineWindowOfWidth45AtRow13) {
  host.video.locate(13, 1);
  MSGBOX(host, window, cp437("Zum weiterblättern irgendeine Taste drücken."), 45, colours);
  std::string bar;
  for (int i = 0; i < 47; ++i) bar += "═";
  EXPECT_EQ(row(13, 16, 49), "╔" + bar + "╗");
  EXPECT_EQ(row(14, 16, 49), "║ Zum weiterblättern irgendeine Taste drücken.  ║");
  EXPECT_EQ(row(15, 16, 1), "╚");
  EXPECT_EQ(row(15, 64, 1), "╝");
  EXPECT_EQ(host.video.cell(14, 16).attr, 49);
  EXPECT_EQ(host.video.cell(14, 17).attr, 49);  // the blank inside the frame
  EXPECT_EQ(host.video.cell(14, 18).attr, 48);  // the text
  EXPECT_EQ(host.video.cell(14, 61).attr, 48);
  EXPECT_EQ(host.video.cell(14, 62).attr, 49);  // the rest of the line is frame blank
  EXPECT_EQ(host.video.cell(14, 64).attr, 49);

  // The shadow: attribute 8 over the characters that were there.
  for (int r = 13; r <= 17; ++r)
    for (int c = 1; c <= 80; ++c) {
      const bool shadow = ((r == 14 || r == 15) && (c == 65 || c == 66)) || (r == 16 && c >= 18 && c <= 66);
      const bool frame = r >= 13 && r <= 15 && c >= 16 && c <= 64;
      const Cell was = before[static_cast<std::size_t>((r - 1) * 80 + c - 1)];
      if (shadow) {
        EXPECT_EQ(host.video.cell(r, c), (Cell{was.ch, 8})) << r << "," << c;
      } else if (!frame) {
        EXPECT_EQ(host.video.cell(r, c), was) << r << "," << c;
      }
    }
  EXPECT_TRUE(window.isOpen());
}

TEST_F(MessageBox, ClosingPutsEveryCellBackAndTwiceChangesNothing) {
  host.video.locate(4, 1);
  MSGBOX(host, window, cp437("Ein längerer Text, der über mehrere Zeilen gehen muss, weil er breit ist."), 20, colours);
  EXPECT_EQ(row(5, 28, 24), "║ Ein längerer Text,   ║");
  EXPECT_EQ(row(6, 30, 20), "der über mehrere    ");
  EXPECT_EQ(row(9, 28, 1), "╚");  // four lines
  MSGBOX(host, window, "", 0, colours);
  EXPECT_FALSE(window.isOpen());
  EXPECT_EQ(host.video.saveAll(), before);
  host.video.writeAt(10, 10, "x", 7);
  const auto changed = host.video.saveAll();
  MSGBOX(host, window, "", 0, colours);
  EXPECT_EQ(host.video.saveAll(), changed);
}

TEST_F(MessageBox, AWordLongerThanTheWidthIsKeptWhole) {
  host.video.locate(2, 1);
  MSGBOX(host, window, "Kontonummernverzeichnis", 10, colours);
  const int left = 40 - 14 / 2;
  EXPECT_EQ(row(3, left + 2, 10), "Kontonumme");
  EXPECT_EQ(row(4, left + 2, 10), "rnverzeich");
  EXPECT_EQ(row(5, left + 2, 10), "nis       ");
  EXPECT_EQ(row(6, left, 1), "╚");
  MSGBOX(host, window, "", 0, colours);
  EXPECT_EQ(host.video.saveAll(), before);
}

TEST_F(MessageBox, OpeningAgainClosesTheFirstWindowFirst) {
  host.video.locate(3, 1);
  MSGBOX(host, window, "erster", 30, colours);
  host.video.locate(10, 1);
  MSGBOX(host, window, "zweiter", 10, colours);
  for (int c = 1; c <= 80; ++c) EXPECT_EQ(host.video.cell(4, c), before[3 * 80 + c - 1]) << c;
  MSGBOX(host, window, "", 0, colours);
  EXPECT_EQ(host.video.saveAll(), before);
}

TEST_F(MessageBox, ATextTooLongForTheScreenIsCutAtTheScreenEdge) {
  host.video.locate(20, 1);
  MSGBOX(host, window, std::string(400, 'x'), 30, colours);
  EXPECT_EQ(row(25, 23, 1), "║");
  MSGBOX(host, window, "", 0, colours);
  EXPECT_EQ(host.video.saveAll(), before);
}

}  // namespace
}  // namespace finovar
