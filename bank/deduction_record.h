#pragma once
// The yearly deduction file ("KUERZ." + year, 600 bytes a record) and its
// record: the invoice, the payee, the transfer date, ten invoice positions
// that were cut, their net total and the reason. Record n is deduction n.
#include <array>
#include <string>
#include <string_view>

#include "records/record_layout.h"

namespace finovar {

struct DeductionPosition {
  std::string positionNo, page, articleNo;  // as typed
  float quantity = 0, unitPrice = 0;
  float netAmount = 0;  // quantity x unit price
};

inline constexpr int kDeductionPositions = 10;

struct DeductionRecord {
  std::string invoiceNo, transferDate, payeeName;
  std::array<DeductionPosition, kDeductionPositions> positions;
  float netTotal = 0;  // the sum of the ten net amounts
  std::string reason;
};

inline constexpr int kDeductionRecordLength = 600;

// The head and tail of the record around the positions (bytes 37 to 496
// stand there as one filler) and the layout of one 46-byte position.
const RecordLayout<DeductionRecord>& deductionLayout();
const RecordLayout<DeductionPosition>& deductionPositionLayout();
inline constexpr int kDeductionPositionsOffset = 36;  // from 0

// "KUERZ.90" for the two-digit year.
std::string deductionFileName(std::string_view dataYear);

// The record's bytes. The bytes the program never writes (the last 49) are
// taken from `previous` when it is given (a change keeps them), else blanks.
std::string encodeDeduction(const DeductionRecord& r, std::string_view previous = {});
// Bytes shorter than a record read as blanks (numbers as 0).
DeductionRecord decodeDeduction(std::string_view bytes);

// The sum of the ten net amounts in position order, in single precision.
float deductionTotal(const DeductionRecord& r);
// Value-added tax (total x 14 / 100, the multiplication first) and gross.
float deductionTax(float total);
inline float deductionGross(float total) { return total + deductionTax(total); }

}  // namespace finovar
