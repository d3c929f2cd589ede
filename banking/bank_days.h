#pragma once
// The days the banks of the euro area settle payments (the TARGET2
// calendar): every day but Saturdays, Sundays, 1 January, Good Friday,
// Easter Monday, 1 May, 25 and 26 December. Easter is computed, so the
// calendar holds for any year.
#include "platform/host/clock.h"

namespace finovar {

// Easter Sunday of a year of the Gregorian calendar.
Date easterSunday(int year);

// The day `days` days after `d` (before it when negative).
Date addDays(const Date& d, int days);

bool isBankDay(const Date& d);
// The first bank day after `d`.
Date nextBankDay(const Date& d);
// `d` when it is a bank day, otherwise the first one after it.
Date bankDayOnOrAfter(const Date& d);

}  // namespace finovar
