// PrintGuarantee and ReportByDueYear: the printout byte for byte, the due
// year as text, the printer faults, and the cards of the screen report.
#include "tests/guarantee/garvel_fixture.h"
#include "tests/platform/scratch.h"

namespace finovar::testing {
namespace {

// Runs the due-year report on five stored guarantees and compares what reaches the printer or
// stands on the screen with literal text. A report script is the menu keys, a two-character year
// that needs no Enter, and an answer: B for the screen, another key for the printer.
// expectedPrintout() builds the bytes of one guarantee, and threePrintouts() joins those due in
// 91. Printer faults and the screen history have to be set before run(), which returns only when
// the program has stopped.
constexpr const char* kReport = "{Down}{Down}{Enter}";

// s must not be longer than n, since the difference is unsigned. Lengths are bytes, so umlauts
// have to come in CP437, one byte each.
std::string pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

// The printout of guarantee(number, return date, amount, principal) as the
// printer must receive it.
std::string expectedPrintout(const std::string& number, const std::string& returnDate, const std::string& amount,
                             const std::string& principal) {
  // Literals are split after an escape where the next letter is a hex digit (c, E, F), because the
  // escape would otherwise swallow it. The amount arrives already formatted to nine characters.
  const std::string seven(7, ' '), rule(66, '-'), crlf = "\r\n";
  return crlf + crlf +                                                 //
         "\x1bM\x1b" "E" + std::string(9, ' ') + rule + crlf +          //
         seven + "Urkundennummer: " + pad(number, 20) + "  Kontonummer:    " + pad("123456", 13) + crlf +  //
         seven + rule + crlf +                                                                           //
         seven + "Ausgabedatum  : 01.02.1990 ---------> R\x81" "ckkommdatum: " + returnDate + crlf +       //
         seven + rule + crlf +                                                                           //
         seven + "B\x81rgschaftsart: " + pad("Gew\x84hrleistung", 37) + crlf +                           //
         seven + "Auftraggeber  : " + pad(principal, 37) + crlf +                                        //
         seven + "Bauvorhaben   : " + pad("Neubau", 37) + crlf +                                         //
         seven + "Sicherheit    : " + amount + " DM" + crlf +                                            //
         crlf +                                                                                          //
         seven + "Art der ausgef\x81hrten Arbeiten: " + pad("Maurerarbeiten", 37) + crlf +               //
         seven + rule + crlf + "\x1b" "F";
}

class GarvelReport : public GarvelRun {
 protected:
  void SetUp() override {
    // Must come first: it empties the data directory that store() then writes into.
    GarvelRun::SetUp();
    // Only 1, 3 and 5 end in 91, and they add up to 100 + 300.50 + 500 = 900.50. Record 2 stands
    // between them with another year, so skipping is tested as well.
    store({guarantee("1", "31.12.1991", 100, "Erster"), guarantee("2", "31.12.1990", 200, "Zweiter"),
           guarantee("3", "30.06.1991", 300.5, "Dritter"), guarantee("4", "31.12.91  ", 400, "Vierter"),
           guarantee("5", "01.01.1991", 500, "Fuenfter")});
  }
  std::string threePrintouts() const {
    return expectedPrintout("1", "31.12.1991", "   100.00", "Erster") +
           expectedPrintout("3", "30.06.1991", "   300.50", "Dritter") +
           expectedPrintout("5", "01.01.1991", "   500.00", "Fuenfter");
  }
};

TEST_F(GarvelReport, PrinterGetsTheGuaranteesOfTheYearInRecordOrder) {
  // 31.12.91 and two blanks belongs to no year: record 4 is never printed.
  EXPECT_FALSE(run(std::string(kReport) + "91D"));
  EXPECT_EQ(host->printer.bytes, threePrintouts());
  EXPECT_EQ(attr(8, 22), makeAttr(0, 7)) << "back in the menu\n" << screen();
  EXPECT_EQ(row(21, 67, 7), "       ") << "the due-year frame is gone with the menu screen put back";
}

TEST_F(GarvelReport, AnyAnswerButBPrints) {
  EXPECT_FALSE(run(std::string(kReport) + "91x"));
  EXPECT_EQ(host->printer.bytes, threePrintouts());
}

TEST_F(GarvelReport, PrinterOffAtTheStartIsToldAndThePrintoutFollowsWholeOnceItIsOn) {
  host->terminal.keepHistory(true);
  // The script holds no key after D, so the program must try again by itself until the two faults
  // are used up.
  host->printer.failNext(PrinterFault::DeviceFault, 2);
  EXPECT_FALSE(run(std::string(kReport) + "91D"));
  EXPECT_TRUE(everShown(24, "Bitte schalten Sie Ihren Drucker ein."));
  EXPECT_EQ(host->printer.bytes, threePrintouts()) << "nothing lost, nothing printed twice";
}

TEST_F(GarvelReport, OutOfPaperHasItsOwnMessageAndTheGuaranteeIsPrintedAgainFromLineOne) {
  host->terminal.keepHistory(true);
  host->printer.failWrite(2, PrinterFault::OutOfPaper);
  EXPECT_FALSE(run(std::string(kReport) + "91D"));
  EXPECT_TRUE(everShown(24, "Bitte legen Sie Papier in den Drucker."));
  EXPECT_FALSE(everShown(24, "Bitte schalten Sie"));
  // Each guarantee is expected once, so no piece of the interrupted attempt may remain in front of
  // the repeat.
  EXPECT_EQ(host->printer.bytes, threePrintouts());
}

TEST_F(GarvelReport, EscWhileThePrinterIsOffGivesTheReportUp) {
  host->terminal.keepHistory(true);
  // Enough faults to keep the printer off until Esc is read; with only a few, a retry could
  // succeed first.
  host->printer.failNext(PrinterFault::DeviceFault, 1000);
  EXPECT_FALSE(run(std::string(kReport) + "91D{Esc}"));
  EXPECT_TRUE(everShown(24, "Druck abgebrochen"));
  EXPECT_TRUE(host->printer.bytes.empty()) << "no later guarantee is tried once the user gave up";
  EXPECT_EQ(attr(8, 22), makeAttr(0, 7)) << "back in the menu\n" << screen();
}

TEST_F(GarvelReport, AnotherPrinterErrorEndsOnlyThatGuaranteesPrintout) {
  host->printer.failWrite(1, PrinterFault::Other);
  EXPECT_FALSE(run(std::string(kReport) + "91D"));
  // Of the first guarantee only the closing ESC F arrives: the end sequence is still sent after
  // the error, and 3 and 5 then print whole.
  EXPECT_EQ(host->printer.bytes, "\x1b" "F" + expectedPrintout("3", "30.06.1991", "   300.50", "Dritter") +
                                     expectedPrintout("5", "01.01.1991", "   500.00", "Fuenfter"));
}

TEST_F(GarvelReport, ScreenShowsOneCardPerKeyAndTheTotal) {
  EXPECT_FALSE(run(std::string(kReport) + "91B"));
  EXPECT_EQ(row(3, 5, 71), "        Auflistung der Bürgschaften nach dem Fälligkeitsjahr :   91    ") << screen();
  EXPECT_EQ(row(8, 4, 73),
            "│   Urkundennummer: 1                     Kontonummer:    123456        │");
  EXPECT_EQ(row(15, 4, 73), "│   Sicherheit    : .......................................   100.00 DM │");
  EXPECT_EQ(attr(8, 4), makeAttr(0, 7));
  EXPECT_EQ(row(1, 1, 3), "▓▓▓");
  // Each key brings the next card: two keys for the third, a third key for the total, a fourth for
  // the menu.
  EXPECT_FALSE(run(std::string(kReport) + "91Bxx"));
  EXPECT_EQ(row(13, 24, 8), "Fuenfter") << "the third card over the others\n" << screen();
  EXPECT_FALSE(run(std::string(kReport) + "91Bxxx"));
  EXPECT_EQ(row(21, 5, 71), " Der Gesamt-Bürgschaftsbetrag für das ausgewählte Jahr =     900.50 DM ")
      << screen();
  EXPECT_NE(row(24).find("Keine Urkunde mehr für das gewählte Jahr gefunden."), std::string::npos);
  EXPECT_FALSE(run(std::string(kReport) + "91Bxxxx"));
  EXPECT_EQ(attr(8, 22), makeAttr(0, 7)) << "back in the menu\n" << screen();
  EXPECT_TRUE(host->printer.bytes.empty());
}

TEST_F(GarvelReport, TheYearAndTheAnswerAreOfferedAgainInTheSameRun) {
  // Report for 91 on the screen, then the year list: "91" is offered, Enter takes it.
  EXPECT_FALSE(run(std::string(kReport) + "91Bxxxx" + "{Down}{Enter}J{Enter}xxx"));
  EXPECT_EQ(row(22, 67, 13), "    900.50 DM") << screen();
  // The report again: Enter takes the year and the answer given last.
  EXPECT_FALSE(run(std::string(kReport) + "91Bxxxx" + std::string(kReport) + "{Enter}{Enter}"));
  EXPECT_EQ(row(3, 70, 2), "91") << screen();
}

TEST_F(GarvelReport, EmptyYearIsAskedAgainAndEscLeavesWithoutOutput) {
  EXPECT_FALSE(run(std::string(kReport) + "00"));
  EXPECT_EQ(row(21, 69, 2), "00") << "asked again\n" << screen();
  EXPECT_FALSE(run(std::string(kReport) + "{Esc}"));
  EXPECT_EQ(attr(8, 22), makeAttr(0, 7)) << screen();
  EXPECT_TRUE(host->printer.bytes.empty());
  // The refused year is the year given last: offered again, Enter takes it
  // (and it is refused again) instead of the 91 of the report before.
  EXPECT_FALSE(run(std::string(kReport) + "91Bxxxx" + kReport + "00{Enter}"));
  EXPECT_EQ(row(21, 69, 2), "00") << screen();
  EXPECT_EQ(row(24).find("Wollen Sie"), std::string::npos) << "still the year\n" << screen();
}

TEST_F(GarvelReport, DisplayedGuaranteeIsPrintedWithDAndTheChoiceComesBack) {
  // N finds guarantee 3 by its number, and D prints it in the same layout as the report, without
  // asking for a year.
  EXPECT_FALSE(run("{Down}{Enter}N3{Enter}D"));
  EXPECT_EQ(host->printer.bytes, expectedPrintout("3", "30.06.1991", "   300.50", "Dritter"));
  EXPECT_NE(row(24).find("(A)lle"), std::string::npos) << screen();
}

}  // namespace
}  // namespace finovar::testing

