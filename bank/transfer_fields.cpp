#include "bank/transfer_fields.h"

#include <vector>

#include "platform/cp437.h"
#include "platform/number_text.h"
#include "screen/beep.h"
#include "screen/calendar.h"
#include "screen/direct_video.h"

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

// The calendar of the system date's month over the screen until a key.
void showCalendar(BankProgram& p) {
  const Date today = p.host.clock.today();
  CalendarWindow window;
  CALENDAR(p.host, window, today.month, today.day, today.year, 7, 35, 2, 15, 1);
  readKey(p.host);
  CALENDAR(p.host, window, today.month, today.day, today.year, 7, 35, 2, 15, 0);
}

// The two-digit year of a date text, compared as text with the working year.
bool beforeWorkingYear(const std::string& date, const std::string& dataYear) {
  const std::string year = date.size() >= 2 ? date.substr(date.size() - 2) : date;
  return year < dataYear;
}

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
    values.push_back(f.text ? entry.*f.text : numberText(entry.amount));
  }
  SequenceHooks hooks;
  hooks.backLeavesFirst = true;
  hooks.askAgain = [&](std::size_t i, ExitCode code) {
    if (!fields[i].isDate) return false;
    if (code == ExitCode::F10) showCalendar(p);
    if (checkYear && code != ExitCode::Back && code != ExitCode::Escape && beforeWorkingYear(p.eb.content, p.dataYear)) {
      beep(p.host);
      return true;
    }
    return false;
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
