#include "bank/transfer_forms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "bank/transfer_record.h"
#include "bank_fixture.h"
#include "platform/terminal/cp437.h"
#include "printing/form_writer.h"

namespace finovar::testing {
namespace {

// Master records as they come from their files: every field at its width.
UserAccount sender(const char* flag) {
  // Decoding what was just encoded gives the fields the trailing blanks they have after a read
  // from the file. The form columns depend on those widths, so bare literals would not do as
  // input.
  return userAccountLayout().decode(userAccountLayout().encode(
      {"Meyer, Hans-Joachim", "Lindenstrasse 12a Hinterhaus", "8000", "Muenchen-Schwabing-Nord",
       "Stadtsparkasse Muenchen", "Muenchen", "7", "1234567890", "70150000", flag}));
}

// The agreement text is 23 characters long, one more than the 22 a transfer record keeps. A form
// printed from the input therefore ends in "!", one printed from a stored record does not.
PayeeAccount payee() {
  return payeeAccountLayout().decode(payeeAccountLayout().encode(
      {"Gartenbau Huber GmbH & Co. KG", "Am Anger 3", "8200", "Rosenheim-Westerndorf", "1",
       "Sparkasse Rosenheim", "Rosenheim", "9", "9876543210", "71150000", "Skonto 3% bei 10 Tagen!"}));
}

// Fills the document numbers and the remark of the extended edition as well as the text lines of
// the standard one, so one entry serves both. The second document number stays empty on purpose of
// the expected data: it appears as 25 blanks in the record and as a bare "Beleg-Nr. :" line on the
// form.
TransferEntry entry(float amount) {
  TransferEntry e;
  e.documentNo1 = "RE-4711";
  e.documentExtra1 = "120";
  e.documentNo3 = "GS-12";
  e.documentExtra3 = "7";
  e.textLine1 = "Rechnung 4711 vom 01.06.1990";
  e.textLine2 = "Kunden-Nr. 815";
  e.transferDate = "15.06.1990";
  e.amount = amount;
  e.remark = "Anzahlung Gartenhaus";
  return e;
}

std::string singleBytes(float f) {
  std::string b(4, '\0');
  // Copies the float's bytes in the order the machine holds them, so the expected amount is the
  // raw value and not a printed number.
  std::memcpy(b.data(), &f, 4);
  return b;
}

// A form of 24 lines: `lines` by number (codes that stand between two lines
// open the later one), the others empty, each ended with CR LF.
std::string form24(const std::string& before, std::map<int, std::string> lines) {
  std::string out = before;
  // operator[] adds an empty string for a number that is not in the map, which makes the blank
  // lines. That changes the map, so it is taken by value and the tests can keep theirs const.
  for (int n = 1; n <= 24; ++n) out += lines[n] + "\r\n";
  // An octal escape ends after three digits, so the F stays a letter of its own. Written in hex,
  // the F would be read as one more digit of the escape.
  return out + "\033F";
}

// A record as it comes back from the edition's file.
TransferRecord throughFile(Edition edition, const TransferRecord& r) {
  // Fields the edition does not store come back empty, the others at their full width.
  return transferLayout(edition).decode(transferLayout(edition).encode(r));
}

int lineEnds(const std::string& bytes) {
  int n = 0;
  // The search goes on two bytes further, behind the CR LF just counted; from p itself it would
  // find the same one forever.
  for (std::size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2)) ++n;
  return n;
}

const std::string kEsc = "\033";
const std::string kSI = "\x0f", kDC2 = "\x12";

TEST(TransferRecord, FieldsStandAtTheirOffsetsInBothEditions) {
  const TransferRecord r = makeTransferRecord(sender("J"), payee(), entry(100000.0f));
  const std::string extended = transferLayout(Edition::Extended).encode(r);
  const std::string standard = transferLayout(Edition::Standard).encode(r);
  // The sizes are asserted, not just expected, because substr throws when an offset below lies
  // beyond the end of the record.
  ASSERT_EQ(extended.size(), 390u);
  ASSERT_EQ(standard.size(), 412u);
  EXPECT_EQ(transferRecordLength(Edition::Extended), 390);
  EXPECT_EQ(transferRecordLength(Edition::Standard), 412);

  // The amount field is ten bytes wide: four bytes of the float, then six blanks.
  const std::string amount = singleBytes(100000.0f) + "      ";
  struct Case {
    const std::string& bytes;
    std::size_t offset;
    std::string expected;
  };
  // Offset plus length of one row gives the offset of the next, so the rows cover each record
  // without a gap: 361 + 22 = 383, 383 + 4 = 387, 387 + 3 = 390. The field can be wider than the
  // cut put into it: at offset 70 the bank name gets 17 characters and three blanks.
  const Case cases[] = {
      // the 240 bytes both editions share, filled with the cuts
      {extended, 0, "Meyer, Hans-Joachim       "},
      {extended, 26, "Lindenstrasse 12a Hi"},
      {extended, 46, "8000"},
      {extended, 50, "Muenchen-Schwabing-N"},
      {extended, 70, "Stadtsparkasse Mu   "},  // first 17 of the bank name
      {extended, 90, "Muenchen-Schwab     "},  // first 15 of the user's city
      {extended, 110, "1234567890  "},
      {extended, 122, "70150000  "},
      {extended, 132, "Gartenbau Huber GmbH & Co."},
      {extended, 158, "Rosenheim-Westernd  "},
      {extended, 178, "71150000    "},
      {extended, 190, "9876543210"},
      {extended, 200, "Sparkasse Rosenheim "},
      {extended, 220, "Rosenheim           "},
      {standard, 0, extended.substr(0, 240)},
      // extended edition
      {extended, 240, "RE-4711        120       "},
      {extended, 265, std::string(25, ' ')},
      {extended, 290, "GS-12          7         "},
      {extended, 315, "15.06.1990"},
      {extended, 325, amount},
      {extended, 335, "Anzahlung Gartenhaus      "},
      {extended, 361, "Skonto 3% bei 10 Tagen"},  // first 22 of the agreement
      {extended, 383, "J   "},
      {extended, 387, "   "},
      // standard edition
      {standard, 240, "Rechnung 4711 vom 01.06.1990            "},
      {standard, 280, "Kunden-Nr. 815                          "},
      {standard, 320, "15.06.1990"},
      {standard, 330, amount},
      {standard, 340, std::string(26, ' ')},
      {standard, 366, "Skonto 3% bei 10 Tagen"},
      {standard, 388, "J   "},
      {standard, 392, std::string(20, ' ')},
  };
  // Compares as many bytes as the expected text has, so its trailing blanks are part of the check.
  for (const Case& c : cases)
    EXPECT_EQ(c.bytes.substr(c.offset, c.expected.size()), c.expected) << "offset " << c.offset;
}

TEST(TransferRecord, ReadsBackWhatItsEditionStores) {
  const TransferRecord r = makeTransferRecord(sender("N"), payee(), entry(1234.56f));
  const TransferRecord extRecord = throughFile(Edition::Extended, r);
  EXPECT_EQ(extRecord.documentNo3, "GS-12          ");
  EXPECT_EQ(extRecord.remark, "Anzahlung Gartenhaus      ");
  // Exact comparison holds because the four bytes are copied both ways without arithmetic.
  EXPECT_EQ(extRecord.amount, 1234.56f);
  // An empty string, not 40 blanks: the extended record has no place for the text lines.
  EXPECT_EQ(extRecord.textLine1, "");
  const TransferRecord stdRecord = throughFile(Edition::Standard, r);
  EXPECT_EQ(stdRecord.textLine2, "Kunden-Nr. 815" + std::string(26, ' '));
  EXPECT_EQ(stdRecord.transferDate, "15.06.1990");
  EXPECT_EQ(stdRecord.amount, 1234.56f);
  EXPECT_EQ(stdRecord.printOwnAccount, "N   ");
  EXPECT_EQ(stdRecord.documentNo1, "");
  EXPECT_EQ(stdRecord.remark, "");
}

TEST(TransferRecord, FileNamesOfTheEditions) {
  EXPECT_EQ(transferFileName(Edition::Extended, "90"), "UEBER.90");
  EXPECT_EQ(transferFileName(Edition::Standard, "91"), "NUEBER.91");
}

// The forms written out column by column.
const std::string kPayeeLine3 = " 9876543210   Sparkasse Rosenheim Rosenheim           ";

TEST(TransferForms, ExtendedFromTheScreenWithTheOwnAccount) {
  const std::map<int, std::string> lines = {
      {1, " Gartenbau Huber GmbH & CRosenheim-Westernd 71150000"},
      {3, kPayeeLine3},
      {6, " Beleg-Nr. : RE-4711         120       "},
      {7, " Beleg-Nr. :                           "},
      {8, " Beleg-Nr. : GS-12           7            100000.00 DM"},
      {9, kSI + " Vereinbarung: Skonto 3% bei 10 Tagen!"},
      {10, " Bemerkung   : Anzahlung Gartenhaus      "},
      {11, kDC2 + kEsc + "P"},
      {14, " 1234567890Meyer, Hans-JoaLindenstrasse 18000 Muenchen-Schwab"},
  };
  const std::string expected = form24(kEsc + "P" + kEsc + "E", lines);
  EXPECT_EQ(enteredTransferForm(entry(100000.0f), sender("J"), payee()), expected);
}

TEST(TransferForms, ExtendedFromTheScreenWithoutTheOwnAccount) {
  const std::map<int, std::string> lines = {
      {1, " Gartenbau Huber GmbH & CRosenheim-Westernd 71150000"},
      {3, kPayeeLine3},
      {6, " Beleg-Nr. : RE-4711         120       "},
      {7, " Beleg-Nr. :                           "},
      {8, " Beleg-Nr. : GS-12           7                 0.10 DM"},
      {9, kSI + " Vereinbarung: Skonto 3% bei 10 Tagen!"},
      {10, " Bemerkung   : Anzahlung Gartenhaus      "},
      {11, kDC2},
  };
  const std::string expected = form24(kEsc + "P" + kEsc + "E", lines);
  EXPECT_EQ(enteredTransferForm(entry(0.1f), sender("N"), payee()), expected);
}

TEST(TransferForms, ExtendedRangeFromTheStoredRecord) {
  // The record has been through the file, so its widths show in the form: the bank code brings
  // four trailing blanks, the sender's account number two, and the agreement has lost its "!".
  const TransferRecord r =
      throughFile(Edition::Extended, makeTransferRecord(sender("J"), payee(), entry(19.99f)));
  const std::map<int, std::string> lines = {
      {1, " Gartenbau Huber GmbH & CRosenheim-Weste    71150000    "},
      {3, kPayeeLine3},
      {6, " Beleg-Nr. : RE-4711         120       "},
      {7, " Beleg-Nr. :                           "},
      {8, " Beleg-Nr. : GS-12           7                19.99 DM"},
      {9, kSI + " Vereinbarung: Skonto 3% bei 10 Tagen"},
      {10, " Bemerkung   : Anzahlung Gartenhaus      "},
      {11, kDC2 + kEsc + "P"},
      {14, " 1234567890  Meyer, Hans-JoaLindenstrasse 18000 Muenchen-Schwab"},
  };
  const std::string expected = form24(kEsc + "P" + kEsc + "E", lines);
  EXPECT_EQ(storedTransferForm(Edition::Extended, r, TransferPrint::Range), expected);
}

TEST(TransferForms, StandardSingleWithTheOwnAccount) {
  const TransferRecord r = makeTransferRecord(sender("J"), payee(), entry(100000.0f));
  const std::map<int, std::string> lines = {
      {1, "   " + kEsc + "E" + "Gartenbau Huber GmbH & CRosenheim-Weste"},
      {3, "   9876543210" + std::string(29, ' ') + "71150000    "},
      {5, "   Sparkasse Rosenheim Rosenheim-Westernd  "},
      {7, std::string(39, ' ') + "100000.00 DM"},
      {9, "   Rechnung 4711 vom 01.06.1990            "},
      {11, "   Kunden-Nr. 815                          "},
      {12, kEsc + "P"},
      {13, "   Meyer, Hans-JoaLindenstrasse 18000 Muenchen-Schwab"},
      {15, "   1234567890" + std::string(16, ' ') + "100000.00 DM"},
  };
  const std::string expected = form24("", lines);
  EXPECT_EQ(storedTransferForm(Edition::Standard, r, TransferPrint::Single), expected);
}

TEST(TransferForms, StandardRangeWithoutTheOwnAccount) {
  const TransferRecord r = makeTransferRecord(sender("N"), payee(), entry(250.5f));
  const std::map<int, std::string> lines = {
      {1, "   " + kEsc + "E" + "Gartenbau Huber GmbH & CRosenheim-Weste"},
      {3, "   9876543210" + std::string(29, ' ') + "71150000    "},
      {5, "   Sparkasse Rosenheim Rosenheim-Westernd  "},
      {7, std::string(39, ' ') + "   250.50 DM"},
      {9, "   Rechnung 4711 vom 01.06.1990            "},
      {11, "   Kunden-Nr. 815                          "},
  };
  const std::string expected = form24(kEsc + "P", lines);
  EXPECT_EQ(storedTransferForm(Edition::Standard, r, TransferPrint::Range), expected);
}

TEST(TransferForms, AnAmountWiderThanItsFormatKeepsTheFormsColumnsOrSaysTooLarge) {
  const TransferRecord huge = makeTransferRecord(sender("J"), payee(), entry(3.4e38f));
  const std::string standard = storedTransferForm(Edition::Standard, huge, TransferPrint::Single);
  EXPECT_NE(standard.find("\r\n" + std::string(6, ' ') + "339999995214436424907732413799364296704.00 DM\r\n"),
            std::string::npos)
      << "alone on its line, the whole value ending where the format ends";
  EXPECT_NE(standard.find("   1234567890" + std::string(16, ' ') + cp437("  zu groß DM")), std::string::npos)
      << "beside the account number it does not fit";
  const TransferRecord million = makeTransferRecord(sender("N"), payee(), entry(1100000.0f));
  const std::string extended = storedTransferForm(Edition::Extended, million, TransferPrint::Range);
  EXPECT_NE(extended.find(" Beleg-Nr. : GS-12           7" + std::string(11, ' ') + "1100000.00 DM"), std::string::npos)
      << extended;
  EXPECT_NE(storedTransferForm(Edition::Extended, huge, TransferPrint::Range).find("7" + std::string(12, ' ') + cp437("  zu groß DM")),
            std::string::npos);
}

// Flag, edition and use change what is on the lines but not how many there are. A form with one
// line more or less would shift the forms printed after it.
TEST(TransferForms, EveryFormIsTwentyFourLines) {
  for (const char* flag : {"J", "N"}) {
    const TransferRecord r = makeTransferRecord(sender(flag), payee(), entry(1.0f));
    EXPECT_EQ(lineEnds(enteredTransferForm(entry(1.0f), sender(flag), payee())), 24) << flag;
    for (Edition e : {Edition::Standard, Edition::Extended})
      for (TransferPrint use : {TransferPrint::Single, TransferPrint::Range})
        EXPECT_EQ(lineEnds(storedTransferForm(e, r, use)), 24) << flag;
  }
}

// Printing through the bank program's engine and the test printer.
class TransferPrinting : public BankRun {
 protected:
  // The base SetUp has to come first, as the program is built from its host. Message row 24 is the
  // row that shown searches, and shown finds nothing unless the history is kept.
  void SetUp() override {
    BankRun::SetUp();
    program = std::make_unique<BankProgram>(host->host(), Edition::Standard);
    program->eb.cell(BlockCell::MessageRow) = 24;
    host->terminal.keepHistory(true);
  }
  // Stores transfers 1..n with amounts 1, 2, 3, ... and opens the file.
  std::shared_ptr<RecordFile> storeTransfers(int n) {
    // 412 is the record length of the standard edition; the file is opened with it and numbered
    // from 1. The amount equals the number, so a form that is missing, repeated or out of place
    // shows up in the printed bytes.
    auto file = host->files.open(transferFileName(Edition::Standard, "90"), 412);
    for (int i = 1; i <= n; ++i) {
      const TransferRecord r = makeTransferRecord(sender("N"), payee(), entry(static_cast<float>(i)));
      EXPECT_TRUE(file->write(i, transferLayout(Edition::Standard).encode(r)).ok());
    }
    return file;
  }
  // Built from the record as made, while the range prints it as read from the file, so a match
  // covers the way through the file too.
  std::string formOf(int i) const {
    return storedTransferForm(Edition::Standard,
                              makeTransferRecord(sender("N"), payee(), entry(static_cast<float>(i))),
                              TransferPrint::Range);
  }
  // Looks through the kept screens, not just the last one, since a message may have been replaced
  // by the time the test asks.
  bool shown(const std::string& utf8) const {
    for (const auto& s : host->terminal.history())
      if (utf8FromCp437(s.text(24, 1, 80)).find(utf8) != std::string::npos) return true;
    return false;
  }
  // Belongs to the derived class and is therefore destroyed before host, from which it was built.
  std::unique_ptr<BankProgram> program;
};

// The form already ends in ESC F; the range sends the code once more after its last form, without
// a line end, so 24 lines remain.
TEST_F(TransferPrinting, RangeOfOnePrintsOneFormThenEmphasisOff) {
  auto file = storeTransfers(4);
  EXPECT_TRUE(printTransferRange(*program, *file, 3, 3));
  EXPECT_EQ(host->printer.bytes, formOf(3) + kEsc + "F");
  EXPECT_EQ(lineEnds(host->printer.bytes), 24);
}

TEST_F(TransferPrinting, APrinterGoingOffAtRandomPrintsEveryFormWholeAndInOrder) {
  auto file = storeTransfers(60);
  // The history is switched off for this long run, which does not call shown.
  host->printer.failAtRandom(3, 1990);
  host->terminal.keepHistory(false);
  EXPECT_TRUE(printTransferRange(*program, *file, 1, 60));
  std::string expected;
  for (int i = 1; i <= 60; ++i) expected += formOf(i);
  EXPECT_EQ(host->printer.bytes, expected + kEsc + "F") << "each form once, whole, in order";
  // Makes sure the run really met faults; without them the byte comparison would prove little.
  EXPECT_GT(host->printer.faults, 10);
  // Sixty forms and the closing ESC F are one write apiece, 61 together, and a failed write adds
  // one more.
  EXPECT_EQ(host->printer.writes, 61 + host->printer.faults) << "only the failed forms were sent again";
}

TEST_F(TransferPrinting, AFaultInTheThirdFormReprintsOnlyThatFormAndGoesOn) {
  auto file = storeTransfers(5);
  // One form is one write, so the third write is the third form. It leaves no bytes behind when it
  // fails and is sent again whole.
  host->printer.failWrite(3, PrinterFault::OutOfPaper);
  EXPECT_TRUE(printTransferRange(*program, *file, 1, 4));
  EXPECT_EQ(host->printer.bytes, formOf(1) + formOf(2) + formOf(3) + formOf(4) + kEsc + "F");
  EXPECT_TRUE(shown("*▌ Bitte den Drucker einschalten. / Oder Papier einlegen. ▌"));
}

TEST_F(TransferPrinting, AnotherErrorEndsTheRangeWithEmphasisOff) {
  auto file = storeTransfers(4);
  // Unlike a lack of paper, this fault is not tried again: form 2 is dropped, the range returns
  // false, and ESC F is still sent.
  host->printer.failWrite(2, PrinterFault::Other);
  EXPECT_FALSE(printTransferRange(*program, *file, 1, 4));
  EXPECT_EQ(host->printer.bytes, formOf(1) + kEsc + "F");
  EXPECT_TRUE(shown("* Druckfehler: Testfehler"));
}

TEST_F(TransferPrinting, AMissingRecordEndsTheRangeAndIsTold) {
  auto file = storeTransfers(2);
  // Two records are stored, so form 2 is printed before the read of number 3 fails.
  EXPECT_FALSE(printTransferRange(*program, *file, 2, 3));
  EXPECT_EQ(host->printer.bytes, formOf(2) + kEsc + "F");
  EXPECT_TRUE(shown("* Überweisung Nr. 3 nicht lesbar"));
}

TEST_F(TransferPrinting, TheSingleFormShowsItsOwnPrinterMessage) {
  // Three failures and then success make four writes. Nothing follows the form, which brings its
  // own ESC F, and the message is worded differently from that of a range.
  host->printer.failNext(PrinterFault::DeviceFault, 3);
  const std::string form = enteredTransferForm(entry(5.0f), sender("J"), payee());
  EXPECT_TRUE(printTransferForm(*program, form));
  EXPECT_EQ(host->printer.bytes, form);
  EXPECT_EQ(host->printer.writes, 4);
  EXPECT_TRUE(shown("* Bitte Drucker einschalten. / Oder Papier einlegen. ▌"));
}

}  // namespace
}  // namespace finovar::testing
