#pragma once
// Everything of the PC that a program of the suite uses, in one place: the
// screen, the keyboard, the clock, the loudspeaker, the printer port, the
// record files and program control. A program gets a Host and touches
// nothing else of the machine; tests build one with the headless terminal
// and test doubles.
#include <filesystem>
#include <memory>

#include "platform/host/clock.h"
#include "platform/files/data_lock.h"
#include "platform/terminal/headless_terminal.h"
#include "platform/terminal/keyboard.h"
#include "platform/host/pacer.h"
#include "platform/printer/printer.h"
#include "platform/host/programs.h"
#include "platform/files/record_file.h"
#include "platform/host/speaker.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/video.h"

namespace finovar {

// The loudspeaker as a program sounds it: the screen is brought up to date
// first, so that what the program drew stands while the tone plays.
class ScreenFirstSpeaker {
 public:
  ScreenFirstSpeaker(Speaker& speaker, Terminal& terminal, const VideoMemory& video)
      : speaker_(speaker), terminal_(terminal), video_(video) {}
  void tone(double hz, double ticks) {
    terminal_.present(video_);
    speaker_.tone(hz, ticks);
  }

 private:
  Speaker& speaker_;
  Terminal& terminal_;
  const VideoMemory& video_;
};

class Host {
 public:
  Host(Terminal& terminal, Clock& clock, Speaker& speaker, Pacer& pacer, PrinterPort& printer,
       RecordStore& files, Programs& programs, std::filesystem::path programDir);

  VideoMemory video;
  Terminal& terminal;
  Keyboard keyboard;
  Clock& clock;
  ScreenFirstSpeaker speaker;
  Pacer& pacer;
  PrinterPort& printer;
  RecordStore& files;
  Programs& programs;
  std::filesystem::path programDir;  // where the programs and delivered files are

  // Pause(n): the screen is brought up to date, then the wait (as before a tone).
  void pause(int steps);
  void present() { terminal.present(video); }

  // Starts another program of the suite in place of this one, handing over
  // the screen. Returns 0 when it took over (only under a test double), else
  // the errno value; the terminal is then taken back.
  int startInPlace(std::string_view name, const std::vector<std::string>& args = {});
  // Runs a child program of the suite and waits; the screen is handed over
  // and taken back (with what the child left on it). nullopt: did not start.
  std::optional<int> runChild(std::string_view name, const std::vector<std::string>& args = {});
};

// Whether a program keeps the data directory to itself while it runs (the
// programs that store records) or only reads it (the help programs).
enum class DataDirectoryUse { Shared, Exclusive };

// The host of a real run: the terminal of the process, the data directory =
// the current directory, the settings of the environment. A program that
// cannot have them (a setting unreadable, no terminal, the data directory
// held by another program) says so in German on standard error and ends
// before its screen.
class RealHost {
 public:
  explicit RealHost(DataDirectoryUse use = DataDirectoryUse::Shared);
  ~RealHost();
  Host& host() { return *host_; }
  // The exit status of the program: `normal`, or 128 + the number of the
  // signal that asked it to end (SIGINT, SIGTERM, SIGHUP; SIGHUP also when
  // the terminal went away), so that a caller can tell a killed run from a
  // normal end. The terminal is put back when the RealHost goes.
  int exitStatus(int normal = 0) const;
  struct Parts;

 private:
  std::optional<DataLock> lock_;
  std::unique_ptr<Parts> parts_;
  std::unique_ptr<Host> host_;
};

// The host of a test: headless terminal, fixed clock, recorded tones, a
// memory printer, record files in `dataDir`, recorded program starts.
class TestHost {
 public:
  // `programDir`: where delivered files (masks) are looked up after dataDir.
  // `io`: the system calls of the record files (a test double may fail them).
  explicit TestHost(std::filesystem::path dataDir, Date today = {1990, 6, 15},
                    std::filesystem::path programDir = {}, FileIo& io = systemFileIo());
  Host& host() { return host_; }
  HeadlessTerminal terminal;
  FixedClock clock;
  RecordingSpeaker speaker;
  Pacer pacer{0};
  MemoryPrinter printer;
  RecordStore files;
  RecordingPrograms programs;

 private:
  Host host_;
};

}  // namespace finovar
