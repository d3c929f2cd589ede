#include <gtest/gtest.h>

#include "bank_fixture.h"
#include "platform/terminal/cp437.h"

namespace finovar::testing {
namespace {

// From item 1: ESC goes to item 17, Up to item 16 "Systemjahr Ändern".
constexpr const char* kToYearChange = "{Esc}{Up}{Enter}";

class YearChange : public BankRun {};

TEST_F(YearChange, NewYearShowsAtOnceAndSetsTheClock) {
  // The script has no Enter after the year: the fourth digit alone completes the entry.
  EXPECT_FALSE(run(std::string(kToYearChange) + "1989"));
  EXPECT_EQ(host->clock.today(), (Date{1989, 6, 15}));
  EXPECT_EQ(row(1, 6, 10), "15.06.1989") << screen();
  // The date starts at column 6 and "15.06." takes six cells, so column 12 is the first digit of
  // the year.
  EXPECT_EQ(attr(1, 12), 0x70);
  EXPECT_EQ(row(19, 26, 24), "Systemjahr Ändern.......");
  EXPECT_EQ(attr(4, 26), 0x70) << "the bar starts at item 1 again";
}

TEST_F(YearChange, TheYearlyFilesFollowTheNewYear) {
  // Year change, then "Überweisungen Anzeigen.." (item 9) opens the file of the new year.
  const std::string toShowTransfers = "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}";
  // Eight steps down reach item 9 only because the bar is back at item 1 after the change.
  EXPECT_FALSE(run(std::string(kToYearChange) + "1989" + toShowTransfers));
  EXPECT_TRUE(std::filesystem::exists(dataDir / "NUEBER.89")) << screen();
  SetUp();
  EXPECT_FALSE(run(std::string(kToYearChange) + "2000" + toShowTransfers, Edition::Extended));
  EXPECT_TRUE(std::filesystem::exists(dataDir / "UEBER.00")) << screen();
}

TEST_F(YearChange, EscLeavesTheDateAsItWas) {
  EXPECT_FALSE(run(std::string(kToYearChange) + "19{Esc}"));
  EXPECT_EQ(host->clock.today(), (Date{1990, 6, 15}));
  EXPECT_EQ(row(1, 6, 10), "15.06.1990");
}

TEST_F(YearChange, YearsOutsideTheRangeAreAskedAgain) {
  host->terminal.keepHistory(true);
  // One year below and one above the range. 1989 to 2088 is exactly 100 years, so no two of them
  // share a two-digit file suffix.
  EXPECT_FALSE(run(std::string(kToYearChange) + "1988" + "2089"));
  EXPECT_EQ(host->clock.today().year, 1990);
  EXPECT_NE(row(25).find("minimal 1989 bis maximal 2088"), std::string::npos) << screen();
}

TEST_F(YearChange, Year2000GivesTheSuffix00AndPresentDayYearsAreTaken) {
  EXPECT_FALSE(run(std::string(kToYearChange) + "2000"));
  EXPECT_EQ(host->clock.today().year, 2000);
  SetUp();
  EXPECT_FALSE(run(std::string(kToYearChange) + "2026"));
  EXPECT_EQ(host->clock.today().year, 2026);
  EXPECT_EQ(row(1, 6, 10), "15.06.2026");
}

TEST_F(YearChange, TheTwentyNinthOfFebruaryNeedsALeapYear) {
  host->clock.set(Date{1992, 2, 29});
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(std::string(kToYearChange) + "1991"));
  EXPECT_EQ(host->clock.today(), (Date{1992, 2, 29}));
  bool told = false;
  for (const VideoMemory& shown : host->terminal.history())
    told = told || utf8FromCp437(shown.text(25)).find("29.02.") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_EQ(row(1, 12, 4), "....") << "asked again: the year field painted with dots";
}

TEST_F(YearChange, ADateTheClockCannotKeepIsToldAsSuch) {
  // A clock that refuses every new year (its setting cannot be stored).
  struct UnkeptClock : Clock {
    // 15 June exists in every year, so a refusal here cannot come from a leap day.
    Date today() const override { return {1990, 6, 15}; }
    bool setYear(int) override { return false; }
  } clock;
  Host h(host->terminal, clock, host->speaker, host->pacer, host->printer, host->files, host->programs,
         FINOVAR_BIN_DIR);
  host->terminal.keepHistory(true);
  host->terminal.type(std::string(kToYearChange) + "1991");
  // The program asks for the year again and the keys run out, so this exception is the expected
  // end.
  EXPECT_THROW(runBankProgram(h, Edition::Standard), KeyScriptEnded);
  std::string told;
  for (const VideoMemory& shown : host->terminal.history())
    told += utf8FromCp437(shown.text(25)) + "\n";
  EXPECT_EQ(told.find("29.02."), std::string::npos) << told;
  EXPECT_NE(told.find("nicht speichern"), std::string::npos) << told;
  EXPECT_EQ(row(1, 12, 4), "....") << "the year is asked again";
}

}  // namespace
}  // namespace finovar::testing
