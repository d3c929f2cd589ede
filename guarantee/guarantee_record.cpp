#include "guarantee/guarantee_record.h"

#include <cmath>
#include <string>

namespace finovar {

const RecordLayout<GuaranteeRecord>& guaranteeLayout() {
  static const RecordLayout<GuaranteeRecord> layout = {
      {"IssueDate", 10, &GuaranteeRecord::issueDate},
      {"ReturnDate", 10, &GuaranteeRecord::returnDate},
      {"ExtraText", 20, &GuaranteeRecord::extraText},
      {"SecurityAmount", 11, &GuaranteeRecord::securityAmount},
      {"CertificateNo", 20, &GuaranteeRecord::certificateNo},
      {"AccountNumber", 13, &GuaranteeRecord::accountNumber},
      {"Principal", 37, &GuaranteeRecord::principal},
      {"BuildingProject", 37, &GuaranteeRecord::buildingProject},
      {"WorkDone", 37, &GuaranteeRecord::workDone},
      {"SecondAmount", 11, &GuaranteeRecord::secondAmount},
      {"ThirdAmount", 8, &GuaranteeRecord::thirdAmount},
      {"GuaranteeKind", 37, &GuaranteeRecord::guaranteeKind},
      {"filler", 1, Filler{}},
  };
  return layout;
}

// Halves round up, so that NextRecordNo is always the count + 1.
long long guaranteeCount(long long fileLength) {
  return std::llround(static_cast<double>(fileLength) / kGuaranteeRecordLength);
}

long long nextRecordNo(long long fileLength) {
  return std::llround(static_cast<double>(fileLength) / kGuaranteeRecordLength + 1);
}

std::string_view dueYear(std::string_view returnDate) {
  return returnDate.size() < 2 ? returnDate : returnDate.substr(returnDate.size() - 2);
}

std::string certificateDigits(std::string_view certificateNo) {
  std::string digits;
  for (const char ch : certificateNo)
    if (ch >= '0' && ch <= '9' && !(digits.empty() && ch == '0')) digits += ch;
  return digits;
}

}  // namespace finovar
