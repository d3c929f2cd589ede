#include "printing/print_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/terminal/cp437.h"
#include "printing/form_writer.h"

namespace finovar {
namespace {

// A memory printer whose end of job can fail, as a piped print command can.
class TestPrinter : public MemoryPrinter {
 public:
  PrinterStatus finish() override {
    ++finishes;
    return finishStatus;
  }
  PrinterStatus finishStatus;
  int finishes = 0;
};

class PrintJobTest : public ::testing::Test {
 protected:
  PrintJobTest()
      : t(std::filesystem::temp_directory_path()),
        host(t.terminal, t.clock, t.speaker, t.pacer, printer, t.files, t.programs, t.files.dataDir()),
        engine(host) {
    eb.cell(BlockCell::MessageRow) = 24;
  }

  PrintJob job() { return PrintJob(host, engine, eb, {cp437("* Drucker aus ▌"), cp437("* Kein Papier ▌")}); }
  // The message row as the engine writes it: a blank, then the text.
  std::string messageLine(std::size_t length) const {
    return t.terminal.text(24, 12, static_cast<int>(length));
  }
  bool messageShown(const std::string& utf8) const {
    for (const auto& screen : t.terminal.history())
      if (utf8FromCp437(screen.text(24, 11, 69)).find(utf8) != std::string::npos) return true;
    return false;
  }

