#include "bank/debit_fields.h"

#include <cmath>
#include <vector>

#include "program/date_fields.h"
#include "platform/host/amount_cents.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"
#include "screen/calendar.h"

namespace finovar {
namespace {

constexpr int kCalendarRow = 7, kCalendarColumn = 10;
constexpr double kMinAmount = 0.1, kMaxAmount = 100000;
constexpr const char* kAmountMessage = " Tragen Sie hier Ihren Forderungsbetrag ein.";

// The text-line messages name how many lines are still free.
constexpr const char* kLinesLeft[] = {
    " Ihnen stehen  ▐ 1 ▐ Textzeilen zur Verfügung. ",
    " Ihnen stehen  ▐ 2 ▐ Textzeilen zur Verfügung. ",
    " Ihnen stehen  ▐ 3 ▐ Textzeilen zur Verfügung. ",
    " Ihnen stehen  ▐ 4 ▐ Textzeilen zur Verfügung. ",
};

struct DebitField {
  EntryStep step;
  const char* recordField;
  int textLine;  // 0..3, -1 for the date, -2 for the amount
};

constexpr int kDate = -1, kAmount = -2;

const DebitField kExtendedEntry[] = {
    {{"11401210000709", 0, 0, "▐                                                 ▐ F10 = Kalender▐"}, "DebitDate", kDate},
    {{"11101440000709", 0, 0, kLinesLeft[3]}, kDebitTextFields[0], 0},
    {{"111015400007", 0, 0, kLinesLeft[2]}, kDebitTextFields[1], 1},
    {{"111016400007", 0, 0, kLinesLeft[1]}, kDebitTextFields[2], 2},
    {{"111017400007", 0, 0, kLinesLeft[0]}, kDebitTextFields[3], 3},
    {{"145715100027", kMinAmount, kMaxAmount, kAmountMessage}, "Amount", kAmount},
};

const DebitField kStandardEntry[] = {
    {{"11401210000709", 0, 0, "▐                                                 ▐ F10 = Kalender▐"}, "DebitDate", kDate},
    {{"11101540000709", 0, 0, kLinesLeft[1]}, kDebitTextFields[0], 0},
    {{"111016400007", 0, 0, kLinesLeft[0]}, kDebitTextFields[1], 1},
    {{"145715100027", kMinAmount, kMaxAmount, kAmountMessage}, "Amount", kAmount},
};

constexpr const char* kChangeDateMessage = " Bitte tragen Sie hier das Abbuchungsdatum ein.   ▐ F10 = Kalender▐ ";

const DebitField kExtendedChange[] = {
    {{"21401210000709", 0, 0, kChangeDateMessage}, "DebitDate", kDate},
    {{"21101440000709", 0, 0, kLinesLeft[3]}, kDebitTextFields[0], 0},
    {{"211015400007", 0, 0, kLinesLeft[2]}, kDebitTextFields[1], 1},
    {{"211016400007", 0, 0, kLinesLeft[1]}, kDebitTextFields[2], 2},
    {{"211017400007", 0, 0, kLinesLeft[0]}, kDebitTextFields[3], 3},
    {{"245715100027", kMinAmount, kMaxAmount, kAmountMessage}, "Amount", kAmount},
};

const DebitField kStandardChange[] = {
    {{"21401210000709", 0, 0, kChangeDateMessage}, "DebitDate", kDate},
    {{"21101540000709", 0, 0, kLinesLeft[1]}, kDebitTextFields[0], 0},
    {{"211016400007", 0, 0, kLinesLeft[0]}, kDebitTextFields[1], 1},
    {{"245715100027", kMinAmount, kMaxAmount, kAmountMessage}, "Amount", kAmount},
};

std::span<const DebitField> debitFields(Edition edition, DebitFieldUse use) {
  if (use == DebitFieldUse::Entry) {
    if (edition == Edition::Extended) return kExtendedEntry;
    return kStandardEntry;
  }
  if (edition == Edition::Extended) return kExtendedChange;
  return kStandardChange;
}

// The amount as the field offers it; a stored amount that is no number
// (a damaged record) is offered as 0, to be typed anew.
std::string amountOffer(float amount) { return amountFieldText(std::isfinite(amount) ? amount : 0.0f); }

}  // namespace

int debitTextRow(Edition edition, int line) {
  if (edition == Edition::Extended) return 14 + line;
  return line < 2 ? 15 + line : 0;
}

SequenceEnd askDebitFields(BankProgram& p, DebitFieldUse use, DebitEntry& entry,
                           std::vector<const char*>* changed) {
  const std::span<const DebitField> fields = debitFields(p.edition, use);
  std::vector<EntryStep> steps;
  std::vector<std::string> values;
  for (const DebitField& f : fields) {
    steps.push_back(f.step);
    if (f.textLine == kDate) {
      values.push_back(entry.debitDate);
    } else if (f.textLine == kAmount) {
      values.push_back(amountOffer(entry.amount));
    } else {
      values.push_back(entry.textLines[f.textLine]);
    }
  }
  SequenceHooks hooks;
  hooks.backLeavesFirst = true;
  const DateField date{use == DebitFieldUse::Entry, kCalendarRow, kCalendarColumn,
                       "Die Jahreswahl war kleiner als das eingestellte Systemjahr. "};
  hooks.askAgain = [&](std::size_t i, ExitCode code) {
    const DebitField& f = fields[i];
    if (f.textLine == 0 && code == ExitCode::F10) {
      showCalendarUntilKey(p.host, kCalendarRow, kCalendarColumn);
      return false;  // the line is taken as it stands
    }
    if (f.textLine != kDate || !askDateAgain(p, date, code)) return false;
    // A whole date refused for its year is offered again as it was typed.
    if (parseDisplayDate(p.eb.content)) values[i] = p.eb.content;
    return true;
  };
  hooks.answered = [&](std::size_t i) {
    const DebitField& f = fields[i];
    if (f.textLine == kDate) {
      entry.debitDate = values[i];
    } else if (f.textLine == kAmount) {
      entry.amount = p.eb.valueSingle;
    } else {
      entry.textLines[f.textLine] = values[i];
    }
    if (changed) changed->push_back(f.recordField);
  };
  return askSequence(p, steps, values, hooks);
}

}  // namespace finovar
