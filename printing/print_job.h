#pragma once
// Printing a series of forms through the host's printer port, with the
// fault handling every printout of the suite shares:
//
// - device fault (printer off or off line) or out of paper: the caller's
//   message for that fault on the message line (a message-only call of the
//   engine, on the row the caller set in cell 19), then the current form is
//   sent again from its first line, as often as the fault recurs. Before
//   each new try the job waits for a key or about a second, whichever comes
//   first, so that a printer left off does not keep the machine busy. ESC
//   during that wait gives the printing up: ESC "F" is sent if the printer
//   takes it, "* Druck abgebrochen" is told, and the form counts as not
//   printed, as after any other error. Keys typed meanwhile are dropped.
// - any other error: ESC "F" is sent if the printer still takes it, the
//   error is told on the message line ("* Druckfehler: " and the German
//   words for it) and the form counts as not printed; the caller decides whether
//   to go on.
//
// A target that takes nothing for more than a second (a print command that
// hangs, a busy device) is told on the message line, and ESC gives the
// printing up as during a fault.
//
// Each form goes out in one write: a fault that write reports means the
// whole form is printed again, never the forms before it.
#include <chrono>
#include <string>
#include <string_view>

#include "engine/entry_block.h"
#include "engine/input80c.h"
#include "platform/host/host.h"

namespace finovar {

// The texts (CP437) shown for the two faults worth waiting out.
struct PrinterMessages {
  std::string deviceFault;
  std::string outOfPaper;
  static PrinterMessages same(const std::string& text) { return {text, text}; }
};

struct PrintOutcome {
  int formsPrinted = 0;
  PrinterStatus failure;  // the first error that stopped a form or the job; ok() when none did
  bool cancelled = false;  // the user gave the printing up during a fault
  bool completed() const { return failure.ok(); }
};

// The message-line text that tells an error the job cannot wait out.
std::string printFailureText(const PrinterStatus& status);

class PrintJob {
 public:
  static constexpr std::chrono::milliseconds kRetryWait{1000};

  // A target that takes nothing for longer than this is told on the
  // message line ("Drucke ...  Esc = Abbruch"); ESC then gives the printing up.
  static constexpr std::chrono::milliseconds kSlowTarget{1000};

  PrintJob(Host& host, Engine& engine, EntryBlock& eb, PrinterMessages messages);
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // Prints one form whole. False after an error other than the two faults
  // (ESC "F" sent if possible, the error told).
  bool print(std::string_view form);
  // Ends the job: `closing` (with the same fault handling) unless an error
  // has already ended a form with ESC "F", then the port's finish(); an
  // error there is told as well.
  PrintOutcome finish(std::string_view closing = {});

  const PrintOutcome& outcome() const { return outcome_; }

 private:
  bool send(std::string_view bytes);
  void fail(const PrinterStatus& status);
  void cancel();
  bool keepWaiting(std::chrono::milliseconds waited);
  void say(const std::string& text);

  Host& host_;
  Engine& engine_;
  EntryBlock& eb_;
  PrinterMessages messages_;
  PrintOutcome outcome_;
  bool slowShown_ = false;
  bool givenUp_ = false;  // ESC while the target took nothing
};

}  // namespace finovar
