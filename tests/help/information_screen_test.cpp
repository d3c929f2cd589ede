// VOLPERA: the sample screen's cells and attributes, one key of any kind.
#include "help/information_screen.h"

#include <gtest/gtest.h>

#include "tests/help/help_fixture.h"

namespace finovar::testing {
namespace {

class Volpera : public HelpRun {
 protected:
  std::string text(int r, int c, int len) const { return utf8FromCp437(host->host().video.text(r, c, len)); }
  std::uint8_t attr(int r, int c) const { return host->host().video.cell(r, c).attr; }
};

TEST_F(Volpera, TextLinesOfTheSampleScreen) {
  drawInformationScreen(host->host().video);
  EXPECT_EQ(text(1, 6, 67), "█┌───────────────────────────────────┐     ╒═════════╤════════════╕");
  EXPECT_EQ(text(2, 5, 72), ". ├───────────────────────────────────┤     │NAME   : │MUSTERMANN  │   .");
  EXPECT_EQ(text(4, 5, 72), ". ├───────────────────────────────────┤     │STRAßE : │HAUPTSTR. 12│   .");
  EXPECT_EQ(text(5, 5, 72), ". │VERWENDUNGSZWECK:      ┌──────────┐│     │PLZ.   : │1234        │   .");
  EXPECT_EQ(text(8, 5, 72), ". ├───────────────────────────────────┤     │TELEFON: │0123-456789 │   .");
  EXPECT_EQ(text(20, 5, 72), ". │      │       │                │               │14% MWST│  5.05 │   .");
  EXPECT_EQ(text(24, 5, 72), ". . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . ..");
  // Every text row is as long as the table says: nothing beyond.
  for (int r = 1; r <= 24; ++r) {
    const int first = r == 1 ? 6 : 5, last = r == 1 ? 72 : 76;
    EXPECT_NE(host->host().video.cell(r, first).ch, ' ') << r;
    EXPECT_NE(host->host().video.cell(r, last).ch, ' ') << r;
    for (int c = last + 1; c <= 80; ++c) EXPECT_EQ(host->host().video.cell(r, c).ch, ' ') << r << "," << c;
  }
}

TEST_F(Volpera, AttributeRunsRowByRow) {
  drawInformationScreen(host->host().video);
  // Each row as one letter a cell: p paper 112, s shadow 8, b blue 113, g grey 120, . 7.
  const char* rows[] = {
      ".....pppppppppppppppppppppppppppppppppppppp.....pppppppppppppppppppppppp........",
      "..pppppppppppppppppppppppppppppppppppppppppsspppppppppppppppppppppppppppsspppp..",
      "..pppppppppppppppppppppppppppppppppppppppppsspppppppppppppppppppppppppppsspppp..",
      "..pppppppppppppppppppppppppppppppppppppppppsspppppppppppppppppppppppppppsspppp..",
      "..pppppppppppppppppppppppppppppppppppppppppsspppppppppppppppppppppppppppsspppp..",
      "..ppppppppppppppppppppppppppppppbbbbpppppppsspppppppppppppppppppppppppppsspppp..",
      "..pppppppppppppppppppppppppppppppppppppppppsspppppppppppppppppppppppppppsspppp..",
      "..pppppppppppppppppppppppppppppppppppppppppsspppppppppppppppppppppppppppsspppp..",
      "..pppppppppppppppppppppppppppppppppppppppppsspppppppppppppppppppppppppppsspppp..",
      "..pppppsssssssssssssssssssssssssssssssssssssspppppsssssssssssssssssssssssspppp..",
      "..pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp..",
  };
  auto code = [](char c) -> int { return c == 'p' ? 112 : c == 's' ? 8 : c == 'b' ? 113 : c == 'g' ? 120 : 7; };
  for (int r = 1; r <= 11; ++r)
    for (int c = 1; c <= 80; ++c) EXPECT_EQ(attr(r, c), code(rows[r - 1][c - 1])) << r << "," << c;
  const std::string report = "..ppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppsspppp..";
  for (int r = 12; r <= 22; ++r)
    for (int c = 1; c <= 80; ++c) {
      const int want = r == 21 && c == 13 ? 120 : code(report[static_cast<std::size_t>(c - 1)]);
      EXPECT_EQ(attr(r, c), want) << r << "," << c;
    }
  for (int c = 1; c <= 80; ++c) {
    EXPECT_EQ(attr(23, c), c < 3 || c > 78 ? 7 : c <= 8 || c >= 75 ? 112 : 8) << c;
    EXPECT_EQ(attr(24, c), c < 3 || c > 78 ? 7 : 112) << c;
  }
}

TEST_F(Volpera, AnyKeyEndsItAndNothingReachesRow25OrColumn80) {
  for (const char* key : {"x", "{F1}", "{Down}", "{Enter}", "{Esc}"}) {
    SetUp();
    host->terminal.typeAhead("q");  // typed before the screen stood: not the key that ends it
    host->terminal.type(key);
    runVolpera(host->host());
    EXPECT_EQ(host->terminal.keysLeft(), 0u) << key;
    for (int c = 1; c <= 80; ++c) EXPECT_EQ(host->terminal.screen().cell(25, c), Cell{}) << c;
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(host->terminal.screen().cell(r, 80), Cell{}) << r;
    EXPECT_EQ(row(12, 5, 72), ". │      BANK-SCHECK-ÜBERWEISUNG-RECHNUNGSKÜRZUNG-LASTSCHRIFT      │   .");
  }
}

}  // namespace
}  // namespace finovar::testing
