#include "addresses/address_records.h"

#include <algorithm>
#include <array>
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

// Sorts values whose upper 32 bits are the key, keeping the order of equal
// keys: a radix sort, 11 bits a pass, as many passes as the largest key needs.
void sortByKey(std::vector<std::uint64_t>& values) {
  std::uint64_t largest = 0;
  for (std::uint64_t v : values) largest = std::max(largest, v >> 32);
  std::vector<std::uint64_t> spare(values.size());
  for (int shift = 32; shift < 64 && (largest >> (shift - 32)) != 0; shift += 11) {
    std::array<std::size_t, 2049> at{};
    for (std::uint64_t v : values) ++at[((v >> shift) & 2047) + 1];
    for (std::size_t b = 1; b < at.size(); ++b) at[b] += at[b - 1];
    for (std::uint64_t v : values) spare[at[(v >> shift) & 2047]++] = v;
    values.swap(spare);
  }
}

// The items in the order whose i-th value names (in its lower 32 bits) the
// item that goes to place i. The items a few places ahead are asked for
// early, so that the many reads from all over a large vector overlap
// instead of waiting one after the other.
template <typename T>
std::vector<T> inOrder(const std::vector<T>& items, const std::vector<std::uint64_t>& order) {
  constexpr std::size_t kAhead = 16;
  std::vector<T> out;
  out.reserve(items.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i + kAhead < order.size()) __builtin_prefetch(&items[order[i + kAhead] & 0xFFFFFFFFu]);
    out.push_back(items[order[i] & 0xFFFFFFFFu]);
  }
  return out;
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
  // The sort key of each, in file order: the month and day counted from the
  // first year's January, then the minute of its time (a blank time first).
  std::vector<std::uint64_t> order;
  const long first = dateKey(from), last = dateKey(to);
  for (int year = from.year; year <= to.year; ++year) {
    auto file = files.open(appointmentFileName(year), kAppointmentRecordLength, status);
    if (!file) break;
    const long long count = file->count();
    // Room for all at once, so that a large file is not copied as it grows
    // (what is never filled takes no memory).
    found.reserve(found.size() + static_cast<std::size_t>(count));
    order.reserve(found.capacity());
    for (long long n = 1; n <= count; ++n) {
      const std::string_view bytes = file->view(n);
      if (bytes.empty()) break;
      const std::optional<Date> date = parseDisplayDate(bytes.substr(0, 10));
      if (!date) continue;
      const long key = dateKey(*date);
      if (key < first || key > last) continue;
      AppointmentRef& ref = found.emplace_back(AppointmentRef{n, year, key, {}});
      ref.line.fill(' ');
      const auto put = [&](std::size_t at, std::size_t offset, std::size_t width) {
        bytes.copy(ref.line.data() + at, width, offset);
      };
      put(1, 0, 10);    // date
      put(12, 10, 5);   // time
      put(18, 15, 5);   // duration
      put(24, 20, 24);  // with whom, the first 24 of 30
      put(49, 50, 30);  // subject, the first 30 of 40
      const std::string_view t = ref.time();
      const std::uint64_t minute =
          isTimeText(t, 24) && t[0] != ' ' ? 1 + static_cast<std::uint64_t>(number(t.substr(0, 2)) * 60 +
                                                                             number(t.substr(3, 2)))
                                           : 0;
      const auto day = static_cast<std::uint64_t>(((date->year - from.year) * 12 + date->month - 1) * 31 + date->day - 1);
      order.push_back((day * 1441 + minute) << 32 | (found.size() - 1));
    }
    if (status && status->ok()) *status = file->lastStatus();
  }
  sortByKey(order);
  return inOrder(found, order);
}

}  // namespace finovar
