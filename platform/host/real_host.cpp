#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/files/append_journal.h"
#include "platform/host/host.h"
#include "platform/host/pacer.h"
#include "platform/host/settings.h"
#include "platform/terminal/tty_terminal.h"

namespace finovar {

struct RealHost::Parts {
  explicit Parts(const std::filesystem::path& dataDir)
      : clock(dataDir),
        pacer(Pacer::fromEnvironment()),
        speaker(terminal, pacer, toneLog()),
        printer(makePrinterPort(dataDir)),
        files(dataDir),
        programs(runningProgramDir()) {}

  static std::string toneLog() {
    const char* path = std::getenv("FINOVAR_TONE_LOG");
    return path ? path : "";
  }

  TtyTerminal terminal;
  SystemClock clock;
  Pacer pacer;
  TerminalSpeaker speaker;
  std::unique_ptr<PrinterPort> printer;
  RecordStore files;
  SystemPrograms programs;
};

namespace {

// The parts of a real run; a program that cannot have them (no terminal, no
// data directory) says so in German and ends with status 1.
[[noreturn]] void giveUp(const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why.c_str());
  std::exit(1);
}

std::optional<DataLock> takeLock(DataDirectoryUse use) {
  if (use == DataDirectoryUse::Shared) return std::nullopt;
  std::string refusal, notice;
  std::error_code ec;
  std::optional<DataLock> lock = DataLock::take(std::filesystem::current_path(ec), refusal, notice);
  if (!lock) giveUp(refusal);
  // With the lock held no other program appends: a journal left in the
  // directory is one of an append a crash cut short.
  std::vector<std::string> notices = undoInterruptedAppends(std::filesystem::current_path(ec));
  if (!notice.empty()) notices.insert(notices.begin(), notice);
  for (const std::string& n : notices)
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, n.c_str());
  // Before the screen covers them: long enough to be read.
  if (!notices.empty()) Pacer::fromEnvironment().sleep(std::chrono::seconds(4));
  return lock;
}

std::unique_ptr<RealHost::Parts> makeParts() {
  try {
    return std::make_unique<RealHost::Parts>(std::filesystem::current_path());
  } catch (const std::filesystem::filesystem_error&) {
    giveUp("Das Datenverzeichnis (das aktuelle Verzeichnis) ist nicht zugänglich.");
  } catch (const std::exception& e) {
    giveUp(e.what());
  }
}

}  // namespace

// In this order, each before the terminal is taken: the settings, the data
// directory's lock, then the parts.
RealHost::RealHost(DataDirectoryUse use)
    : lock_((requireReadableSettings(), takeLock(use))), parts_(makeParts()) {
  Parts& p = *parts_;
  host_ = std::make_unique<Host>(p.terminal, p.clock, p.speaker, p.pacer, *p.printer, p.files, p.programs,
                                 runningProgramDir());
  // The screen starts as the previous program of the suite left it.
  p.terminal.adopt(host_->video);
}

int RealHost::exitStatus(int normal) const {
  const int sig = parts_->terminal.endSignal();
  return sig != 0 ? 128 + sig : normal;
}

RealHost::~RealHost() {
  // What the program drew last is shown before the terminal is handed back.
  parts_->terminal.finish(&host_->video);
  host_.reset();
}

}  // namespace finovar
