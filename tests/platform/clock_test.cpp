#include "platform/host/clock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "tests/platform/scratch.h"

namespace finovar {
namespace {

using testing::ScratchDir;
using testing::Setting;

Date systemDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

TEST(DateHelpers, ParseIsoDateTakesOnlyRealDatesInTheExactForm) {
  struct Case {
    const char* text;
    std::optional<Date> date;
  } cases[] = {
      {"1990-06-15", Date{1990, 6, 15}},
      {"2000-02-29", Date{2000, 2, 29}},
      {"1996-12-31", Date{1996, 12, 31}},
      {"1900-02-29", std::nullopt},
      {"1990-02-30", std::nullopt},
      {"1990-13-01", std::nullopt},
      {"1990-00-10", std::nullopt},
      {"0000-01-01", std::nullopt},
      {"1990-6-15", std::nullopt},
      {"1990-06-15 ", std::nullopt},
      {"15.06.1990", std::nullopt},
      {"+990-06-15", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseIsoDate(c.text), c.date) << c.text;
}

TEST(DateHelpers, MonthLengthsFollowTheLeapYearRule) {
  EXPECT_EQ(daysInMonth(1996, 2), 29);
  EXPECT_EQ(daysInMonth(1900, 2), 28);
  EXPECT_EQ(daysInMonth(2000, 2), 29);
  EXPECT_EQ(daysInMonth(1999, 2), 28);
  EXPECT_EQ(daysInMonth(1999, 4), 30);
  EXPECT_EQ(daysInMonth(1999, 12), 31);
  EXPECT_EQ(daysInMonth(1999, 13), 0);
}

TEST(SystemClock, StartsFromTheDateSettingOrElseToday) {
  ScratchDir dir;
  SystemClock clock(dir.path());
  {
    Setting date("FINOVAR_DATE", "1990-06-15");
    EXPECT_EQ(clock.today(), (Date{1990, 6, 15}));
  }
  for (const char* malformed : {"1990-02-30", "15.06.1990", "", "morgen"}) {
    Setting date("FINOVAR_DATE", malformed);
    EXPECT_EQ(clock.today(), systemDate()) << malformed;
  }
  Setting none("FINOVAR_DATE", std::nullopt);
  EXPECT_EQ(clock.today(), systemDate());
}

TEST(SystemClock, ANewYearIsSeenAtOnceByEveryClockOnTheDirectoryAndMovesOnWithTheDate) {
  ScratchDir dir, elsewhere;
  Setting date("FINOVAR_DATE", "1995-03-10");
  SystemClock changer(dir.path()), other(dir.path()), unrelated(elsewhere.path());
  ASSERT_TRUE(changer.setYear(1989));
  EXPECT_EQ(changer.today(), (Date{1989, 3, 10}));
  EXPECT_EQ(other.today(), (Date{1989, 3, 10}));
  EXPECT_EQ(SystemClock(dir.path()).today(), (Date{1989, 3, 10}));
  EXPECT_EQ(unrelated.today(), (Date{1995, 3, 10}));

  // The next day the suite's date is the next day of the chosen year.
  Setting nextDay("FINOVAR_DATE", "1995-03-11");
  EXPECT_EQ(other.today(), (Date{1989, 3, 11}));
  ASSERT_TRUE(other.setYear(2000));
  EXPECT_EQ(changer.today(), (Date{2000, 3, 11}));
  // No temporary file is left behind.
  auto entries = std::distance(std::filesystem::directory_iterator(dir.path()), {});
  EXPECT_EQ(entries, 1);
}

TEST(SystemClock, TwentyNinthOfFebruaryIsRefusedForAYearWithoutIt) {
  ScratchDir dir;
  Setting date("FINOVAR_DATE", "1996-02-29");
  SystemClock clock(dir.path());
  EXPECT_FALSE(clock.setYear(1995));
  EXPECT_EQ(clock.today(), (Date{1996, 2, 29}));
  EXPECT_FALSE(std::filesystem::exists(dir / ".finovar-jahr"));
  EXPECT_TRUE(clock.setYear(1992));
  EXPECT_EQ(SystemClock(dir.path()).today(), (Date{1992, 2, 29}));

  FixedClock fixed({1996, 2, 29});
  EXPECT_FALSE(fixed.setYear(1995));
  EXPECT_EQ(fixed.today(), (Date{1996, 2, 29}));
  EXPECT_TRUE(fixed.setYear(2000));
  EXPECT_EQ(fixed.today(), (Date{2000, 2, 29}));
}

TEST(SystemClock, TheShiftedDateOfTwentyNinthFebruaryInAnOrdinaryYearIsTheTwentyEighth) {
  ScratchDir dir;
  SystemClock clock(dir.path());
  {
    Setting date("FINOVAR_DATE", "1995-06-01");
    ASSERT_TRUE(clock.setYear(1994));
  }
  Setting leapDay("FINOVAR_DATE", "1996-02-29");
  EXPECT_EQ(clock.today(), (Date{1995, 2, 28}));
}

TEST(SystemClock, AGarbledYearFileIsNoShift) {
  ScratchDir dir;
  Setting date("FINOVAR_DATE", "1995-03-10");
  for (const char* content : {"", "abc", "-3x", "99999999999999999999", "\n"}) {
    testing::writeFile(dir / ".finovar-jahr", content);
    EXPECT_EQ(SystemClock(dir.path()).today(), (Date{1995, 3, 10})) << content;
  }
}

}  // namespace
}  // namespace finovar
