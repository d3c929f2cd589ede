// Deduction entry: invoice number, transfer date and payee, up to ten
// invoice positions (F10 in a position number jumps to the reason), the net
// total, the reason; leaving the reason stores the deduction.
#include <string>
#include <vector>

#include "bank/amount_place.h"
#include "bank/bank_masks.h"
#include "program/date_fields.h"
#include "bank/deductions.h"
#include "program/entry_sequence.h"
#include "bank/functions.h"
#include "program/record_io.h"
#include "platform/host/amount_cents.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"

namespace finovar {
namespace {

constexpr std::uint8_t kValue = makeAttr(15, 0);
constexpr std::size_t kDate = 1, kFirstPosition = 3, kFieldsPerPosition = 5;
constexpr std::size_t kReason = kFirstPosition + kDeductionPositions * kFieldsPerPosition;
enum PositionField { PositionNo, Page, ArticleNo, Quantity, UnitPrice };

struct Steps {
  std::vector<std::string> descriptors;
  std::vector<EntryStep> steps;
};

// The 54 fields in their order; "back" from each goes to the one before it.
const Steps& deductionSteps() {
  static const Steps s = [] {
    Steps s;
    s.descriptors = {"112006130007", "11630610100709", "112007130007"};
    for (int k = 1; k <= kDeductionPositions; ++k) {
      const std::string rr = std::to_string(10 + k);
      s.descriptors.push_back(k == 1 ? "140911040007" : "1409" + rr + "04000709");
      s.descriptors.push_back("1417" + rr + "040007");
      s.descriptors.push_back("1126" + rr + "120007");
      s.descriptors.push_back("1241" + rr + "060027");
      s.descriptors.push_back("1249" + rr + "100027");
    }
    s.descriptors.push_back("112822450007");
    for (std::size_t i = 0; i < s.descriptors.size(); ++i) s.steps.push_back({s.descriptors[i].c_str()});
    s.steps[kDate].message = "▐                                                 ▐ F10 = Kalender▐";
    for (int k = 1; k < kDeductionPositions; ++k)
      s.steps[kFirstPosition + k * kFieldsPerPosition].message = "▐ F10 = Sprung zur Begründung der Kürzung.";
    for (int k = 0; k < kDeductionPositions; ++k) {
      s.steps[kFirstPosition + k * kFieldsPerPosition + Quantity].maxValue = 500;
      s.steps[kFirstPosition + k * kFieldsPerPosition + UnitPrice].maxValue = 9999;
    }
    s.steps[kReason].message = " Beim Verlassen der letzten Eingabezeile gespeichert.▐ Esc= Beenden▐";
    return s;
  }();
  return s;
}

// The text fields of the entry values in step order (nullptr for the
// numbers, which are kept as singles).
std::string* textOf(DeductionRecord& d, std::size_t i) {
  if (i == 0) return &d.invoiceNo;
  if (i == kDate) return &d.transferDate;
  if (i == 2) return &d.payeeName;
  if (i == kReason) return &d.reason;
  DeductionPosition& pos = d.positions[(i - kFirstPosition) / kFieldsPerPosition];
  switch ((i - kFirstPosition) % kFieldsPerPosition) {
    case PositionNo: return &pos.positionNo;
    case Page: return &pos.page;
    case ArticleNo: return &pos.articleNo;
    default: return nullptr;
  }
}

float* numberOf(DeductionRecord& d, std::size_t i) {
  if (i < kFirstPosition || i >= kReason) return nullptr;
  DeductionPosition& pos = d.positions[(i - kFirstPosition) / kFieldsPerPosition];
  const std::size_t field = (i - kFirstPosition) % kFieldsPerPosition;
  return field == Quantity ? &pos.quantity : field == UnitPrice ? &pos.unitPrice : nullptr;
}

}  // namespace

// The net amounts and their total end two columns before the frame: a
// wider value takes those two columns.
constexpr int kBeforeFrame = 2;

void showEnteredNetAmount(BankProgram& p, int position, float amount) {
  showAmount(p.host.video, 10 + position, amount, 7, p.currency, 60, 60, kValue, kBeforeFrame);
}

void showEnteredNetTotal(BankProgram& p, const DeductionRecord& d) {
  showAmount(p.host.video, 7, deductionNet(d).totalOrNaN(), 7, p.currency, 60, 60, makeAttr(0, 7), kBeforeFrame);
}

Next enterDeduction(BankProgram& p, RecordFile& file, long long n, std::string_view previous) {
  DeductionRecord& d = p.deductionValues;
  const Steps& s = deductionSteps();
  std::vector<std::string> values;
  for (std::size_t i = 0; i < s.steps.size(); ++i) {
    const std::string* text = textOf(d, i);
    const float* number = numberOf(d, i);
    values.push_back(text ? *text : number ? amountFieldText(*number) : std::string());
  }
  SequenceHooks hooks;
  hooks.askAgain = [&](std::size_t i, ExitCode code) {
    return i == kDate && askDateAgain(p, DateField{true}, code);
  };
  hooks.jump = [&](std::size_t i, ExitCode code) -> std::optional<std::size_t> {
    if (code == ExitCode::F10 && i > kFirstPosition && i < kReason && (i - kFirstPosition) % kFieldsPerPosition == 0)
      return kReason;
    return std::nullopt;
  };
  hooks.offer = [&](std::size_t i, const std::string& value) {
    if (i == kReason) {  // the net total stands on the screen before the reason is asked
      d.netTotal = deductionTotal(d);
      showEnteredNetTotal(p, d);
    }
    return value;
  };
  hooks.answered = [&](std::size_t i) {
    if (std::string* text = textOf(d, i)) *text = values[i];
    if (float* number = numberOf(d, i)) *number = p.eb.valueSingle;
    if (i >= kFirstPosition && i < kReason && (i - kFirstPosition) % kFieldsPerPosition == UnitPrice) {
      const int k = static_cast<int>((i - kFirstPosition) / kFieldsPerPosition);
      DeductionPosition& pos = d.positions[k];
      pos.netAmount = pos.quantity * pos.unitPrice;
      showEnteredNetAmount(p, k + 1, pos.netAmount);
    }
  };
  std::size_t first = 0;
  for (;;) {
    if (askSequence(p, s.steps, values, hooks, first) == SequenceEnd::Abandoned) return Next::ReturnToMenu;
    d.netTotal = deductionTotal(d);
    const std::string bytes = encodeDeduction(d, previous);
    // A new deduction takes its number now, after what the file then holds.
    if (n == 0 ? appendRecord(p, file, bytes) != 0 : storeRecord(p, file, n, bytes)) return Next::ReturnToMenu;
    first = kReason;  // nothing was stored: the reason is asked again, ESC leaves
  }
}

Next newDeduction(BankProgram& p) {
  showFunctionScreen(p, BankMask::Deduction);
  p.host.files.closeAll();
  auto file = openDataFile(p, deductionFileName(p.dataYear), kDeductionRecordLength);
  if (!file) return Next::ReturnToMenu;
  p.setMessageRow(25);
  for (DeductionPosition& pos : p.deductionValues.positions) pos.netAmount = 0;
  p.deductionValues.netTotal = 0;
  return enterDeduction(p, *file, 0, {});
}

}  // namespace finovar
