#include "banking/bank_days.h"

namespace finovar {

namespace {

// Days since 1 March of year 0 and back (the civil-calendar arithmetic of
// proleptic Gregorian dates).
long long dayNumber(const Date& d) {
  const long long y = d.month <= 2 ? d.year - 1 : d.year;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long mp = (d.month + 9) % 12;
  const long long doy = (153 * mp + 2) / 5 + d.day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

Date dateOfNumber(long long n) {
  const long long era = (n >= 0 ? n : n - 146096) / 146097;
  const long long doe = n - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

}  // namespace

Date easterSunday(int year) {
  // The Gregorian computus (anonymous algorithm).
  const int a = year % 19, b = year / 100, c = year % 100;
  const int d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int month = (h + l - 7 * m + 114) / 31;
  const int day = (h + l - 7 * m + 114) % 31 + 1;
  return {year, month, day};
}

Date addDays(const Date& d, int days) { return dateOfNumber(dayNumber(d) + days); }

bool isBankDay(const Date& d) {
  // Day 0 of dayNumber (1 March of year 0) was a Wednesday.
  const long long weekday = ((dayNumber(d) + 2) % 7 + 7) % 7;  // 0 Monday … 6 Sunday
  if (weekday >= 5) return false;
  if ((d.month == 1 && d.day == 1) || (d.month == 5 && d.day == 1) ||
      (d.month == 12 && (d.day == 25 || d.day == 26)))
    return false;
  const Date easter = easterSunday(d.year);
  return !(d == addDays(easter, -2)) && !(d == addDays(easter, 1));
}

Date nextBankDay(const Date& d) { return bankDayOnOrAfter(addDays(d, 1)); }

Date bankDayOnOrAfter(const Date& d) {
  Date day = d;
  while (!isBankDay(day)) day = addDays(day, 1);
  return day;
}

}  // namespace finovar
