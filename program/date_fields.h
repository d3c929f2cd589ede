#pragma once
// Date fields: F10 opens the calendar of the system date's month; a date
// that is not a whole DD.MM.YYYY day is never taken from F10; in a field with
// the year check neither a day that does not exist nor a year before the
// working year (the entry block's `yearText`) is taken, and in a field with
// the day check a day that does not exist is not taken either.
#include "program/entry_session.h"

namespace finovar {

struct DateField {
  bool checkYear = false;
  int calendarRow = 7, calendarColumn = 35;  // the calendar window's top left corner
  const char* yearMessage = nullptr;  // UTF-8: told when the year is refused (none: the beep alone)
  bool checkDay = false;              // refuse a day that does not exist also without the year check
  bool mayStayEmpty = false;          // a field left blank is taken as it is
};

// After the engine returned `code` from a date field: true when the field
// must be asked again (the calendar was shown, or the date is refused with
// the beep and, for a day that does not exist, a message).
bool askDateAgain(EntrySession& p, const DateField& field, ExitCode code);

}  // namespace finovar