namespace finovar::testing {
namespace {

// A year total of a million or more takes the leading blank and the blank
// before the frame; one wider still says so. In euro the currency takes the
// blank before the frame, so a total of eight places no longer fits there
// and nothing is written over the frame. The printout's amount takes the
// blanks after it.
TEST_F(GarvelRun, WideYearTotalsAndAmountsAreShownWholeOrSaidToBeTooLarge) {
  const struct {
    const char* currency;
    std::vector<double> amounts;
    const char* total;  // row 21, columns 60 to 76
  } cases[] = {
      {"DM", std::vector<double>(11, 100000.0), "= 1100000.00 DM │"},
      {"DM", {99999999.99}, "= 99999999.99 DM│"},
      {"DM", {99999999.99, 1.0}, "=    zu groß DM │"},
      {"DM", {123.45}, "=     123.45 DM │"},
      {"EUR", std::vector<double>(11, 100000.0), "= 1100000.00 EUR│"},
      {"EUR", {99999999.99}, "=    zu groß EUR│"},
      {"EUR", {123.45}, "=     123.45 EUR│"},
  };
  for (const auto& c : cases) {
    testing::Setting currency("FINOVAR_WAEHRUNG", c.currency);
    SetUp();
    std::vector<GuaranteeRecord> records;
    for (double a : c.amounts) records.push_back(guarantee("1", "31.12.1991", a, "Huber"));
    store(records);
    EXPECT_FALSE(run(std::string(kReport) + "91B" + std::string(c.amounts.size(), 'x')));
    EXPECT_EQ(row(21, 60, 17), c.total) << screen();
  }
  SetUp();
  store({guarantee("1", "31.12.1991", 1234567.89, "Huber"), guarantee("2", "31.12.1991", 99999999.99, "Huber")});
  EXPECT_FALSE(run(std::string(kReport) + "91D"));
  EXPECT_NE(host->printer.bytes.find("Sicherheit    : 1234567.89 DM\r\n"), std::string::npos) << host->printer.bytes;
  EXPECT_NE(host->printer.bytes.find("Sicherheit    : 99999999.99 DM\r\n"), std::string::npos);
}

}  // namespace
}  // namespace finovar::testing
