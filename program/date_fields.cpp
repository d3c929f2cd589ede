#include "program/date_fields.h"

#include "platform/terminal/cp437.h"
#include "screen/beep.h"
#include "screen/calendar.h"

namespace finovar {

namespace {

// The two-digit year of a date text, compared as text with the working year.
bool beforeWorkingYear(const std::string& date, const std::string& dataYear) {
  const std::string year = date.size() >= 2 ? date.substr(date.size() - 2) : date;
  return year < dataYear;
}

}  // namespace

bool askDateAgain(EntrySession& p, const DateField& field, ExitCode code) {
  if (code == ExitCode::Back || code == ExitCode::Escape) return false;
  const bool realDay = parseDisplayDate(p.eb.content).has_value();
  if (code == ExitCode::F10) {
    showCalendarUntilKey(p.host, field.calendarRow, field.calendarColumn);
    // What was typed before F10 is only part of a date: the field again.
    if (!realDay) return true;
  }
  if (!field.checkYear && !field.checkDay) return false;
  if (field.mayStayEmpty && p.eb.content.find_first_not_of(' ') == std::string::npos) return false;
  if (!realDay) {
    beep(p.host);
    p.eb.message = cp437("▌ Bitte ein Datum TT.MM.JJJJ eingeben, das es gibt. ▌");
    return true;
  }
  if (field.checkYear && beforeWorkingYear(p.eb.content, p.eb.yearText)) {
    beep(p.host);
    if (field.yearMessage) p.eb.message = cp437(field.yearMessage);
    return true;
  }
  return false;
}

}  // namespace finovar
