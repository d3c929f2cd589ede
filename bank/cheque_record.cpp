#include "bank/cheque_record.h"

namespace finovar {

const RecordLayout<ChequeRecord>& chequeLayout() {
  using C = ChequeRecord;
  static const RecordLayout<C> layout{
      {"EuroChequeMark", 4, &C::euroChequeMark},
      {"CashChequeMark", 4, &C::cashChequeMark},
      {"VrChequeMark", 4, &C::vrChequeMark},
      {"ChequeNo", 13, &C::chequeNo},
      {"IssueDate", 10, &C::issueDate},
      {"AccountNo", 12, &C::accountNo},
      {"Bank", 20, &C::bank},
      {"PayeeName", 20, &C::payeeName},
      {"Place", 20, &C::place},
      {"Amount", 9, &C::amount},
      {"ReasonLine1", 43, &C::reasonLine1},
      {"ReasonLine2", 43, &C::reasonLine2},
      {"ReasonLine3", 43, &C::reasonLine3},
      {"ReasonLine4", 43, &C::reasonLine4},
      {"unused", 12, Filler{}},
  };
  return layout;
}

std::string chequeFileName(std::string_view dataYear) { return "SCHECK." + std::string(dataYear); }

std::string encodeCheque(const ChequeRecord& r, std::string_view previous) {
  std::string bytes = chequeLayout().encode(r);
  const std::size_t tail = static_cast<std::size_t>(chequeLayout().offsetOf("unused"));
  if (previous.size() > tail) bytes.replace(tail, previous.size() - tail, previous.substr(tail, bytes.size() - tail));
  return bytes;
}

}  // namespace finovar
