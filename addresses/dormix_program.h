#pragma once
// The address manager DORMIX for one run: the host, the entry block and the
// engine (EntrySession), the working year and date, the saved menu screen,
// and the entry values that survive from one record to the next.
#include <array>
#include <string>

#include "program/entry_session.h"

namespace finovar {

inline constexpr int kAddressFields = 14;
inline constexpr int kAppointmentFields = 7;

// What a function of DORMIX hands back to its menu loop.
enum class DormixNext { ToMenu, Ended };

struct DormixProgram : EntrySession {
  explicit DormixProgram(Host& h) : EntrySession(h) {}

  std::string dataYear;     // last two digits of the system year
  std::string displayDate;  // DD.MM.YYYY
  VideoMemory::Cells menuScreen{};

  std::array<std::string, kAddressFields> addressValues;  // stored or changed last: F1/Down in a new one
  std::array<std::string, kAppointmentFields> appointmentValues;
  std::string periodFrom, periodTo;  // the last period asked for

  void computeDates();
};

// Runs DORMIX from start-up until it hands back to the bank program (the
// edition in FINOVAR_EDITION, tambro1 without it) or ends on a signal.
void runDormix(Host& host);

}  // namespace finovar
