#include "screen/calendar.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/terminal/cp437.h"

namespace finovar {
namespace {

TEST(CalendarArithmetic, MonthLengthsAndWeekdays) {
  struct Case {
    int month, year, days, weekday;
  };
  const Case cases[] = {
      {2, 1992, 29, 5},   // leap February, starts on a Saturday
      {2, 1990, 28, 3},   // Thursday
      {1, 1990, 31, 0},   // Monday
      {12, 1990, 31, 5},  // December needs no special case
      {9, 1991, 30, 6},   // starts on a Sunday
      {2, 2000, 29, 1},
      {3, 2026, 31, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(calendarDaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
    EXPECT_EQ(firstWeekday(c.month, c.year), c.weekday) << c.month << "/" << c.year;
  }
}

TEST(CalendarArithmetic, MonthTermsAreWholeWhereTheDecimalProductIs) {
  // INT(m' * 30.6) for m' = 4 .. 13 (March to December); a floating-point
  // product would give 152 in place of 153 for m' = 5.
  const long terms[] = {122, 153, 183, 214, 244, 275, 306, 336, 367, 397};
  for (int month = 3; month <= 12; ++month)
    EXPECT_EQ(calendarDayNumber(month, 2001) - calendarDayNumber(3, 2001), terms[month - 3] - 122) << month;
}

class CalendarScreen : public ::testing::Test {
 protected:
  TestHost t{std::filesystem::temp_directory_path()};
  Host& host = t.host();
  CalendarWindow window;
};

TEST_F(CalendarScreen, DrawsFrameTitleHeaderAndMarkedDay) {
  host.video.locate(9, 40);
  CALENDAR(host, window, 2, 15, 1992, 7, 35, 2, 15, 1);
  const VideoMemory& v = host.video;
  EXPECT_EQ(utf8FromCp437(v.text(7, 35, 24)), "╔══════════════════════╗");
  EXPECT_EQ(utf8FromCp437(v.text(8, 35, 24)), "║   Februar    1992    ║");
  EXPECT_EQ(utf8FromCp437(v.text(9, 35, 24)), "╠══════════════════════╣");
  EXPECT_EQ(utf8FromCp437(v.text(10, 35, 24)), "║ Mo Di Mi Do Fr Sa So ║");
  EXPECT_EQ(utf8FromCp437(v.text(11, 35, 24)), "╠══════════════════════╣");
  EXPECT_EQ(utf8FromCp437(v.text(12, 35, 24)), "║                 1  2 ║");
  EXPECT_EQ(utf8FromCp437(v.text(14, 35, 24)), "║ 10 11 12 13 14 15 16 ║");
  EXPECT_EQ(utf8FromCp437(v.text(16, 35, 24)), "║ 24 25 26 27 28 29    ║");
  EXPECT_EQ(utf8FromCp437(v.text(18, 35, 24)), "╚══════════════════════╝");
  EXPECT_EQ(v.cell(7, 35).attr, 2);
  EXPECT_EQ(v.cell(8, 39).attr, 15);
  EXPECT_EQ(v.cell(12, 36).attr, 2);     // leading empty cells in the frame colour
  EXPECT_EQ(v.cell(14, 52).attr, 112);   // "15" marked: black on white
  EXPECT_EQ(v.cell(14, 53).attr, 112);
  EXPECT_EQ(v.cell(14, 51).attr, 15);    // the blank before it is not
  EXPECT_EQ(v.cursorRow(), 9);
  EXPECT_EQ(v.cursorCol(), 40);
  EXPECT_FALSE(v.cursorVisible());
}

TEST_F(CalendarScreen, ASundayStartNeedsSixRows) {
  CALENDAR(host, window, 9, 30, 1991, 7, 10, 2, 15, 1);
  EXPECT_EQ(utf8FromCp437(host.video.text(12, 10, 24)), "║                    1 ║");
  EXPECT_EQ(utf8FromCp437(host.video.text(17, 10, 24)), "║ 30                   ║");
}

TEST_F(CalendarScreen, HideRestoresEveryCellAndTheCursor) {
  for (int r = 1; r <= 25; ++r) host.video.writeAt(r, 1, std::string(80, static_cast<char>('a' + r % 26)), r);
  host.video.locate(3, 4);
  host.video.showCursor(true);
  const auto before = host.video.saveAll();
  CALENDAR(host, window, 12, 24, 1990, 7, 35, 2, 15, 1);
  EXPECT_NE(host.video.saveAll(), before);
  CALENDAR(host, window, 12, 24, 1990, 7, 35, 2, 15, 0);
  EXPECT_EQ(host.video.saveAll(), before);
  EXPECT_EQ(host.video.cursorRow(), 3);
  EXPECT_EQ(host.video.cursorCol(), 4);
  EXPECT_FALSE(host.video.cursorVisible());
  // A second hide has nothing to put back and changes nothing.
  CALENDAR(host, window, 12, 24, 1990, 7, 35, 2, 15, 0);
  EXPECT_EQ(host.video.saveAll(), before);
}

}  // namespace
}  // namespace finovar
