#include <cstdlib>

#include "platform/host.h"
#include "platform/settings.h"
#include "platform/tty_terminal.h"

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

RealHost::RealHost() : parts_((requireReadableSettings(), std::make_unique<Parts>(std::filesystem::current_path()))) {
  Parts& p = *parts_;
  host_ = std::make_unique<Host>(p.terminal, p.clock, p.speaker, p.pacer, *p.printer, p.files, p.programs,
                                 runningProgramDir());
  // The screen starts as the previous program of the suite left it.
  p.terminal.adopt(host_->video);
}

RealHost::~RealHost() {
  // What the program drew last is shown before the terminal is handed back.
  parts_->terminal.finish(&host_->video);
  host_.reset();
}

}  // namespace finovar
