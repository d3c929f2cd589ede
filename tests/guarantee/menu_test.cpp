// GARVEL's start-up screen, its menu keys and the way back to the bank program.
#include <functional>

#include "tests/guarantee/garvel_fixture.h"

namespace finovar::testing {
namespace {

constexpr std::uint8_t kBar = makeAttr(0, 7);

// The menu row (8 to 11) whose text is highlighted; 0 when none is.
int barRow(const std::function<std::uint8_t(int, int)>& attrAt) {
  int found = 0;
  for (int r = 8; r <= 11; ++r)
    if (attrAt(r, 22) == kBar && attrAt(r, 56) == kBar) found = found ? -1 : r;
  return found;
}

TEST_F(GarvelRun, StartScreenHasTheTitleBarTheBarsAndTheMenuMask) {
  EXPECT_FALSE(run(""));
  EXPECT_EQ(row(1, 1, 79), " ▄ ▐ 15.06.1990▐ F I N O V A R - VER 1.2                                   ▐ ▄ ");
  EXPECT_EQ(attr(1, 5), kBar);
  EXPECT_EQ(row(24, 1, 79), std::string(79, ' '));
  EXPECT_EQ(attr(24, 1), kBar) << "the light bar of row 24";
  EXPECT_EQ(row(8, 22, 35), "Bürgschaften - Anlegen.............");
  EXPECT_EQ(row(11, 22, 35), "Zurück zum Bankmenü................");
  EXPECT_FALSE(host->host().video.cursorVisible());
}

TEST_F(GarvelRun, MenuKeysWrapAndEscGoesToTheLastItem) {
  auto attrAt = [this](int r, int c) { return attr(r, c); };
  struct Case {
    const char* keys;
    int bar;
  };
  const Case cases[] = {
      {"", 8},
      {"{Down}{Down}", 10},
      {"{Up}", 11},              // up on item 1: item 4
      {"{Up}{Down}", 8},         // down on item 4: item 1
      {"{Esc}", 11},             // ESC: item 4
      {"{Esc}{Esc}", 11},        // ESC on item 4 stays there
      {"{Down}{Esc}{F1}", 8},    // F1 goes on like Down
      {"{F2}{F2}", 10},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(run(c.keys));
    EXPECT_EQ(barRow(attrAt), c.bar) << c.keys << "\n" << screen();
    // Only the highlighted text stands in 0 on 7; the others are as the mask draws them.
    for (int r = 8; r <= 11; ++r)
      if (r != c.bar) {
        EXPECT_EQ(attr(r, 30), makeAttr(7, 0)) << c.keys << " row " << r;
      }
  }
}

TEST_F(GarvelRun, BackToBankProgramShowsTheBankMenuAndStartsTheStandardEdition) {
  EXPECT_TRUE(run("{Up}{Enter}"));
  EXPECT_EQ(host->programs.started, std::vector<std::string>{"tambro1"});
  EXPECT_EQ(row(4, 26, 24), "ADRESSEN - VERWALTUNG...") << "the bank menu stands while the bank program loads\n"
                                                          << screen();
  EXPECT_EQ(row(1, 1, 16), " ▄ ▐ 15.06.1990▐");
}

TEST_F(GarvelRun, BackToBankProgramReturnsToTheEditionThatStartedIt) {
  ::setenv("FINOVAR_EDITION", "kestil1", 1);
  EXPECT_TRUE(run("{Up}{Enter}"));
  EXPECT_EQ(host->programs.started, std::vector<std::string>{"kestil1"});
}

TEST_F(GarvelRun, BankProgramMissingIsToldAndTheGuaranteeMenuComesBack) {
  host->programs.present.clear();
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run("{Up}{Enter}"));
  EXPECT_TRUE(host->programs.started.empty());
  EXPECT_TRUE(everShown(25, "Programm tambro1 nicht gefunden - bitte Installation prüfen"));
  EXPECT_EQ(row(8, 22, 35), "Bürgschaften - Anlegen.............") << screen();
  EXPECT_EQ(attr(8, 22), kBar) << "the menu again from item 1";
  EXPECT_EQ(row(4, 26, 24).find("ADRESSEN"), std::string::npos);
}

}  // namespace
}  // namespace finovar::testing
