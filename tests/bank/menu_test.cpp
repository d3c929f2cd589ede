#include <gtest/gtest.h>

#include "bank/menu_items.h"
#include "bank_fixture.h"
#include "platform/terminal/cp437.h"

namespace finovar::testing {
namespace {

constexpr std::uint8_t kBar = 0x70;
constexpr std::uint8_t kNormal = 0x07;

class Menu : public BankRun {
 protected:
  // The menu row whose item is highlighted, 0 when none is.
  int barRow() const {
    int found = 0;
    // A row counts when both ends of its 24 columns, 26 and 49, have the bar colour. EXPECT
    // reports a second bar and goes on; ASSERT cannot be used in a function that returns a value.
    for (int r = 4; r <= 20; ++r)
      if (attr(r, 26) == kBar && attr(r, 49) == kBar) {
        EXPECT_EQ(found, 0) << "two bars\n" << screen();
        found = r;
      }
    return found;
  }
};

TEST_F(Menu, StartsWithTitleBarItemsAndTheBarOnItemOne) {
  EXPECT_FALSE(run(""));
  // Column 80 is copied from the screen itself, so it is left unchecked.
  EXPECT_EQ(row(1), " ▄ ▐ 15.06.1990▐ F I N O V A R - VER 1.2" + std::string(35, ' ') + "▐ ▄ " + row(1, 80, 1))
      << screen();
  EXPECT_EQ(attr(1, 6), kBar);
  EXPECT_EQ(row(24, 1, 79), std::string(79, ' '));
  EXPECT_EQ(attr(24, 40), kBar);
  for (const MenuItem& item : menuItems()) EXPECT_EQ(row(item.row, 26, 24), item.text) << screen();
  EXPECT_EQ(barRow(), 4);
  EXPECT_EQ(attr(5, 26), kNormal);
}

TEST_F(Menu, TheBarWrapsAroundAndEscGoesToTheLastItem) {
  struct Case {
    const char* keys;
    int row;
  };
  // Items fill rows 4 to 20: {Up} or {F2} on row 4 wraps to 20, {F1} on row 20 wraps to 4.
  const Case cases[] = {
      {"{Up}", 20},       {"{F2}", 20},      {"{Down}", 5},          {"{PgDn}{Down}", 6},
      {"{Up}{Down}", 4},  {"{Esc}", 20},     {"{Down}{Down}{Esc}", 20}, {"{Esc}{Esc}", 20},
      {"{Esc}{F1}", 4},   {"{Up}{Up}", 19},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_FALSE(run(c.keys));
    EXPECT_EQ(barRow(), c.row) << c.keys << "\n" << screen();
  }
}

TEST_F(Menu, EnterOnTheLastItemClearsTheScreenAndEnds) {
  EXPECT_TRUE(run("{Esc}{Enter}"));
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
  EXPECT_EQ(attr(1, 1), kNormal);
  EXPECT_TRUE(host->programs.started.empty());
}

TEST_F(Menu, AfterAFunctionTheMenuIsBackAsSavedWithTheBarOnItemOne) {
  EXPECT_FALSE(run(""));
  const VideoMemory before = host->terminal.screen();
  SetUp();
  // Item 4 with no accounts stored tells so and returns; a letter chooses like Enter.
  EXPECT_FALSE(run("{Down}{Down}{Down}x"));
  EXPECT_EQ(host->terminal.screen().cells(), before.cells()) << screen();
  EXPECT_EQ(barRow(), 4);
}

TEST_F(Menu, BothEditionsStartTheSameProgramsAndTellThemTheirEdition) {
  // The variable is cleared for each edition, so the value set in the pass before cannot satisfy
  // the check.
  for (Edition e : {Edition::Standard, Edition::Extended}) {
    SetUp();
    ::unsetenv("FINOVAR_EDITION");
    EXPECT_TRUE(run("{Enter}", e));
    EXPECT_EQ(host->programs.started, std::vector<std::string>{"dormix"});
    ASSERT_NE(std::getenv("FINOVAR_EDITION"), nullptr);
    EXPECT_STREQ(std::getenv("FINOVAR_EDITION"), programName(e));
    SetUp();
    EXPECT_TRUE(run("{Down}{Enter}", e));
    EXPECT_EQ(host->programs.started, std::vector<std::string>{"garvel"});
    SetUp();
    // Item seven runs as a child and returns to the menu, hence false here and true for items one
    // and two.
    EXPECT_FALSE(run("{Down}{Down}{Down}{Down}{Down}{Down}{Enter}", e));
    EXPECT_EQ(host->programs.children, std::vector<std::string>{"quimbel"});
    EXPECT_EQ(barRow(), 4) << "back in the menu after the child";
  }
}

TEST_F(Menu, AMissingProgramIsToldAndTheMenuComesBack) {
  host->programs.present = {"tambro1"};
  // The notice is gone by the end of the script, so it is searched for in the kept screens.
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run("{Down}{Enter}"));
  EXPECT_TRUE(host->programs.started.empty());
  EXPECT_EQ(barRow(), 4);
  bool told = false;
  for (const VideoMemory& shown : host->terminal.history())
    told = told || utf8FromCp437(shown.text(25)).find("Programm Garvel nicht gefunden") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_EQ(row(25).find("nicht gefunden"), std::string::npos) << "the menu screen is back, without the notice";
}

}  // namespace
}  // namespace finovar::testing
