#pragma once
// GARVEL.DAT: one 252-byte record per guarantee certificate, and the
// program's working copy of one guarantee.
#include <string>
#include <string_view>

#include "platform/files/record_file.h"
#include "records/record_layout.h"

namespace finovar {

inline constexpr const char* kGuaranteeFile = "GARVEL.DAT";
inline constexpr int kGuaranteeRecordLength = 252;

// GuaranteeEdit: the twelve values in file order, texts as typed (CP437),
// amounts as doubles. It is also the decoded form of a record.
struct GuaranteeRecord {
  std::string issueDate, returnDate, extraText;
  double securityAmount = 0;
  std::string certificateNo, accountNumber, principal, buildingProject, workDone;
  double secondAmount = 0;
  double thirdAmount = 0;
  std::string guaranteeKind;
};
using GuaranteeEdit = GuaranteeRecord;

// Byte 251 belongs to no field and is written as a blank.
const RecordLayout<GuaranteeRecord>& guaranteeLayout();

// DueYear: the last two characters of the return date as stored.
std::string_view dueYear(std::string_view returnDate);

// What certificate numbers are compared by: their digits in order, without
// leading zeros ("B-2027-002" -> "2027002", "0012" -> "12"); the letters,
// blanks and signs between them do not count, so a number with letters is
// found by typing its digits. A number without digits other than zeros gives "".
std::string certificateDigits(std::string_view certificateNo);

// A certificate number typed just as it is stored: the same characters
// once the blanks at both ends are dropped, upper and lower case (the
// umlauts too) not minding. Such a record goes before one that only has the
// same digits ("300" finds "300" before "A-300").
bool sameCertificateNo(std::string_view typed, std::string_view stored);

}  // namespace finovar
