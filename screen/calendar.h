#pragma once
// The pop-up month calendar: a framed window of 12 rows by 24 columns with
// today's day marked, shown over the screen until the caller hides it again.
#include <optional>
#include <vector>

#include "platform/host/host.h"

namespace finovar {

// Day number of the day before the first of month m in year y (four-digit),
// counting every fourth year as a leap year (right for 1901 to 2099). Month
// 13 is January of the next year.
long calendarDayNumber(int month, int year);
// 0 = Monday ... 6 = Sunday, for the first of the month.
int firstWeekday(int month, int year);
int calendarDaysInMonth(int month, int year);

// What the calendar keeps between show and hide.
struct CalendarWindow {
  std::optional<std::vector<Cell>> saved;
};

// mode != 0: saves the 12 x 24 cells at (top, left), draws the calendar of
// (month, year) with `day` marked. mode 0: puts the saved cells back. Either
// way the cursor returns to where it was and is hidden.
void CALENDAR(Host& host, CalendarWindow& window, int month, int day, int year, int top, int left,
              int frameAttr, int textAttr, int mode);

// What the date fields do on F10: the calendar of today's month at (top,
// left), frame in colour 2 and text in 15, until a key is pressed, then the
// screen as it was.
void showCalendarUntilKey(Host& host, int top, int left);

}  // namespace finovar
