#include <gtest/gtest.h>

#include "banking/bank_days.h"

namespace finovar {
namespace {

TEST(BankDays, EasterIsComputedForAnyYear) {
  const Date cases[] = {{1995, 4, 16}, {2000, 4, 23}, {2008, 3, 23}, {2011, 4, 24},
                        {2027, 3, 28}, {2038, 4, 25}, {2285, 3, 22}};
  for (const Date& e : cases) EXPECT_EQ(easterSunday(e.year), e) << e.year;
}

TEST(BankDays, WeekendsAndTheSixHolidaysAreNoBankDays) {
  const struct {
    Date d;
    bool bankDay;
  } cases[] = {
      {{2027, 1, 1}, false},   {{2027, 1, 4}, true},    {{2027, 3, 26}, false},  // Good Friday
      {{2027, 3, 29}, false},  {{2027, 3, 30}, true},   {{2026, 5, 1}, false},   {{2026, 12, 24}, true},
      {{2025, 12, 25}, false}, {{2025, 12, 26}, false}, {{2026, 12, 31}, true},  {{2027, 1, 2}, false},  // Saturday
      {{2027, 1, 3}, false},   {{2026, 10, 3}, false},  {{2024, 10, 3}, true},   // German holidays are bank days
      {{2024, 2, 29}, true},   {{1995, 4, 14}, false},  {{1995, 4, 13}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(isBankDay(c.d), c.bankDay) << c.d.day << "." << c.d.month << "." << c.d.year;
}

TEST(BankDays, TheNextBankDaySkipsWeekendsAndHolidays) {
  EXPECT_EQ(nextBankDay({2026, 12, 31}), (Date{2027, 1, 4}));
  EXPECT_EQ(nextBankDay({2027, 3, 25}), (Date{2027, 3, 30}));
  EXPECT_EQ(nextBankDay({2027, 1, 4}), (Date{2027, 1, 5}));
  EXPECT_EQ(bankDayOnOrAfter({2027, 1, 4}), (Date{2027, 1, 4}));
  EXPECT_EQ(bankDayOnOrAfter({2025, 12, 24}), (Date{2025, 12, 24}));
  EXPECT_EQ(bankDayOnOrAfter({2025, 12, 25}), (Date{2025, 12, 29}));
}

TEST(BankDays, DaysAreCountedAcrossMonthsYearsAndLeapDays) {
  EXPECT_EQ(addDays({2024, 2, 28}, 1), (Date{2024, 2, 29}));
  EXPECT_EQ(addDays({2023, 2, 28}, 1), (Date{2023, 3, 1}));
  EXPECT_EQ(addDays({2000, 3, 1}, -1), (Date{2000, 2, 29}));
  EXPECT_EQ(addDays({1900, 3, 1}, -1), (Date{1900, 2, 28}));
  EXPECT_EQ(addDays({1999, 12, 31}, 1), (Date{2000, 1, 1}));
  EXPECT_EQ(addDays({2027, 1, 1}, 365), (Date{2028, 1, 1}));
}

}  // namespace
}  // namespace finovar
