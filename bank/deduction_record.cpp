#include "bank/deduction_record.h"

namespace finovar {

namespace {
constexpr int kPositionLength = 46;
}

const RecordLayout<DeductionRecord>& deductionLayout() {
  using D = DeductionRecord;
  static const RecordLayout<D> layout{
      {"InvoiceNo", 13, &D::invoiceNo},
      {"TransferDate", 10, &D::transferDate},
      {"PayeeName", 13, &D::payeeName},
      {"Positions", kDeductionPositions * kPositionLength, Filler{}},
      {"NetTotal", 10, &D::netTotal},
      {"Reason", 45, &D::reason},
      {"unused", 49, Filler{}},
  };
  return layout;
}

const RecordLayout<DeductionPosition>& deductionPositionLayout() {
  using P = DeductionPosition;
  static const RecordLayout<P> layout{
      {"PositionNo", 4, &P::positionNo}, {"Page", 4, &P::page},          {"ArticleNo", 12, &P::articleNo},
      {"Quantity", 6, &P::quantity},     {"UnitPrice", 10, &P::unitPrice}, {"NetAmount", 10, &P::netAmount},
  };
  return layout;
}

std::string deductionFileName(std::string_view dataYear) { return "KUERZ." + std::string(dataYear); }

std::string encodeDeduction(const DeductionRecord& r, std::string_view previous) {
  std::string bytes = deductionLayout().encode(r);
  const auto& positions = deductionPositionLayout();
  for (int k = 0; k < kDeductionPositions; ++k)
    bytes.replace(kDeductionPositionsOffset + k * kPositionLength, kPositionLength, positions.encode(r.positions[k]));
  const std::size_t tail = static_cast<std::size_t>(deductionLayout().offsetOf("unused"));
  if (previous.size() > tail) bytes.replace(tail, previous.size() - tail, previous.substr(tail, bytes.size() - tail));
  return bytes;
}

DeductionRecord decodeDeduction(std::string_view bytes) {
  DeductionRecord r = deductionLayout().decode(bytes);
  const auto& positions = deductionPositionLayout();
  for (int k = 0; k < kDeductionPositions; ++k) {
    const std::size_t at = static_cast<std::size_t>(kDeductionPositionsOffset + k * kPositionLength);
    r.positions[k] = positions.decode(at < bytes.size() ? bytes.substr(at, kPositionLength) : std::string_view{});
  }
  return r;
}

float deductionTotal(const DeductionRecord& r) {
  float total = 0;
  for (const DeductionPosition& pos : r.positions) total += pos.netAmount;
  return total;
}

float deductionTax(float total) {
  const float hundredfold = total * 14.0f;
  return hundredfold / 100.0f;
}

}  // namespace finovar
