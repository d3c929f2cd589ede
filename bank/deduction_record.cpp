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

ShownSum deductionNet(const DeductionRecord& r) {
  ShownSum net;
  for (const DeductionPosition& pos : r.positions) net.add(pos.netAmount);
  return net;
}

float deductionTotal(const DeductionRecord& r) {
  float total = 0;
  for (const DeductionPosition& pos : r.positions) total += pos.netAmount;
  return total;
}

long long deductionTaxCents(long long netCents, int rateHundredths) {
  // Both are bounded (cents below 10^14, the rate at most 10000), so the
  // product stays far inside 64 bits.
  const long long hundredfold = netCents * rateHundredths;
  long long tax = hundredfold / 10000;
  const long long rest = hundredfold % 10000;
  if (2 * (rest < 0 ? -rest : rest) >= 10000) tax += hundredfold < 0 ? -1 : 1;
  return tax;
}

DeductionTotals deductionTotals(const ShownSum& net, int rateHundredths) {
  if (net.leftOut) {
    const double none = net.totalOrNaN();
    return {none, none, none};
  }
  const long long tax = deductionTaxCents(net.cents, rateHundredths);
  return {net.total(), static_cast<double>(tax) / 100, static_cast<double>(net.cents + tax) / 100};
}

std::string vatRateText(int rateHundredths) {
  std::string text = std::to_string(rateHundredths / 100);
  const int fraction = rateHundredths % 100;
  if (fraction != 0) {
    text += ',';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10) text += static_cast<char>('0' + fraction % 10);
  }
  return text;
}

std::string dottedLabel(const std::string& text, std::size_t width) {
  std::string label = text;
  if (label.size() + 1 < width) label.append(width - 1 - label.size(), '.');
  return label + ":";
}

}  // namespace finovar
