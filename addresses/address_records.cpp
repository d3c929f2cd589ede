#include "addresses/address_records.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "records/record_scan.h"

namespace finovar {

const RecordLayout<Address>& addressLayout() {
  static const RecordLayout<Address> layout = {
      {"Salutation", 15, &Address::salutation},
      {"Name", 30, &Address::name},
      {"FirstName", 25, &Address::firstName},
      {"Company", 40, &Address::company},
      {"Street", 30, &Address::street},
      {"PostCode", 5, &Address::postCode},
      {"City", 30, &Address::city},
      {"Phone", 20, &Address::phone},
      {"Birthday", 10, &Address::birthday},
      {"Fax", 20, &Address::fax},
      {"SearchKey", 15, &Address::searchKey},
      {"Remark1", 50, &Address::remark1},
      {"Remark2", 50, &Address::remark2},
      {"Remark3", 50, &Address::remark3},
      {"filler", 75, Filler{}},
  };
  return layout;
}

const RecordLayout<Appointment>& appointmentLayout() {
  static const RecordLayout<Appointment> layout = {
      {"Date", 10, &Appointment::date},        {"Time", 5, &Appointment::time},
      {"Duration", 5, &Appointment::duration}, {"With", 30, &Appointment::with},
      {"Subject", 40, &Appointment::subject},  {"Place", 30, &Appointment::place},
      {"Remark", 50, &Appointment::remark},    {"filler", 20, Filler{}},
  };
  return layout;
}

std::string appointmentFileName(int year) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", ((year % 100) + 100) % 100);
  return std::string("TERMIN.") + digits;
}

namespace {

std::string_view trimmedRight(std::string_view s) {
  const std::size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int number(std::string_view s) {
  int n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

long long findAddress(RecordFile& file, std::string_view prefix, long long from) {
  static const int nameAt = addressLayout().offsetOf("Name");
  static const int keyAt = addressLayout().offsetOf("SearchKey");
  const std::string_view wanted = trimmedRight(prefix);
  if (wanted.empty()) return 0;
  const long long count = file.count();
  for (long long n = std::max(from, 1LL); n <= count; ++n) {
    const std::string_view bytes = file.view(n);
    if (bytes.empty()) break;
    if ((wanted.size() <= 30 && bytes.substr(nameAt, wanted.size()) == wanted) ||
        (wanted.size() <= 15 && bytes.substr(keyAt, wanted.size()) == wanted))
      return n;
  }
  return 0;
}

Address readAddress(RecordFile& file, long long n) {
  std::string bytes;
  if (!file.read(n, bytes)) bytes.clear();
  return addressLayout().decode(bytes);
}

bool isTimeText(std::string_view text, int hourLimit) {
  if (trimmedRight(text).empty()) return true;
  if (text.size() != 5 || text[2] != ':') return false;
  const std::string_view h = text.substr(0, 2), m = text.substr(3, 2);
  return digits(h) && digits(m) && number(h) < hourLimit && number(m) < 60;
}

long dateKey(const Date& d) { return d.year * 10000L + d.month * 100L + d.day; }

std::vector<AppointmentRef> appointmentsIn(RecordStore& files, const Date& from, const Date& to, IoStatus* status) {
  std::vector<AppointmentRef> found;
  const long first = dateKey(from), last = dateKey(to);
  for (int year = from.year; year <= to.year; ++year) {
    auto file = files.open(appointmentFileName(year), kAppointmentRecordLength, status);
    if (!file) break;
    const long long count = file->count();
    for (long long n = 1; n <= count; ++n) {
      const std::string_view bytes = file->view(n);
      if (bytes.empty()) break;
      const std::optional<Date> date = parseDisplayDate(bytes.substr(0, 10));
      if (!date) continue;
      const long key = dateKey(*date);
      if (key < first || key > last) continue;
      AppointmentRef ref{n, year, key, {}};
      ref.line.fill(' ');
      const auto put = [&](std::size_t at, std::size_t offset, std::size_t width) {
        bytes.copy(ref.line.data() + at, width, offset);
      };
      put(1, 0, 10);    // date
      put(12, 10, 5);   // time
      put(18, 15, 5);   // duration
      put(24, 20, 24);  // with whom, the first 24 of 30
      put(49, 50, 30);  // subject, the first 30 of 40
      found.push_back(ref);
    }
    if (status && status->ok()) *status = file->lastStatus();
  }
  // Sorted by date, time (a blank time first) and file order, through a
  // small key for each appointment rather than the appointments themselves.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> order(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    const std::string_view t = found[i].time();
    const std::uint64_t minute =
        isTimeText(t, 24) && t[0] != ' '
            ? 1 + static_cast<std::uint64_t>(number(t.substr(0, 2)) * 60 + number(t.substr(3, 2)))
            : 0;
    order[i] = {static_cast<std::uint64_t>(found[i].key) * 2000 + minute, static_cast<std::uint32_t>(i)};
  }
  std::sort(order.begin(), order.end());
  std::vector<AppointmentRef> sorted;
  sorted.reserve(found.size());
  for (const auto& o : order) sorted.push_back(found[o.second]);
  return sorted;
}

}  // namespace finovar
