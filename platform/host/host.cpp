#include "platform/host/host.h"

namespace finovar {

Host::Host(Terminal& terminal_, Clock& clock_, Speaker& speaker_, Pacer& pacer_, PrinterPort& printer_,
           RecordStore& files_, Programs& programs_, std::filesystem::path programDir_)
    : terminal(terminal_),
      keyboard(terminal_, video),
      clock(clock_),
      speaker(speaker_, terminal_, video),
      pacer(pacer_),
      printer(printer_),
      files(files_),
      programs(programs_),
      programDir(std::move(programDir_)) {}

void Host::pause(int steps) {
  present();
  // A program asked to end goes to its end without the waits on its way.
  if (!terminal.endRequested()) pacer.pause(steps);
}

int Host::startInPlace(std::string_view name, const std::vector<std::string>& args) {
  present();
  terminal.suspend(video);
  int err = programs.startInPlace(name, args);
  if (err != 0) terminal.resume(video);
  return err;
}

std::optional<int> Host::runChild(std::string_view name, const std::vector<std::string>& args) {
  present();
  terminal.suspend(video);
  std::optional<int> status = programs.runChild(name, args);
  terminal.resume(video);
  return status;
}

TestHost::TestHost(std::filesystem::path dataDir, Date today, std::filesystem::path programDir, FileIo& io)
    : clock(today),
      files(std::move(dataDir), io),
      host_(terminal, clock, speaker, pacer, printer, files, programs,
            programDir.empty() ? files.dataDir() : std::move(programDir)) {}

}  // namespace finovar
