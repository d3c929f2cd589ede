#pragma once
// The yearly deduction file ("KUERZ." + year, 600 bytes a record) and its
// record: the invoice, the payee, the transfer date, ten invoice positions
// that were cut, their net total and the reason. Record n is deduction n.
#include <array>
#include <string>
#include <string_view>

#include "printing/amount_text.h"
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

// The net total as the positions show it: their ten net amounts added in
// whole cents, so that it is the sum of the amounts the screen, the list
// and the printout show above it.
ShownSum deductionNet(const DeductionRecord& r);
// The stored NetTotal: the ten net amounts added in single precision in
// position order, as the files have always held it (3 x 1.10 is 3.3000002).
// What the screens, the list and the printout show is deductionNet.
float deductionTotal(const DeductionRecord& r);

// The value-added tax of a net total in cents at a rate in hundredths of a
// percent (14 % is 1400), rounded half away from zero to the cent.
long long deductionTaxCents(long long netCents, int rateHundredths);
// Net, tax and gross of a net total as a list or printout shows them, in
// numbers for the amount formats; the gross is net plus tax to the cent.
// All three no number ("*") when an amount of the net was left out.
struct DeductionTotals {
  double net, tax, gross;
};
DeductionTotals deductionTotals(const ShownSum& net, int rateHundredths);
// The rate as the labels name it: "14", "7,5", "16,25".
std::string vatRateText(int rateHundredths);
// A label of `width` characters: the text, dots up to the last place, ":"
// there ("14 % Mwst. ......:").
std::string dottedLabel(const std::string& text, std::size_t width);

}  // namespace finovar
