#include "guarantee/guarantee_record.h"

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

std::string_view dueYear(std::string_view returnDate) {
  return returnDate.size() < 2 ? returnDate : returnDate.substr(returnDate.size() - 2);
}

std::string certificateDigits(std::string_view certificateNo) {
  std::string digits;
  for (const char ch : certificateNo)
    if (ch >= '0' && ch <= '9' && !(digits.empty() && ch == '0')) digits += ch;
  return digits;
}

namespace {

std::string_view trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The capital of a CP437 letter: a to z, and ä ö ü é å æ ç ñ.
unsigned char capital(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  switch (c) {
    case 0x84: return 0x8E;  // ä
    case 0x94: return 0x99;  // ö
    case 0x81: return 0x9A;  // ü
    case 0x82: return 0x90;  // é
    case 0x86: return 0x8F;  // å
    case 0x91: return 0x92;  // æ
    case 0x87: return 0x80;  // ç
    case 0xA4: return 0xA5;  // ñ
    default: return c;
  }
}

}  // namespace

bool sameCertificateNo(std::string_view typed, std::string_view stored) {
  const std::string_view a = trimmed(typed), b = trimmed(stored);
  if (a.empty() || a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (capital(static_cast<unsigned char>(a[i])) != capital(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace finovar
