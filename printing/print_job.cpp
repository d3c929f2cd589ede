#include "printing/print_job.h"

#include "platform/terminal/cp437.h"
#include "printing/form_writer.h"

namespace finovar {

namespace {

// Long enough to read the error before the caller's next message replaces it.
constexpr int kFailurePause = 6000;

}  // namespace

std::string printFailureText(const PrinterStatus& status) {
  const std::string detail = status.detail.empty() ? cp437("der Drucker meldet einen Fehler") : status.detail;
  return cp437("* Druckfehler: ") + detail;
}

PrintJob::PrintJob(Host& host, Engine& engine, EntryBlock& eb, PrinterMessages messages)
    : host_(host), engine_(engine), eb_(eb), messages_(std::move(messages)) {
  host_.printer.setWaitObserver([this](std::chrono::milliseconds waited) { return keepWaiting(waited); });
}

PrintJob::~PrintJob() { host_.printer.setWaitObserver({}); }

bool PrintJob::keepWaiting(std::chrono::milliseconds waited) {
  if (givenUp_) return false;
  if (waited < kSlowTarget) return true;
  if (!slowShown_) {
    slowShown_ = true;
    say(cp437("Drucke ...  Esc = Abbruch"));
  }
  if (const std::optional<Key> k = host_.keyboard.poll(); k && *k == keys::Esc) givenUp_ = true;
  return !givenUp_;
}

void PrintJob::say(const std::string& text) {
  eb_.descriptor.clear();
  eb_.message = text;
  engine_.INPUT80C(eb_);
}

void PrintJob::fail(const PrinterStatus& status) {
  if (outcome_.failure.ok()) outcome_.failure = status;
  say(outcome_.cancelled ? cp437("* Druck abgebrochen") : printFailureText(status));
  // A program asked to end goes on to its end at once.
  if (!host_.terminal.endRequested()) host_.pause(kFailurePause);
  // More ESCs typed while the printing was being given up were meant for
  // the printing too, not for the screens after it.
  if (outcome_.cancelled) host_.keyboard.discardWaiting();
}

void PrintJob::cancel() {
  outcome_.cancelled = true;
  host_.printer.write(printcode::EmphasisOff);
  fail({PrinterFault::Other, cp437("Druck abgebrochen")});
}

bool PrintJob::send(std::string_view bytes) {
  for (;;) {
    const PrinterStatus status = host_.printer.write(bytes);
    switch (status.fault) {
      case PrinterFault::None:
        return true;
      case PrinterFault::DeviceFault:
      case PrinterFault::OutOfPaper:
        say(status.fault == PrinterFault::DeviceFault ? messages_.deviceFault : messages_.outOfPaper);
        // ESC (also what every key wait gives once the program is asked to
        // end) gives the printing up; any other key tries again at once.
        if (const std::optional<Key> k = host_.keyboard.poll(kRetryWait); k && *k == keys::Esc) {
          cancel();
          return false;
        }
        break;
      case PrinterFault::Other:
        if (givenUp_) {
          cancel();
          return false;
        }
        host_.printer.write(printcode::EmphasisOff);
        fail(status);
        return false;
    }
  }
}

bool PrintJob::print(std::string_view form) {
  if (outcome_.cancelled || !send(form)) return false;
  ++outcome_.formsPrinted;
  return true;
}

PrintOutcome PrintJob::finish(std::string_view closing) {
  if (!closing.empty() && outcome_.failure.ok()) send(closing);
  const PrinterStatus status = host_.printer.finish();
  if (givenUp_ && !outcome_.cancelled) {
    outcome_.cancelled = true;
    fail(printerWaitGivenUp());
    return outcome_;
  }
  // An error already told (a write the command refused) is not told twice.
  if (!status.ok() && outcome_.failure.ok())
    fail(status.fault == PrinterFault::Other ? status : PrinterStatus{PrinterFault::Other, ""});
  return outcome_;
}

}  // namespace finovar
