#pragma once
// The printer targets behind makePrinterPort: a file or device path, a
// command the bytes are piped to, or a PDF preview of each job. Also the loop that hands bytes to a target
// without ever blocking for good, over a small interface so that tests can
// play a printer.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer/printer.h"

namespace finovar {

// A target that takes no byte for this long is given up (a time-out is an
// Other error, not a fault worth retrying).
inline constexpr std::chrono::milliseconds kPrinterPatience{60000};

enum class TargetKind {
  File,     // a regular file: never a printer fault
  Device,   // another character device, a FIFO: errors read as device errors
  Printer,  // a printer device with a status byte
  Pipe,     // the input of a printer command
};

// The system calls the sending loop makes.
class PortIo {
 public:
  virtual ~PortIo() = default;
  virtual int lpStatus(int fd) = 0;                                       // status byte, or -errno
  virtual long long write(int fd, const void* data, std::size_t n) = 0;   // bytes taken, or -errno
  virtual void waitWritable(int fd, std::chrono::milliseconds most) = 0;  // until the target may take more
  virtual void pause(std::chrono::milliseconds d) = 0;
};

PortIo& systemPortIo();

// Sends all of `bytes`. A printer's status is read before every write and
// after a failed one; a target that takes nothing for `patience` fails.
// `observer`, when set, is told of every wait and may give it up.
PrinterStatus sendToPort(PortIo& io, int fd, TargetKind kind, std::string_view bytes,
                         std::chrono::milliseconds patience = kPrinterPatience, const PrinterWait& observer = {});

// The status for a failed system call on a target of this kind.
PrinterStatus statusFromPortErrno(TargetKind kind, int err);

std::unique_ptr<PrinterPort> makePathPrinter(std::filesystem::path path);
// How a failed command is named on the message line: `label` before its
// last words or its end ("Druckbefehl: ...", "Druckbefehl endete mit
// Status 1"), with each of `ownPrefixes` in turn (the command's own name,
// the file it names) taken off the front of its words.
struct CommandWords {
  std::string label = "Druckbefehl";
  std::vector<std::string> ownPrefixes;
};

// `command` runs through /bin/sh -c with the bytes on its standard input.
std::unique_ptr<PrinterPort> makeCommandPrinter(std::string command,
                                                std::chrono::milliseconds patience = kPrinterPatience,
                                                CommandWords words = {});
// Each job's bytes drawn into the PDF file `pdf` by the preview program
// `program` when the job ends (the file replaced).
std::unique_ptr<PrinterPort> makePreviewPrinter(std::filesystem::path pdf, std::filesystem::path program);

}  // namespace finovar
