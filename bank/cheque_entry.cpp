// Cheque entry: the kind of cheque marked with "X" (Eurocheque, cash
// cheque, VR cheque, asked until one is marked), then number, date, account,
// bank, payee, place, amount and four lines of reason; the last line stores.
#include <array>
#include <string>
#include <vector>

#include "bank/bank_masks.h"
#include "bank/cheques.h"
#include "program/date_fields.h"
#include "program/entry_sequence.h"
#include "bank/functions.h"
#include "program/record_io.h"
#include "platform/host/amount_cents.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"

namespace finovar {
namespace {

constexpr std::uint8_t kInverse = makeAttr(0, 7);
using C = ChequeRecord;

struct Kind {
  const char* descriptor;
  int column;
  std::string C::* mark;
};
constexpr Kind kKinds[] = {
    {"102407010007", 24, &C::euroChequeMark},
    {"104107010007", 41, &C::cashChequeMark},
    {"106007010007", 60, &C::vrChequeMark},
};
constexpr int kEuro = 0, kVr = 2;

enum Field { ChequeNo, IssueDate, AccountNo, Bank, Payee, Place, Amount, Reason1, Reason2, Reason3, Reason4 };
constexpr const char* kDateMessage = "▐                                                 ▐ F10 = Kalender▐";
const EntryStep kSteps[] = {
    {"112409130007"}, {"11600910100709", 0, 0, kDateMessage},
    {"112411120007"}, {"115211200007"},
    {"112413200007"}, {"115213200007"},
    {"145315090027", 0, 900000},
    {"112917430007"}, {"112918430007"},
    {"112919430007"}, {"112920430007"},
};
std::string C::* const kTexts[] = {&C::chequeNo, &C::issueDate, &C::accountNo, &C::bank, &C::payeeName, &C::place,
                                   nullptr,      &C::reasonLine1, &C::reasonLine2, &C::reasonLine3, &C::reasonLine4};

void showMarks(BankProgram& p, const ChequeRecord& c) {
  for (const Kind& k : kKinds) p.host.video.writeAt(7, k.column, (c.*k.mark).substr(0, 1), kInverse);
}

// The marking from kind `from`: each kind offered empty, only "X" can be
// typed; F1/Down keeps the mark the screen showed there (`shown`: the marks
// of the cheque being changed, then as each kind was left). The first kind
// marked ends it, the others become blank. A VR cheque left blank starts the
// marking again at the Eurocheque. False on ESC.
bool askKind(BankProgram& p, ChequeRecord& c, int from, std::array<bool, 3>& shown) {
  int k = from;
  for (;;) {
    if (k == kEuro) p.eb.message = cp437(" Bitte makieren Sie die Scheckart mit einem  (X)");
    p.eb.lowChar = "X";
    p.eb.highChar = "X";
    const ExitCode code = p.field(kKinds[k].descriptor, "");
    if (code == ExitCode::Escape) return false;
    const bool typedX = !p.eb.content.empty() && (p.eb.content[0] == 'X' || p.eb.content[0] == 'x');
    const bool marked = typedX || (code == ExitCode::Duplicate && shown[static_cast<std::size_t>(k)]);
    shown[static_cast<std::size_t>(k)] = marked;
    p.host.video.writeAt(7, kKinds[k].column, marked ? "X" : " ", kInverse);
    if (code == ExitCode::Back) {
      if (k > kEuro) --k;
      continue;
    }
    if (marked) {
      for (int j = kEuro; j <= kVr; ++j) {
        c.*kKinds[j].mark = j == k ? "X" : " ";
        shown[static_cast<std::size_t>(j)] = j == k;
      }
      showMarks(p, c);
      return true;
    }
    k = k == kVr ? kEuro : k + 1;
  }
}

}  // namespace

ChequeColours::ChequeColours(BankProgram& p) : p_(p) {
  const BlockCell cells[] = {BlockCell::EditForeground, BlockCell::EditBackground, BlockCell::NormalForeground,
                             BlockCell::NormalBackground};
  for (int i = 0; i < 4; ++i) saved_[i] = p.eb.cell(cells[i]);
  p.eb.cell(BlockCell::EditForeground) = 0;
  p.eb.cell(BlockCell::EditBackground) = 7;
  p.eb.cell(BlockCell::NormalForeground) = 0;
  p.eb.cell(BlockCell::NormalBackground) = 7;
}

ChequeColours::~ChequeColours() {
  p_.eb.cell(BlockCell::EditForeground) = saved_[0];
  p_.eb.cell(BlockCell::EditBackground) = saved_[1];
  p_.eb.cell(BlockCell::NormalForeground) = saved_[2];
  p_.eb.cell(BlockCell::NormalBackground) = saved_[3];
}

ChequeEntryEnd enterCheque(BankProgram& p, RecordFile& file, long long& n, std::string_view previous) {
  ChequeRecord& c = p.chequeValues;
  std::vector<std::string> values;
  for (std::size_t i = 0; i < std::size(kSteps); ++i) values.push_back(kTexts[i] ? c.*kTexts[i] : amountFieldText(c.amount));
  SequenceHooks hooks;
  hooks.backLeavesFirst = true;  // back from the cheque number: the VR cheque mark
  hooks.askAgain = [&](std::size_t i, ExitCode code) {
    if (code == ExitCode::Back || code == ExitCode::Escape) return false;
    if (i == ChequeNo || i == AccountNo) return textValue(p.eb.content) < 1;  // asked again without a message
    return i == IssueDate && askDateAgain(p, DateField{true}, code);
  };
  hooks.answered = [&](std::size_t i) {
    if (kTexts[i]) {
      c.*kTexts[i] = values[i];
    } else {
      c.amount = p.eb.valueSingle;
    }
  };
  // A change shows the cheque's marks; a new cheque shows none.
  std::array<bool, 3> shownMarks{};
  if (n != 0)
    for (int k = kEuro; k <= kVr; ++k) {
      const std::string& mark = c.*kKinds[k].mark;
      shownMarks[static_cast<std::size_t>(k)] = mark.starts_with('X') || mark.starts_with('x');
    }
  int kindFrom = kEuro;
  std::size_t first = ChequeNo;
  for (;;) {
    if (first == ChequeNo && !askKind(p, c, kindFrom, shownMarks)) return ChequeEntryEnd::Abandoned;
    switch (askSequence(p, kSteps, values, hooks, first)) {
      case SequenceEnd::Abandoned:
        return ChequeEntryEnd::Abandoned;
      case SequenceEnd::BackFromFirst:
        kindFrom = kVr;
        first = ChequeNo;
        continue;
      case SequenceEnd::Completed:
        break;
    }
    const std::string bytes = encodeCheque(c, previous);
    // A new cheque takes its number now, after what the file then holds.
    if (n == 0 ? (n = appendRecord(p, file, bytes)) != 0 : storeRecord(p, file, n, bytes)) {
      p.host.video.setColour(7, 0);
      return ChequeEntryEnd::Stored;
    }
    first = Reason4;  // nothing was stored: the last line is asked again, ESC leaves
  }
}

Next newCheque(BankProgram& p) {
  showFunctionScreen(p, BankMask::Cheque);
  p.host.files.closeAll();
  auto file = openDataFile(p, chequeFileName(p.dataYear), kChequeRecordLength);
  if (!file) return Next::ReturnToMenu;
  long long n = 0;  // taken when the cheque is stored
  ChequeColours colours(p);
  p.setMessageRow(24);
  if (enterCheque(p, *file, n, {}) == ChequeEntryEnd::Abandoned) return Next::ReturnToMenu;
  return chequeChoices(p, *file, n);
}

}  // namespace finovar
