#include "platform/printer/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "platform/terminal/cp437.h"
#include "platform/host/error_text.h"
#include "platform/printer/printer_targets.h"
#include "tests/platform/processes.h"
#include "tests/platform/scratch.h"

namespace finovar {
namespace {

using namespace std::chrono_literals;
using testing::ScratchDir;
using testing::Setting;

TEST(PrinterStatusByte, EachFaultLineIsRead) {
  struct Case {
    int status;
    PrinterFault fault;
  } cases[] = {
      {0x18, PrinterFault::None},         // selected, no error
      {0x98, PrinterFault::None},         // ... and not busy
      {0xD8, PrinterFault::None},         // ... and acknowledging
      {0x38, PrinterFault::OutOfPaper},   // paper out, error line quiet
      {0x30, PrinterFault::OutOfPaper},   // paper out with the error line active
      {0x20, PrinterFault::OutOfPaper},   // paper out and off line
      {0x08, PrinterFault::DeviceFault},  // off line
      {0x00, PrinterFault::DeviceFault},  // off line with the error line active (switched off)
      {0x10, PrinterFault::DeviceFault},  // on line, error line active
      {0x90, PrinterFault::DeviceFault},
  };
  for (const Case& c : cases) EXPECT_EQ(faultFromLpStatus(c.status), c.fault) << std::hex << c.status;
}

// A printer played by a script: each write takes the next answer (bytes
// accepted or -errno), the status byte is set by the test.
class ScriptedPort : public PortIo {
 public:
  int lpStatus(int) override {
    ++statusReads;
    return status;
  }
  long long write(int, const void* data, std::size_t n) override {
    long long answer = answers.empty() ? static_cast<long long>(n) : answers.front();
    if (!answers.empty()) answers.pop_front();
    if (answer > 0) {
      answer = std::min<long long>(answer, static_cast<long long>(n));
      taken.append(static_cast<const char*>(data), static_cast<std::size_t>(answer));
    }
    return answer;
  }
  void waitWritable(int, std::chrono::milliseconds most) override { waited += most; }
  void pause(std::chrono::milliseconds d) override { waited += d; }

