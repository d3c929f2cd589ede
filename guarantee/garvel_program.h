#pragma once
// GARVEL, the guarantee register: its state for one run (the entry session,
// the date, the saved menu screen, the working copy of one guarantee and the
// answers kept for the run) and its menu loop.
#include <string>

#include "program/entry_session.h"
#include "guarantee/guarantee_record.h"
#include "platform/host/host.h"
#include "platform/host/settings.h"

namespace finovar {

// What a function of GARVEL hands back to the menu loop.
enum class GarvelNext {
  ReturnToGuaranteeMenu,  // menu screen back, bar on item 1
  Ended,                  // the bank program has taken over
};

struct GarvelProgram : EntrySession {
  explicit GarvelProgram(Host& h) : EntrySession(h) {}

  // The currency the amounts are named in: that of the system date's year
  // (EUR from 2002 on), or FINOVAR_WAEHRUNG.
  Currency currency() const { return shownCurrency(host.clock.today().year); }

  std::string displayDate;  // DisplayDate: DD.MM.YYYY
  VideoMemory::Cells menuScreen{};
  // Never cleared: each new entry starts from the guarantee last entered,
  // shown or changed.
  GuaranteeEdit edit;
  std::string lastAnswer;    // the last J/N confirmation
  std::string dueYear;       // the due year given last (lists and printout)
  std::string outputAnswer;  // the last printer/screen answer
};

// Runs GARVEL from start-up until it starts the bank program (or the user
// ends it from outside).
void runGarvel(Host& host);

}  // namespace finovar
