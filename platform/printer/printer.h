#pragma once
// The printer port: a byte sink that reports the PC's two printer faults,
// device fault (printer off or off line, code 25) and out of paper (code
// 27), and any other error. FINOVAR_PRINTER chooses the target: a file or
// device path (appended; for a parallel or USB printer device the status is
// read from the device; never one of the suite's own files but LPT1.PRN), "|command" (the bytes piped to the command), or
// "pdf:FILE" (each print job drawn as a PDF into FILE by the druckvorschau
// program beside the running one, FILE replaced). Without the setting the
// bytes are appended to LPT1.PRN in the data directory.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace finovar {

enum class PrinterFault {
  None,
  DeviceFault,  // 25: off, off line or a printer error
  OutOfPaper,   // 27
  Other,        // anything else (no permission, disk full, the command failed)
};

struct PrinterStatus {
  PrinterFault fault = PrinterFault::None;
  std::string detail;  // the system's words for an Other error, for the user (CP437)
  bool ok() const { return fault == PrinterFault::None; }
};

// Told, about every 50 ms, how long the current write or job end has been
// waiting for a target that takes nothing; false gives the wait up (the
// call then fails with `printerWaitGivenUp()`).
using PrinterWait = std::function<bool(std::chrono::milliseconds waited)>;
PrinterStatus printerWaitGivenUp();

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  void setWaitObserver(PrinterWait observer) { observer_ = std::move(observer); }
  const PrinterWait& waitObserver() const { return observer_; }
  // Sends bytes; opens the target on first use.
  virtual PrinterStatus write(std::string_view bytes) = 0;
  // Ends a print job: flushes and closes the target (a piped command is
  // waited for and its failure reported).
  virtual PrinterStatus finish() = 0;

 private:
  PrinterWait observer_;
};

// The target FINOVAR_PRINTER names (default: dataDir / "LPT1.PRN"; a
// relative path is taken in the data directory). A path is a printer device
// when it is a character device that answers the printer status request;
// a path under /dev/ is never created. `programDir`: where the druckvorschau
// program is (empty: the running program's directory).
std::unique_ptr<PrinterPort> makePrinterPort(const std::filesystem::path& dataDir,
                                             const std::filesystem::path& programDir = {});

// The fault a parallel or USB printer's status byte shows (the byte the
// printer status request returns: 0x20 paper out, 0x10 selected, 0x08 error
// line, active low). Each line is looked at, whatever the others say.
PrinterFault faultFromLpStatus(int status);

// A printer for tests: collects the bytes, and can be told to fail.
class MemoryPrinter : public PrinterPort {
 public:
  PrinterStatus write(std::string_view bytes) override;
  PrinterStatus finish() override { return {}; }
  // The next `count` writes fail with `fault` (and print nothing).
  void failNext(PrinterFault fault, int count = 1) { failFault_ = fault, failCount_ = count; }
  // Write number `n` (counted from 1 over the whole run) fails once.
  void failWrite(int n, PrinterFault fault) { failAt_ = n, failAtFault_ = fault; }
  // From now on a write goes off line or runs out of paper at random, about
  // one write in `every` (a seeded, repeatable sequence); 0 stops it.
  void failAtRandom(int every, unsigned seed = 1) { randomEvery_ = every, randomState_ = seed; }
  int faults = 0;  // writes that failed
  std::string bytes;
  int writes = 0;
  // Each write waits this long (in steps told to the wait observer) first.
  std::chrono::milliseconds hangFor{0};

 private:
  PrinterFault failFault_ = PrinterFault::None;
  int failCount_ = 0;
  int failAt_ = 0;
  PrinterFault failAtFault_ = PrinterFault::None;
  int randomEvery_ = 0;
  unsigned randomState_ = 1;
};

}  // namespace finovar
