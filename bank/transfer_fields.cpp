#include "bank/transfer_fields.h"

#include <vector>

#include "program/date_fields.h"
#include "platform/host/amount_cents.h"
#include "platform/host/number_text.h"

namespace finovar {
namespace {

using E = TransferEntry;
constexpr const char* kDateMessage = "▐                                                 ▐ F10 = Kalender▐";
constexpr double kMinAmount = 0.1, kMaxAmount = 100000;

const TransferField kExtendedEntry[] = {
    {{"112112150007"}, "DocumentNo1", &E::documentNo1},
    {{"114212100007"}, "DocumentExtra1", &E::documentExtra1},
    {{"112113150007"}, "DocumentNo2", &E::documentNo2},
    {{"114213100007"}, "DocumentExtra2", &E::documentExtra2},
    {{"112114150007"}, "DocumentNo3", &E::documentNo3},
    {{"114214100007"}, "DocumentExtra3", &E::documentExtra3},
    {{"145715100027", kMinAmount, kMaxAmount}, "Amount", nullptr},
    {{"11211610100709", 0, 0, kDateMessage}, "TransferDate", &E::transferDate, true},
    {{"112117260007"}, "Remark", &E::remark},
};

const TransferField kStandardEntry[] = {
    {{"111314400007"}, "TextLine1", &E::textLine1},
    {{"111315400007"}, "TextLine2", &E::textLine2},
    {{"145715100027", kMinAmount, kMaxAmount}, "Amount", nullptr},
    {{"11171710100709", 0, 0, kDateMessage}, "TransferDate", &E::transferDate, true},
};

const TransferField kExtendedChange[] = {
    {{"112112150107"}, "DocumentNo1", &E::documentNo1},
    {{"114212100007"}, "DocumentExtra1", &E::documentExtra1},
    {{"112113150007"}, "DocumentNo2", &E::documentNo2},
    {{"114213100007"}, "DocumentExtra2", &E::documentExtra2},
    {{"112114150007"}, "DocumentNo3", &E::documentNo3},
    {{"11421410007"}, "DocumentExtra3", &E::documentExtra3},
    {{"145715100027", kMinAmount, kMaxAmount}, "Amount", nullptr},
    {{"11211610100709"}, "TransferDate", &E::transferDate, true},
    {{"112117260007"}, "Remark", &E::remark},
};

const TransferField kStandardChange[] = {
    {{"111314400107"}, "TextLine1", &E::textLine1},
    {{"111315400007"}, "TextLine2", &E::textLine2},
    {{"145715100027", kMinAmount, kMaxAmount}, "Amount", nullptr},
    {{"11171710100709"}, "TransferDate", &E::transferDate, true},
};

}  // namespace

std::span<const TransferField> transferEntryFields(Edition edition) {
  if (edition == Edition::Extended) return kExtendedEntry;
  return kStandardEntry;
}

std::span<const TransferField> transferChangeFields(Edition edition) {
  if (edition == Edition::Extended) return kExtendedChange;
  return kStandardChange;
}

SequenceEnd askTransferFields(BankProgram& p, std::span<const TransferField> fields, TransferEntry& entry,
                              bool checkYear, std::vector<const char*>* changed) {
  std::vector<EntryStep> steps;
  std::vector<std::string> values;
  for (const TransferField& f : fields) {
    steps.push_back(f.step);
    values.push_back(f.text ? entry.*f.text : amountFieldText(entry.amount));
  }
  SequenceHooks hooks;
  hooks.backLeavesFirst = true;
  hooks.askAgain = [&](std::size_t i, ExitCode code) {
    return fields[i].isDate && askDateAgain(p, DateField{checkYear}, code);
  };
  hooks.answered = [&](std::size_t i) {
    const TransferField& f = fields[i];
    if (f.text) {
      entry.*f.text = values[i];
    } else {
      entry.amount = p.eb.valueSingle;
    }
    if (changed) changed->push_back(f.recordField);
  };
  return askSequence(p, steps, values, hooks);
}

}  // namespace finovar
