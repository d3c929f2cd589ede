#pragma once
// The address manager's record files: the addresses ("dormix.dat", 465
// bytes a record) and the appointments, one file a year ("TERMIN." and the
// two-digit year of the appointment's date, 190 bytes a record). All fields
// are text (CP437, blank-padded) as the user typed them; the rest of each
// record is kept blank for fields to come.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/clock.h"
#include "platform/files/record_file.h"
#include "records/record_layout.h"

namespace finovar {

struct Address {
  std::string salutation, name, firstName, company, street, postCode, city, phone, birthday, fax, searchKey, remark1,
      remark2, remark3;
};

struct Appointment {
  std::string date, time, duration, with, subject, place, remark;
};

inline constexpr const char* kAddressFile = "dormix.dat";
inline constexpr int kAddressRecordLength = 465;
inline constexpr int kAppointmentRecordLength = 190;

const RecordLayout<Address>& addressLayout();
const RecordLayout<Appointment>& appointmentLayout();

// "TERMIN." + the two-digit year: the file of the appointments of that year
// (four-digit year in, e.g. 1990 -> "TERMIN.90").
std::string appointmentFileName(int year);

// The first address from record `from` on whose Name or SearchKey begins with
// `prefix` (trailing blanks of the typed text do not count; case matters);
// 0 when none does. The records are compared in place, not decoded.
long long findAddress(RecordFile& file, std::string_view prefix, long long from = 1);

Address readAddress(RecordFile& file, long long n);

// "HH:MM" with hours below `hourLimit` and minutes below 60; empty is allowed.
bool isTimeText(std::string_view text, int hourLimit);
// YYYYMMDD as a number, for comparing dates.
long dateKey(const Date& d);

// An appointment found for a day or a period: where it is, its sort key,
// and its line in the list of a period (read once, when it was found, so
// that a long list does not read the file again in the order of the dates).
inline constexpr std::size_t kAppointmentLineLength = 79;
struct AppointmentRef {
  long long number;                               // record number in its year's file
  int year;                                       // four-digit year of the file
  long key;                                       // YYYYMMDD
  std::array<char, kAppointmentLineLength> line;  // date, time, duration, with whom, subject
  std::string_view time() const { return {line.data() + 12, 5}; }
  std::string_view listLine() const { return {line.data(), line.size()}; }
};

// The appointments of the files of `from`'s year to `to`'s year whose date
// lies in [from, to], in the order of date, time and record number. A record
// whose date cannot be read is left out. `status` is the first read error.
std::vector<AppointmentRef> appointmentsIn(RecordStore& files, const Date& from, const Date& to,
                                           IoStatus* status = nullptr);

}  // namespace finovar
