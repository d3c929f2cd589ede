#include "guarantee/guarantee_fields.h"

#include <string>

#include "program/date_fields.h"
#include "guarantee/functions.h"
#include "printing/amount_text.h"
#include "printing/form_writer.h"

namespace finovar {
namespace {

// Where each value of GuaranteeEdit is, in entry order; a field is either a
// text or an amount.
struct FieldOf {
  std::string GuaranteeRecord::*text;
  double GuaranteeRecord::*amount;
  int width;  // in the record
  int row, col;  // where the display writes it
};

const std::array<FieldOf, kGuaranteeFields> kFields = {{
    {&GuaranteeRecord::issueDate, nullptr, 10, 7, 26},
    {&GuaranteeRecord::returnDate, nullptr, 10, 7, 59},
    {&GuaranteeRecord::extraText, nullptr, 20, 9, 26},
    {nullptr, &GuaranteeRecord::securityAmount, 11, 9, 57},
    {&GuaranteeRecord::certificateNo, nullptr, 20, 11, 26},
    {&GuaranteeRecord::accountNumber, nullptr, 13, 11, 59},
    {&GuaranteeRecord::principal, nullptr, 37, 13, 35},
    {&GuaranteeRecord::buildingProject, nullptr, 37, 14, 35},
    {&GuaranteeRecord::workDone, nullptr, 37, 15, 35},
    {nullptr, &GuaranteeRecord::secondAmount, 11, 17, 57},
    {nullptr, &GuaranteeRecord::thirdAmount, 8, 18, 57},
    {&GuaranteeRecord::guaranteeKind, nullptr, 37, 20, 35},
}};

constexpr std::size_t kReturnDate = 1;  // the issue date is field 0

}  // namespace

const std::array<EntryStep, kGuaranteeFields>& newGuaranteeSteps() {
  static const std::array<EntryStep, kGuaranteeFields> steps = {{
      {"112607101007"},
      {"115907101007"},
      {"112609190007"},
      {"125909090027", 0, 100000},
      {"112611190007"},
      {"115911120007"},
      {"113513360007"},
      {"113514360007"},
      {"113515360007"},
      {"125817100027", 0, 999999},
      {"126218060027", 0, 100},
      {"113520360007"},
  }};
  return steps;
}

const std::array<EntryStep, kGuaranteeFields>& changeGuaranteeSteps() {
  static const std::array<EntryStep, kGuaranteeFields> steps = {{
      {"212607101007"},
      {"215907101007"},
      {"212609190007"},
      {"225909090027", 0, 100000},
      {"212611190007"},
      {"215911120007"},
      {"213513360007"},
      {"213514360007"},
      {"213515360007"},
      {"225817100027", 0, 999999},
      {"225818100027", 0, 100},
      {"213520360007"},
  }};
  return steps;
}

SequenceEnd askGuaranteeFields(GarvelProgram& p, std::span<const EntryStep> steps) {
  std::array<std::string, kGuaranteeFields> typed;
  SequenceHooks hooks;
  hooks.backTakesValue = false;
  // The two dates must be days that exist (or stay empty, taken over empty).
  hooks.askAgain = [&](std::size_t i, ExitCode code) {
    return i <= kReturnDate && askDateAgain(p, DateField{.checkDay = true, .mayStayEmpty = true}, code);
  };
  hooks.offer = [&](std::size_t i, const std::string&) {
    const FieldOf& f = kFields[i];
    return f.text ? p.edit.*f.text : amountContent(p.edit.*f.amount);
  };
  hooks.answered = [&](std::size_t i) {
    const FieldOf& f = kFields[i];
    if (f.text)
      p.edit.*f.text = p.eb.content;
    else
      p.edit.*f.amount = p.eb.valueDouble;  // the amounts are doubles: no detour through a single
  };
  return askSequence(p, steps, typed, hooks);
}

void showGuaranteeValues(VideoMemory& v, const GuaranteeRecord& r) {
  const std::uint8_t bright = makeAttr(15, 0);
  for (const FieldOf& f : kFields) {
    const std::string text = f.text ? fitted(r.*f.text, static_cast<std::size_t>(f.width))
                                    : amountWithin(r.*f.amount, 8, 0);  // "zu groß" when wider
    v.writeAt(f.row, f.col, text, bright);
  }
}

}  // namespace finovar
