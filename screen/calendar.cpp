#include "screen/calendar.h"

#include <array>
#include <cstdio>
#include <string>

#include "platform/terminal/cp437.h"
#include "screen/direct_video.h"

namespace finovar {
namespace {

constexpr int kRows = 12;
constexpr int kCols = 24;

long floorDiv(long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

const std::array<std::string, 12>& monthNames() {
  static const std::array<std::string, 12> names = {
      cp437("Januar"), cp437("Februar"), cp437("März"),      cp437("April"),   cp437("Mai"),      cp437("Juni"),
      cp437("Juli"),   cp437("August"),  cp437("September"), cp437("Oktober"), cp437("November"), cp437("Dezember")};
  return names;
}

}  // namespace

long calendarDayNumber(int month, int year) {
  long m = month, y = year;
  if (m > 2) {
    m += 1;
  } else {
    m += 13;
    y -= 1;
  }
  // INT(y * 365.25) and INT(m * 30.6) in whole numbers, exact where the
  // decimal product is whole.
  return floorDiv(y * 1461, 4) - 693975 + floorDiv(m * 306, 10);
}

int firstWeekday(int month, int year) {
  long n = calendarDayNumber(month, year);
  return static_cast<int>(n - 7 * floorDiv(n, 7));
}

int calendarDaysInMonth(int month, int year) {
  return static_cast<int>(calendarDayNumber(month + 1, year) - calendarDayNumber(month, year));
}

void CALENDAR(Host& host, CalendarWindow& window, int month, int day, int year, int top, int left,
              int frameAttr, int textAttr, int mode) {
  VideoMemory& v = host.video;
  const int row = v.cursorRow(), col = v.cursorCol();
  const int bottom = top + kRows - 1, right = left + kCols - 1;
  if (mode == 0) {
    if (window.saved) restoreRectangle(v, top, left, bottom, right, *window.saved);
    window.saved.reset();
  } else {
    window.saved = saveRectangle(v, top, left, bottom, right);
    const std::string h(22, static_cast<char>(205));
    const std::string blanks(22, ' ');
    const std::string V(1, static_cast<char>(186));
    const std::string top_ = "\xC9" + h + "\xBB", sep = "\xCC" + h + "\xB9", mid = V + blanks + V,
                      bot = "\xC8" + h + "\xBC";
    const std::array<const std::string*, kRows> frame = {&top_, &mid, &sep, &mid, &sep, &mid,
                                                         &mid,  &mid, &mid, &mid, &mid, &bot};
    for (int i = 0; i < kRows; ++i) printAt(v, *frame[i], top + i, left, frameAttr);

    std::string name = month >= 1 && month <= 12 ? monthNames()[month - 1] : std::string();
    name.resize(10, ' ');
    const std::string yearText = (year < 0 ? "" : " ") + std::to_string(year);
    printAt(v, " " + name + yearText + "    ", top + 1, left + 3, textAttr);
    printAt(v, " Mo Di Mi Do Fr Sa So", top + 3, left + 1, textAttr);

    const int marked = (((textAttr & 112) / 16) + (textAttr & 15) * 16) & 127;
    const int lead = firstWeekday(month, year);
    const int days = calendarDaysInMonth(month, year);
    int cellRow = top + 5, cellCol = left + 1, cellsInRow = 0;
    auto nextCell = [&] {
      cellCol += 3;
      if (++cellsInRow == 7) {
        cellsInRow = 0;
        ++cellRow;
        cellCol = left + 1;
      }
    };
    for (int i = 0; i < lead; ++i) {
      printAt(v, "   ", cellRow, cellCol, frameAttr);
      nextCell();
    }
    for (int d = 1; d <= days; ++d) {
      char num[12];
      std::snprintf(num, sizeof num, "%2d", d);
      printAt(v, " ", cellRow, cellCol, textAttr);
      printAt(v, num, cellRow, cellCol + 1, d == day ? marked : textAttr);
      nextCell();
    }
  }
  v.locate(row, col);
  v.showCursor(false);
}

void showCalendarUntilKey(Host& host, int top, int left) {
  const Date today = host.clock.today();
  CalendarWindow window;
  CALENDAR(host, window, today.month, today.day, today.year, top, left, 2, 15, 1);
  readKey(host);
  CALENDAR(host, window, today.month, today.day, today.year, top, left, 2, 15, 0);
}

}  // namespace finovar
