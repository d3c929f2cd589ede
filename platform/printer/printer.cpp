#include "platform/printer/printer.h"

#include <strings.h>

#include <cstdlib>

#include "platform/files/output_target.h"
#include "platform/terminal/cp437.h"
#include "platform/printer/printer_targets.h"
#include "platform/host/programs.h"

namespace finovar {

namespace {

constexpr int kPaperOut = 0x20;
constexpr int kSelected = 0x10;
constexpr int kNoError = 0x08;  // the error line is active low

// Stands for a FINOVAR_PRINTER of "|" or "pdf:" with nothing after it, or
// one that names a file of the suite: printing would vanish without a word
// or damage that file, so every write says so.
class NoTargetPrinter : public PrinterPort {
 public:
  explicit NoTargetPrinter(std::string why) : why_(std::move(why)) {}
  PrinterStatus write(std::string_view) override { return {PrinterFault::Other, why_}; }
  PrinterStatus finish() override { return {}; }

 private:
  std::string why_;
};

bool isBlank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// Whether printing to `path` would append to one of the suite's own files
// (a record file, a mask, the lock), by its name or behind a link; the
// printer file is where printing goes.
bool namesASuiteFile(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
  for (const std::filesystem::path& p : {path, ec ? path : target}) {
    const std::string name = p.filename().string();
    if (isSuiteFileName(name) && ::strcasecmp(name.c_str(), "LPT1.PRN") != 0) return true;
  }
  return false;
}

}  // namespace

PrinterFault faultFromLpStatus(int status) {
  if (status & kPaperOut) return PrinterFault::OutOfPaper;
  if (!(status & kSelected)) return PrinterFault::DeviceFault;
  if (!(status & kNoError)) return PrinterFault::DeviceFault;
  return PrinterFault::None;
}

std::unique_ptr<PrinterPort> makePrinterPort(const std::filesystem::path& dataDir,
                                             const std::filesystem::path& programDir) {
  const char* setting = std::getenv("FINOVAR_PRINTER");
  std::string target = setting ? setting : "";
  if (target.empty()) return makePathPrinter(dataDir / "LPT1.PRN");
  if (target.front() == '|') {
    std::string command = target.substr(1);
    if (isBlank(command))
      return std::make_unique<NoTargetPrinter>(cp437("Kein Druckbefehl angegeben (FINOVAR_PRINTER)"));
    return makeCommandPrinter(std::move(command));
  }
  if (target.starts_with("pdf:")) {
    const std::string file = target.substr(4);
    if (isBlank(file))
      return std::make_unique<NoTargetPrinter>(cp437("Keine PDF-Datei angegeben (FINOVAR_PRINTER)"));
    std::filesystem::path pdf(file);
    const std::filesystem::path dir = programDir.empty() ? runningProgramDir() : programDir;
    return makePreviewPrinter(pdf.is_absolute() ? pdf : dataDir / pdf, dir / "druckvorschau");
  }
  std::filesystem::path path(target);
  if (!path.is_absolute()) path = dataDir / path;
  if (namesASuiteFile(path))
    return std::make_unique<NoTargetPrinter>(cp437("FINOVAR_PRINTER nennt eine Datei der Suite"));
  return makePathPrinter(path);
}

PrinterStatus printerWaitGivenUp() { return {PrinterFault::Other, cp437("Druck abgebrochen")}; }

PrinterStatus MemoryPrinter::write(std::string_view data) {
  if (hangFor.count() > 0) {
    // A target that takes nothing: waits as a real one would, told to the observer.
    for (std::chrono::milliseconds waited{0}; waited < hangFor; waited += std::chrono::milliseconds(50))
      if (waitObserver() && !waitObserver()(waited)) return printerWaitGivenUp();
  }
  ++writes;
  PrinterFault fault = PrinterFault::None;
  if (failAt_ == writes) {
    fault = failAtFault_;
    failAt_ = 0;
  } else if (failCount_ > 0) {
    fault = failFault_;
    --failCount_;
  } else if (randomEvery_ > 0) {
    randomState_ = randomState_ * 1103515245u + 12345u;
    const unsigned r = (randomState_ >> 16) & 0x7fff;
    if (r % static_cast<unsigned>(randomEvery_) == 0)
      fault = (r / static_cast<unsigned>(randomEvery_)) % 2 ? PrinterFault::DeviceFault : PrinterFault::OutOfPaper;
  }
  if (fault != PrinterFault::None) ++faults;
  if (fault != PrinterFault::None) return {fault, fault == PrinterFault::Other ? "Testfehler" : ""};
  bytes.append(data);
  return {};
}

}  // namespace finovar