  TestHost t;
  TestPrinter printer;
  Host host;
  Engine engine;
  EntryBlock eb;
  const std::vector<std::string> forms = {"form 1\r\n", "form 2\r\n", "form 3\r\n", "form 4\r\n",
                                          "form 5\r\n"};
};

TEST_F(PrintJobTest, AFaultInTheThirdFormReprintsOnlyTheThirdAndGoesOn) {
  printer.failWrite(3, PrinterFault::DeviceFault);
  t.terminal.keepHistory(true);
  PrintJob j = job();
  for (const auto& f : forms) EXPECT_TRUE(j.print(f));
  const PrintOutcome out = j.finish();
  EXPECT_TRUE(out.completed());
  EXPECT_EQ(out.formsPrinted, 5);
  EXPECT_EQ(printer.bytes, "form 1\r\nform 2\r\nform 3\r\nform 4\r\nform 5\r\n");
  EXPECT_EQ(printer.writes, 6);
  EXPECT_EQ(printer.finishes, 1);
  EXPECT_TRUE(messageShown("* Drucker aus ▌"));
}

TEST_F(PrintJobTest, EachFaultShowsItsMessageAndWaitsForAKeyBeforeTheNextTry) {
  t.terminal.type("abc");
  t.terminal.keepHistory(true);
  printer.failNext(PrinterFault::OutOfPaper, 2);
  PrintJob j = job();
  EXPECT_TRUE(j.print(forms[0]));
  EXPECT_EQ(printer.bytes, forms[0]);
  EXPECT_EQ(printer.writes, 3);
  EXPECT_EQ(t.terminal.keysLeft(), 1u);  // one key taken before each retry
  EXPECT_TRUE(messageShown("* Kein Papier ▌"));
  EXPECT_FALSE(messageShown("* Drucker aus ▌"));
}

TEST_F(PrintJobTest, AnotherErrorEndsTheFormWithEmphasisOffAndIsTold) {
  printer.failWrite(2, PrinterFault::Other);
  PrintJob j = job();
  EXPECT_TRUE(j.print(forms[0]));
  EXPECT_FALSE(j.print(forms[1]));
  const PrintOutcome out = j.finish(printcode::EmphasisOff);
  EXPECT_FALSE(out.completed());
  EXPECT_EQ(out.failure.fault, PrinterFault::Other);
  EXPECT_EQ(out.formsPrinted, 1);
  EXPECT_EQ(printer.bytes, "form 1\r\n\033F");  // the closing is not sent a second time
  EXPECT_EQ(printer.finishes, 1);
  EXPECT_EQ(messageLine(25), "* Druckfehler: Testfehler");
}

TEST_F(PrintJobTest, TheClosingBytesGoOutAfterTheLastFormAlsoAfterAFault) {
  PrintJob j = job();
  EXPECT_TRUE(j.print(forms[0]));
  printer.failNext(PrinterFault::DeviceFault);
  EXPECT_TRUE(j.finish(printcode::EmphasisOff).completed());
  EXPECT_EQ(printer.bytes, "form 1\r\n\033F");
}

TEST_F(PrintJobTest, AFailedEndOfJobIsNotReportedAsPrinted) {
  printer.finishStatus = {PrinterFault::Other, cp437("Druckbefehl endete mit Status 1")};
  PrintJob j = job();
  EXPECT_TRUE(j.print(forms[0]));
  const PrintOutcome out = j.finish();
  EXPECT_FALSE(out.completed());
  EXPECT_EQ(messageLine(46), "* Druckfehler: Druckbefehl endete mit Status 1");
}

TEST_F(PrintJobTest, AnErrorAlreadyToldIsNotToldAgainAtTheEndOfTheJob) {
  // A piped command that stopped reading fails the write and then its end.
  printer.failWrite(1, PrinterFault::Other);
  printer.finishStatus = {PrinterFault::Other, cp437("Druckbefehl endete mit Status 1")};
  t.terminal.keepHistory(true);
  PrintJob j = job();
  EXPECT_FALSE(j.print(forms[0]));
  EXPECT_FALSE(j.finish().completed());
  EXPECT_EQ(printer.finishes, 1);
  EXPECT_TRUE(messageShown("* Druckfehler: Testfehler"));
  EXPECT_FALSE(messageShown("Status 1"));
}

TEST_F(PrintJobTest, EscDuringAFaultThatStaysGivesThePrintingUpAndOtherKeysTryAgain) {
  printer.failNext(PrinterFault::DeviceFault, 1000);
  t.terminal.type("xy{Esc}z");
  t.terminal.keepHistory(true);
  PrintJob j = job();
  EXPECT_FALSE(j.print(forms[0]));
  const PrintOutcome out = j.finish();
  EXPECT_TRUE(out.cancelled);
  EXPECT_FALSE(out.completed());
  EXPECT_EQ(out.formsPrinted, 0);
  EXPECT_EQ(printer.writes, 4);  // three tries, then ESC "F", which the printer does not take
  EXPECT_EQ(printer.bytes, "");
  EXPECT_EQ(t.terminal.keysLeft(), 1u);
  EXPECT_EQ(messageLine(19), "* Druck abgebrochen");
}

TEST_F(PrintJobTest, AGivenUpPrintEndsWithEmphasisOffWhenThePrinterTakesIt) {
  printer.failNext(PrinterFault::OutOfPaper, 1);
  t.terminal.type("{Esc}");
  PrintJob j = job();
  EXPECT_FALSE(j.print(forms[0]));
  EXPECT_FALSE(j.print(forms[1])) << "a job given up prints nothing more";
  EXPECT_TRUE(j.finish(printcode::EmphasisOff).cancelled);
  EXPECT_EQ(printer.bytes, "\033F");
}

TEST_F(PrintJobTest, AProgramAskedToEndStopsRetryingAtOnce) {
  printer.failNext(PrinterFault::DeviceFault, 1000000);
  t.terminal.requestEnd();
  PrintJob j = job();
  EXPECT_FALSE(j.print(forms[0]));
  EXPECT_TRUE(j.finish().cancelled);
  EXPECT_LE(printer.writes, 2);
}

TEST_F(PrintJobTest, ATargetThatTakesNothingIsToldAndEscGivesThePrintingUp) {
  printer.hangFor = std::chrono::seconds(30);
  t.terminal.type("x{Esc}");
  t.terminal.keepHistory(true);
  PrintJob j = job();
  EXPECT_FALSE(j.print(forms[0]));
  EXPECT_TRUE(j.finish().cancelled);
  EXPECT_EQ(printer.bytes, "");
  EXPECT_TRUE(messageShown("Drucke ...  Esc = Abbruch"));
  EXPECT_EQ(messageLine(19), "* Druck abgebrochen");
}

TEST_F(PrintJobTest, ASlowTargetThatTakesTheFormInTheEndPrintsIt) {
  printer.hangFor = std::chrono::milliseconds(1500);
  t.terminal.type("ab");  // keys other than ESC do not give up
  t.terminal.keepHistory(true);
  PrintJob j = job();
  EXPECT_TRUE(j.print(forms[0]));
  EXPECT_TRUE(j.finish().completed());
  EXPECT_EQ(printer.bytes, forms[0]);
  EXPECT_TRUE(messageShown("Drucke ...  Esc = Abbruch"));
}

TEST(PrintFailureText, NamesTheErrorOrSaysThePrinterReportedOne) {
  EXPECT_EQ(utf8FromCp437(printFailureText({PrinterFault::Other, cp437("Datenträger voll")})),
            "* Druckfehler: Datenträger voll");
  EXPECT_EQ(utf8FromCp437(printFailureText({PrinterFault::Other, ""})),
            "* Druckfehler: der Drucker meldet einen Fehler");
}

}  // namespace
}  // namespace finovar
