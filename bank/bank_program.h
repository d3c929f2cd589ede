#pragma once
// The bank program's state for one run: the host, the edition, the entry
// block and engine shared by every screen, the working year and date, and
// the saved menu screen.
#include <array>
#include <string>

#include "bank/edition.h"
#include "bank/transfer_record.h"
#include "engine/entry_block.h"
#include "engine/input80c.h"
#include "platform/host.h"

namespace finovar {

// What a function of the bank program hands back to the menu loop.
enum class Next {
  ReturnToMenu,         // menu screen back, bar on item 1
  ReturnToMenuNewYear,  // the same, with the new year patched into the title bar
  Ended,                // the program is over (ended, or replaced by another)
};

struct BankProgram {
  BankProgram(Host& h, Edition e) : host(h), edition(e), engine(h) {}

  Host& host;
  Edition edition;
  EntryBlock eb;
  Engine engine;
  std::string dataYear;     // DataYear: last two digits of the system year
  std::string displayDate;  // DisplayDate: DD.MM.YYYY
  std::string newYearText;  // the four digits ReturnToMenuNewYear writes
  VideoMemory::Cells menuScreen{};

  // The current entry values of each screen: they survive from one record to
  // the next for the whole run, so confirming a field copies the last value.
  std::array<std::string, 10> userValues;
  std::array<std::string, 11> payeeValues;
  TransferEntry transferValues;
  // Transfer display: the list name (kept for the run) and the last range.
  std::string transferListName;
  long long rangeFirst = 0, rangeLast = 0;

  // Sets descriptor, content and calls the engine; returns how the field was left.
  ExitCode field(const std::string& descriptor, const std::string& content);
  // The row of the engine's message line (0: none).
  void setMessageRow(int row) { eb.cell(BlockCell::MessageRow) = static_cast<float>(row); }
  // A message-only call of the engine (shown on the row of cell 19).
  void say(const std::string& message);
  // DataYear and DisplayDate from the system date, also into the entry block.
  void computeDates();
};

// Runs the bank program from start-up to its end.
void runBankProgram(Host& host, Edition edition);

}  // namespace finovar