  int status = 0x18;
  std::deque<long long> answers;
  std::string taken;
  int statusReads = 0;
  std::chrono::milliseconds waited{0};
};

TEST(SendToPort, APrinterIsAskedForItsStatusBeforeAndAfterWriting) {
  ScriptedPort port;
  port.status = 0x38;
  EXPECT_EQ(sendToPort(port, 3, TargetKind::Printer, "Zeile\r\n").fault, PrinterFault::OutOfPaper);
  EXPECT_EQ(port.taken, "");

  struct Case {
    long long answer;
    int statusAfter;
    PrinterFault fault;
  } failedWrites[] = {
      {-ENOSPC, 0x18, PrinterFault::OutOfPaper}, {-EIO, 0x18, PrinterFault::DeviceFault},
      {-EIO, 0x30, PrinterFault::OutOfPaper},    {-ENODEV, 0x18, PrinterFault::DeviceFault},
      {-EBADF, 0x08, PrinterFault::DeviceFault}, {-EBADF, 0x18, PrinterFault::Other},
  };
  for (const Case& c : failedWrites) {
    // The status turns bad together with the failed write.
    struct TurningPort : ScriptedPort {
      int after = 0x18;
      long long write(int fd, const void* data, std::size_t n) override {
        long long r = ScriptedPort::write(fd, data, n);
        if (r < 0) status = after;
        return r;
      }
    } turning;
    turning.after = c.statusAfter;
    turning.answers = {3, c.answer};
    PrinterStatus s = sendToPort(turning, 3, TargetKind::Printer, "abcdef");
    EXPECT_EQ(s.fault, c.fault) << c.answer << " " << c.statusAfter;
    EXPECT_EQ(turning.taken, "abc");
    if (s.fault == PrinterFault::Other) {
      EXPECT_EQ(s.detail, errorText(EBADF, ErrorContext::Printer));
    }
  }
}

TEST(SendToPort, ABusyTargetIsWaitedForButNotForEver) {
  ScriptedPort busy;
  busy.answers = {2, -EAGAIN, 0, -EINTR, -EAGAIN, 100};
  EXPECT_TRUE(sendToPort(busy, 3, TargetKind::Printer, "abcdef").ok());
  EXPECT_EQ(busy.taken, "abcdef");
  EXPECT_GE(busy.statusReads, 6);

  ScriptedPort stuck;
  stuck.answers = {2};
  for (int i = 0; i < 100000; ++i) stuck.answers.push_back(-EAGAIN);
  PrinterStatus s = sendToPort(stuck, 3, TargetKind::Printer, "abcdef", 5s);
  EXPECT_EQ(s.fault, PrinterFault::Other);
  EXPECT_FALSE(s.detail.empty());
  EXPECT_GE(stuck.waited, 5s);
  EXPECT_LE(stuck.waited, 6s);
}

TEST(SendToPort, AFileOrPipeNeverFaultsItsErrorsAreToldInGerman) {
  for (TargetKind kind : {TargetKind::File, TargetKind::Pipe}) {
    ScriptedPort port;
    port.answers = {-ENOSPC};
    PrinterStatus s = sendToPort(port, 3, kind, "abc");
    EXPECT_EQ(s.fault, PrinterFault::Other);
    EXPECT_EQ(utf8FromCp437(s.detail), "der Datenträger ist voll");
    EXPECT_EQ(port.statusReads, 0);
  }
  ScriptedPort device;
  device.answers = {-ENOSPC};
  EXPECT_EQ(sendToPort(device, 3, TargetKind::Device, "abc").fault, PrinterFault::OutOfPaper);
}

TEST(PrinterPort, WithoutTheSettingJobsAreAppendedToLpt1InTheDataDirectory) {
  ScratchDir dir;
  Setting none("FINOVAR_PRINTER", std::nullopt);
  testing::writeFile(dir / "LPT1.PRN", "alt\r\n");
  auto printer = makePrinterPort(dir.path());
  EXPECT_TRUE(printer
                  ->write("\x1b"
                          "E")
                  .ok());
  EXPECT_TRUE(printer->write("eins\r\n").ok());
  EXPECT_TRUE(printer->finish().ok());
  EXPECT_TRUE(printer->write("zwei\r\n").ok());
  EXPECT_TRUE(printer->finish().ok());
  EXPECT_EQ(testing::readFile(dir / "LPT1.PRN"),
            "alt\r\n\x1b"
            "Eeins\r\nzwei\r\n");
}

TEST(PrinterPort, APathSettingIsAFileInTheDataDirectoryOrAnywhere) {
  ScratchDir dir, other;
  {
    Setting target("FINOVAR_PRINTER", "druck.txt");
    auto printer = makePrinterPort(dir.path());
    EXPECT_TRUE(printer->write("relativ").ok());
    EXPECT_TRUE(printer->finish().ok());
  }
  {
    Setting target("FINOVAR_PRINTER", (other / "druck.txt").string());
    auto printer = makePrinterPort(dir.path());
    EXPECT_TRUE(printer->write("absolut").ok());
    EXPECT_TRUE(printer->finish().ok());
  }
  EXPECT_EQ(testing::readFile(dir / "druck.txt"), "relativ");
  EXPECT_EQ(testing::readFile(other / "druck.txt"), "absolut");

  Setting missingDir("FINOVAR_PRINTER", (dir / "fehlt" / "druck.txt").string());
  PrinterStatus s = makePrinterPort(dir.path())->write("x");
  EXPECT_EQ(s.fault, PrinterFault::Other);
  EXPECT_EQ(s.detail, errorText(ENOENT, ErrorContext::Printer));
}

// A setting that names one of the suite's own files, by any spelling or
// behind a link, prints nothing into it; the printer file takes the bytes.
TEST(PrinterPort, APathSettingNeverAppendsToTheSuitesOwnFiles) {
  ScratchDir dir;
  testing::writeFile(dir / "Konto.dat", "satz");
  std::filesystem::create_symlink("Konto.dat", dir / "drucker.txt");
  for (const char* setting : {"Konto.dat", "KONTO.DAT", "drucker.txt", "NUEBER.27", ".finovar-sperre"}) {
    Setting target("FINOVAR_PRINTER", setting);
    const PrinterStatus s = makePrinterPort(dir.path())->write("x");
    EXPECT_EQ(s.fault, PrinterFault::Other) << setting;
    EXPECT_EQ(s.detail, cp437("FINOVAR_PRINTER nennt eine Datei der Suite")) << setting;
  }
  EXPECT_EQ(testing::readFile(dir / "Konto.dat"), "satz");
  EXPECT_FALSE(std::filesystem::exists(dir / "NUEBER.27"));
  Setting printerFile("FINOVAR_PRINTER", "lpt1.prn");
  EXPECT_TRUE(makePrinterPort(dir.path())->write("x").ok());
  EXPECT_EQ(testing::readFile(dir / "lpt1.prn"), "x");
}

TEST(PrinterPort, AMissingDeviceIsADeviceFaultAndNoFileIsCreated) {
  std::string path = "/dev/finovar-test-lp-" + std::to_string(::getpid());
  Setting target("FINOVAR_PRINTER", path);
  EXPECT_EQ(makePrinterPort("/tmp")->write("x").fault, PrinterFault::DeviceFault);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PrinterPort, ACharacterDeviceWithoutPrinterStatusTakesTheBytes) {
  Setting target("FINOVAR_PRINTER", "/dev/null");
  auto printer = makePrinterPort("/tmp");
  EXPECT_TRUE(printer->write(std::string(200000, 'x')).ok());
  EXPECT_TRUE(printer->finish().ok());
}

TEST(PrinterPort, ACommandGetsTheBytesOfEachJob) {
  ScratchDir dir;
  Setting target("FINOVAR_PRINTER", "|cat >> '" + (dir / "out.prn").string() + "'");
  auto printer = makePrinterPort(dir.path());
  std::string big(300000, 'y');  // more than a pipe holds at once
  EXPECT_TRUE(printer->write("erste\r\n").ok());
  EXPECT_TRUE(printer->write(big).ok());
  EXPECT_TRUE(printer->finish().ok());
  EXPECT_EQ(testing::readFile(dir / "out.prn"), "erste\r\n" + big);
  EXPECT_TRUE(printer->write("zweite\r\n").ok());
  EXPECT_TRUE(printer->finish().ok());
  EXPECT_EQ(testing::readFile(dir / "out.prn"), "erste\r\n" + big + "zweite\r\n");
  EXPECT_TRUE(printer->finish().ok());  // no job open: nothing to report
}

TEST(PrinterPort, AFailingCommandIsAnOtherErrorInGermanOrItsOwnWords) {
  struct Case {
    const char* setting;
    const char* detailPart;
  } cases[] = {
      {"|exit 3", "Status 3"},
      {"|finovar-kein-solcher-befehl", "Druckbefehl nicht gefunden"},
      {"|echo Warteschlange gesperrt >&2; exit 1", "Warteschlange gesperrt"},
      {"|", "Druckbefehl"},
  };
  for (const Case& c : cases) {
    Setting target("FINOVAR_PRINTER", c.setting);
    auto printer = makePrinterPort("/tmp");
    PrinterStatus written = printer->write("Zeile\r\n");
    PrinterStatus finished = printer->finish();
    PrinterStatus failed = written.ok() ? finished : written;
    EXPECT_EQ(failed.fault, PrinterFault::Other) << c.setting;
    EXPECT_NE(failed.detail.find(c.detailPart), std::string::npos) << c.setting << ": " << failed.detail;
  }
}

TEST(PrinterPort, ACommandThatStopsReadingIsAnErrorNotTheEndOfTheProgram) {
  Setting target("FINOVAR_PRINTER", "|exit 0");
  auto printer = makePrinterPort("/tmp");
  PrinterStatus s = printer->write(std::string(1 << 20, 'x'));
  EXPECT_EQ(s.fault, PrinterFault::Other);
  EXPECT_EQ(utf8FromCp437(s.detail), "Druckbefehl endete vorzeitig");
  EXPECT_EQ(printer->finish().fault, PrinterFault::Other);
  // The next job starts the command again.
  EXPECT_TRUE(printer->write("x").ok());
}

TEST(PrinterPort, AHangingCommandIsGivenUpAndEnded) {
  auto printer = makeCommandPrinter("sleep 30", 300ms);
  EXPECT_EQ(printer->write(std::string(1 << 20, 'x')).fault, PrinterFault::Other);
  EXPECT_EQ(printer->finish().fault, PrinterFault::Other);
  EXPECT_TRUE(printer->write("x").ok());
  EXPECT_EQ(printer->finish().fault, PrinterFault::Other);  // still sleeping when its patience ran out
}

// The shell starts "sleep" as a command of its own: given up, the command
// is ended whole, not only the shell.
TEST(PrinterPort, TheObserverOfAWaitCanGiveUpAHangingCommandAtOnce) {
  const std::vector<std::string> sleeping = {"sleep", "30." + std::to_string(getpid())};
  auto printer = makeCommandPrinter(sleeping[0] + " " + sleeping[1] + "; true");  // the full patience of a minute
  std::chrono::milliseconds longest{0};
  printer->setWaitObserver([&](std::chrono::milliseconds waited) {
    longest = std::max(longest, waited);
    return waited < 200ms;
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(printer->write(std::string(1 << 20, 'x')).fault, PrinterFault::Other) << "the pipe fills up";
  EXPECT_EQ(printer->finish().fault, PrinterFault::Other);
  EXPECT_GE(longest, 200ms);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20s) << "given up, not waited out";
  for (int i = 0; i < 100 && test::processesRunning(sleeping) > 0; ++i) std::this_thread::sleep_for(20ms);
  EXPECT_EQ(test::processesRunning(sleeping), 0) << "nothing of the command stays";
}

TEST(MemoryPrinter, FailsTheWritesItIsToldTo) {
  MemoryPrinter printer;
  printer.failWrite(2, PrinterFault::DeviceFault);
  printer.failNext(PrinterFault::OutOfPaper, 0);
  EXPECT_TRUE(printer.write("a").ok());
  EXPECT_EQ(printer.write("b").fault, PrinterFault::DeviceFault);
  EXPECT_TRUE(printer.write("c").ok());
  printer.failNext(PrinterFault::OutOfPaper, 2);
  EXPECT_EQ(printer.write("d").fault, PrinterFault::OutOfPaper);
  EXPECT_EQ(printer.write("e").fault, PrinterFault::OutOfPaper);
  EXPECT_TRUE(printer.write("f").ok());
  EXPECT_EQ(printer.bytes, "acf");
  EXPECT_EQ(printer.writes, 6);
}

}  // namespace
}  // namespace finovar
