#include "platform/host/clock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <system_error>

#include "platform/host/settings.h"
#include "platform/files/write_all.h"

namespace finovar {

namespace {

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

bool allDigits(std::string_view s) {
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return !s.empty();
}

int toInt(std::string_view s) {
  int value = 0;
  std::from_chars(s.data(), s.data() + s.size(), value);
  return value;
}

Date systemToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// The shift file holds the number of years the suite's date stands apart
// from the base date, as a signed decimal number. A missing or garbled file
// is no shift.
int readShift(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char buf[32];
  ssize_t n;
  do n = ::read(fd, buf, sizeof buf - 1);
  while (n < 0 && errno == EINTR);
  ::close(fd);
  if (n <= 0) return 0;
  std::string_view text(buf, static_cast<std::size_t>(n));
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  int shift = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), shift);
  if (ec != std::errc{} || end != text.data() + text.size()) return 0;
  if (shift < -kMaxYear || shift > kMaxYear) return 0;
  return shift;
}

// Replaces `file` as a whole: a reader sees either the old or the new
// content, also after a crash.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content) {
  std::string temp = file.string() + ".XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  std::filesystem::path dir = file.parent_path();
  int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

// The base date moved into another year; 29 February of a year without it
// becomes 28 February.
Date inYear(Date d, int year) {
  d.year = year;
  if (d.day > daysInMonth(d.year, d.month)) d.day = daysInMonth(d.year, d.month);
  return d;
}

Date shifted(const Date& base, const std::filesystem::path& shiftFile) {
  int year = base.year + readShift(shiftFile);
  if (year < kMinYear || year > kMaxYear) return base;
  return inYear(base, year);
}

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValidDate(const Date& d) {
  return d.year >= kMinYear && d.year <= kMaxYear && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= daysInMonth(d.year, d.month);
}

std::optional<Date> parseIsoDate(const std::string& text) {
  std::string_view s = text;
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  std::string_view y = s.substr(0, 4), m = s.substr(5, 2), d = s.substr(8, 2);
  if (!allDigits(y) || !allDigits(m) || !allDigits(d)) return std::nullopt;
  Date date{toInt(y), toInt(m), toInt(d)};
  if (!isValidDate(date)) return std::nullopt;
  return date;
}

std::optional<Date> parseDisplayDate(std::string_view s) {
  if (s.size() != 10 || s[2] != '.' || s[5] != '.') return std::nullopt;
  std::string_view d = s.substr(0, 2), m = s.substr(3, 2), y = s.substr(6, 4);
  if (!allDigits(y) || !allDigits(m) || !allDigits(d)) return std::nullopt;
  Date date{toInt(y), toInt(m), toInt(d)};
  if (!isValidDate(date)) return std::nullopt;
  return date;
}

SystemClock::SystemClock(std::filesystem::path dataDir) : shiftFile_(std::move(dataDir) / ".finovar-jahr") {}

Date SystemClock::base() const {
  if (std::optional<Date> d = dateSetting()) return *d;
  return systemToday();
}

Date SystemClock::today() const { return shifted(base(), shiftFile_); }

bool SystemClock::setYear(int year) {
  Date b = base();
  Date now = shifted(b, shiftFile_);
  Date wanted{year, now.month, now.day};
  if (!isValidDate(wanted)) return false;
  int shift = year - b.year;
  return writeFileAtomically(shiftFile_, std::to_string(shift) + "\n");
}

bool FixedClock::setYear(int year) {
  Date wanted{year, date_.month, date_.day};
  if (!isValidDate(wanted)) return false;
  date_ = wanted;
  return true;
}

}  // namespace finovar
