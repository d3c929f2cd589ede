#pragma once
// The suite's system date: today's date (or FINOVAR_DATE), shifted by the
// year that the bank program's year change sets. The shift lives in a small
// file in the data directory, so every program of the suite sees the same
// date, also after the program that set it has ended.
#include <compare>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace finovar {

struct Date {
  int year = 1990, month = 1, day = 1;
  // Earlier days first.
  friend auto operator<=>(const Date&, const Date&) = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);
bool isValidDate(const Date& d);
// "YYYY-MM-DD" as in FINOVAR_DATE; nullopt when malformed or not a real date.
std::optional<Date> parseIsoDate(const std::string& text);
// "DD.MM.YYYY" as the programs show and take dates; nullopt when malformed or
// not a real day.
std::optional<Date> parseDisplayDate(std::string_view text);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date today() const = 0;
  // Sets the system date to the same month and day in another year. False
  // (and nothing changed) when that day does not exist in the year or the
  // new date cannot be kept.
  virtual bool setYear(int year) = 0;
};

// The real clock: base date from FINOVAR_DATE or the system, plus the year
// shift kept in `<dataDir>/.finovar-jahr`.
class SystemClock : public Clock {
 public:
  explicit SystemClock(std::filesystem::path dataDir);
  Date today() const override;
  bool setYear(int year) override;

 private:
  Date base() const;
  std::filesystem::path shiftFile_;
};

// A clock for tests.
class FixedClock : public Clock {
 public:
  explicit FixedClock(Date d) : date_(d) {}
  Date today() const override { return date_; }
  bool setYear(int year) override;
  void set(Date d) { date_ = d; }

 private:
  Date date_;
};

}  // namespace finovar
