#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bank/accounts.h"
#include "bank/transfer_record.h"
#include "bank_fixture.h"
#include "platform/terminal/cp437.h"
#include "printing/amount_text.h"

namespace finovar::testing {
namespace {

// Seven steps down from item one reach item eight; kShow takes one step more and reaches item
// nine.
constexpr const char* kEnter = "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}";
constexpr const char* kShow = "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}";

class Transfers : public BankRun {
 protected:
  void SetUp() override {
    BankRun::SetUp();
    append("benutzer.dat", userAccountLayout().encode(
                               {"Meyer, Hans", "Hauptstr. 1", "5300", "Bonn", "Sparkasse Bonn", "Bonn", "12",
                                "42", "38050000", "J"}));
    for (const char* name : {"Huber", "Hubertus AG", "Huber Fritz", "Zander"})
      append("Konto.dat", payeeAccountLayout().encode({name, "Weg 1", "8000", "Muenchen", "1", "Volksbank",
                                                       "Muenchen", "1", "777", "70090100", "Kd.-Nr. 5"}));
  }
  void append(const std::string& name, const std::string& bytes) {
    std::ofstream(dataDir / name, std::ios::binary | std::ios::app) << bytes;
  }
  std::string fileBytes(const std::string& name) const {
    std::ifstream in(dataDir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  TransferRecord transfer(Edition e, int n) const {
    const int len = transferRecordLength(e);
    return transferLayout(e).decode(fileBytes(transferFileName(e, "90")).substr((n - 1) * len, len));
  }
  void storeTransfers(Edition e, std::initializer_list<std::pair<const char*, float>> payeesAndAmounts) {
    for (const auto& [payee, amount] : payeesAndAmounts) {
      TransferRecord r;
      r.partyName = payee;
      r.partyCity = "Muenchen";
      r.transferDate = "01.02.1990";
      r.amount = amount;
      r.printOwnAccount = "N";
      append(transferFileName(e, "90"), transferLayout(e).encode(r));
    }
  }
  bool toned(double hz) const {
    for (const Tone& t : host->speaker.tones)
      if (t.hz == hz) return true;
    return false;
  }
};

TEST_F(Transfers, TheFirstTransferOfAYearIsNumberOneInEachEditionsFile) {
  EXPECT_FALSE(run(std::string(kEnter) + "42{Enter}Huber{Enter}n" + "Rechnung 4711{Enter}{Enter}12,5{Enter}" +
                   "15.06.1990" + "s{Esc}"));
  ASSERT_EQ(fileBytes("NUEBER.90").size(), 412u) << screen();
  const TransferRecord r = transfer(Edition::Standard, 1);
  EXPECT_EQ(r.ownName.substr(0, 11), "Meyer, Hans");
  EXPECT_EQ(r.partyName.substr(0, 6), "Huber ");
  EXPECT_EQ(r.textLine1.substr(0, 13), "Rechnung 4711");
  EXPECT_EQ(r.amount, 12.5f);
  EXPECT_EQ(r.transferDate, "15.06.1990");
  EXPECT_EQ(r.printOwnAccount.substr(0, 1), "J");

  SetUp();
  EXPECT_FALSE(run(std::string(kEnter) + "42{Enter}Huber{Enter}n" + "A1{Enter}{F1}{F1}{F1}{F1}{F1}" + "100000{Enter}" +
                       "15.06.1990" + "Bem{Enter}" + "s{Esc}",
                   Edition::Extended));
  ASSERT_EQ(fileBytes("UEBER.90").size(), 390u) << screen();
  EXPECT_EQ(transfer(Edition::Extended, 1).amount, 100000.0f);
  EXPECT_EQ(transfer(Edition::Extended, 1).remark.substr(0, 4), "Bem ");
  EXPECT_FALSE(std::filesystem::exists(dataDir / "NUEBER.90")) << "each edition has its own file";
}

TEST_F(Transfers, ThePayeeKeyIsSixCharactersExactly) {
  struct Case {
    const char* typed;
    const char* shown;  // the name at row 7, column 11
  };
  // The typed key is filled up to six characters before it is compared. "Huber" becomes "Huber "
  // and finds Huber but not Hubertus AG, while "Zande" becomes "Zande " and does not match Zander.
  const Case cases[] = {{"Huber", "Huber "}, {"Hubert", "Hubertus AG"}, {"Huber ", "Huber "}, {"Zande", ""}};
  for (const Case& c : cases) {
    SetUp();
    EXPECT_FALSE(run(std::string(kEnter) + "42{Enter}" + c.typed + "{Enter}"));
    if (*c.shown) {
      EXPECT_EQ(row(7, 11, static_cast<int>(std::string(c.shown).size())), c.shown) << c.typed << "\n" << screen();
      EXPECT_NE(row(24).find("(V)or"), std::string::npos) << screen();
    } else {
      EXPECT_NE(row(24).find("Empfänger dieser"), std::string::npos) << c.typed << "\n" << screen();
    }
  }
}

TEST_F(Transfers, BrowsingBeepsAtBothEnds) {
  // Zander is the last payee, so V finds no next one: it beeps and the name stays.
  EXPECT_FALSE(run(std::string(kEnter) + "42{Enter}Zander{Enter}v"));
  EXPECT_TRUE(toned(800));
  EXPECT_EQ(row(7, 11, 6), "Zander");
  SetUp();
  EXPECT_FALSE(run(std::string(kEnter) + "42{Enter}Huber{Enter}z"));
  EXPECT_TRUE(toned(800));
  EXPECT_EQ(row(7, 11, 6), "Huber ");
  SetUp();
  // Two steps forward lead over Hubertus AG to Huber Fritz. Browsing follows the file and is not
  // held to the key that was typed.
  EXPECT_FALSE(run(std::string(kEnter) + "42{Enter}Huber{Enter}vv"));
  EXPECT_FALSE(toned(800));
  EXPECT_EQ(row(7, 11, 11), "Huber Fritz");
}

TEST_F(Transfers, AmountBoundsAndTheYearOfTheDate) {
  // The two {Enter} leave both text lines empty and bring the script to the amount.
  const std::string toAmount = std::string(kEnter) + "42{Enter}Huber{Enter}n" + "{Enter}{Enter}";
  // 0.05 lies below the smallest amount of .1. The runs below type 100000, the upper bound itself,
  // and it is taken.
  EXPECT_FALSE(run(toAmount + "0,05{Enter}"));
  EXPECT_NE(row(24).find("minimal .1 bis maximal 100000"), std::string::npos) << screen();
  SetUp();
  // December of last year beeps and is asked again; next January is taken.
  EXPECT_FALSE(run(toAmount + "100000{Enter}" + "24.12.1989"));
  EXPECT_TRUE(toned(800));
  EXPECT_NE(row(24).find("F10 = Kalender"), std::string::npos) << screen();
  SetUp();
  EXPECT_FALSE(run(toAmount + "100000{Enter}" + "24.12.1989" + "02.01.1991"));
  EXPECT_NE(row(24).find("(S)peichern"), std::string::npos) << screen();
}

TEST_F(Transfers, F10ShowsTheCalendarUntilAKey) {
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(std::string(kEnter) + "42{Enter}Huber{Enter}n{Enter}{Enter}5{Enter}" + "15.06.1990" +
                   "{Esc}"));  // fields done; back to the menu
  SetUp();
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(std::string(kEnter) + "42{Enter}Huber{Enter}n{Enter}{Enter}5{Enter}" + "{F10}x"));
  bool calendar = false;
  // The x has closed the calendar by the end of the script, so it can be found only in the kept
  // screens.
  for (const VideoMemory& v : host->terminal.history())
    calendar = calendar || utf8FromCp437(v.text(8, 35, 24)).find("Juni") != std::string::npos;
  EXPECT_TRUE(calendar);
  EXPECT_EQ(row(8, 35, 24).find("Juni"), std::string::npos) << "the calendar is gone\n" << screen();
  EXPECT_EQ(row(17, 17, 10), "..........") << "nothing typed yet: the date is asked again\n" << screen();
}

TEST_F(Transfers, ADateIsAWholeRealDayInTheWorkingYearOrAskedAgain) {
  struct Case {
    const char* typed;
    bool stored;
  } cases[] = {
      {"31.02.1990", false}, {"ab.13.1990", false}, {"32.13.1990", false}, {"29.02.1990", false},
      {"31.12.1989", false}, {"28.02.1990", true},  {"01.01.1991", true},
      {"01.01.91{F10}x", false},  // F10 after part of a date never stores the part
  };
  for (const Case& c : cases) {
    SetUp();
    host->terminal.keepHistory(true);
    // After a date that is taken, the s answers the question about storing. After a refused one it
    // lands in the date field and nothing is written, so the file size tells the two apart.
    EXPECT_FALSE(run(std::string(kEnter) + "42{Enter}Huber{Enter}n{Enter}{Enter}5{Enter}" + c.typed + "s"));
    EXPECT_EQ(fileBytes("NUEBER.90").size(), c.stored ? 412u : 0u) << c.typed;
    if (!c.stored) {
      // The F10 case is excused from the tone: leaving a date half typed for the calendar need not
      // beep.
      EXPECT_TRUE(toned(800) || std::string(c.typed).find("F10") != std::string::npos) << c.typed;
    }
  }
}

TEST_F(Transfers, ARefusedStoreOffersStoringAgain) {
  RefusingIo io;
  io.err = ENOSPC;
  // The users and payees were written by SetUp before this host takes over, so the refusal meets
  // the program's own store and not the test data.
  host = std::make_unique<TestHost>(dataDir, Date{1990, 6, 15}, FINOVAR_BIN_DIR, io);
  EXPECT_FALSE(run(std::string(kEnter) + "42{Enter}Huber{Enter}n" + "Text{Enter}{Enter}5{Enter}15.06.1990" +
                   "s"));
  EXPECT_EQ(fileBytes("NUEBER.90").size(), 0u);
  EXPECT_NE(row(24).find("(S)peichern"), std::string::npos) << "nothing stored: S is offered again\n"
                                                             << screen();
  // host is a member of the fixture and io a local of this test, so host is given up while io
  // still exists.
  host.reset();
}

TEST_F(Transfers, ARecordThatCannotBeReadIsToldAndNeverWrittenBack) {
  storeTransfers(Edition::Extended, {{"Huber", 10.0f}, {"Zander", 20.0f}});
  const std::string before = fileBytes("UEBER.90");
  RefusingIo io;
  io.readErr = EIO;
  host = std::make_unique<TestHost>(dataDir, Date{1990, 6, 15}, FINOVAR_BIN_DIR, io);
  host->terminal.keepHistory(true);
  // The list of all: the first record cannot be read.
  EXPECT_FALSE(run(std::string(kShow) + "a", Edition::Extended));
  std::string said;
  // Row 24 is gathered from the kept screens because the message about the record is followed by
  // the one that the data have ended.
  for (const VideoMemory& v : host->terminal.history()) said += utf8FromCp437(v.text(24)) + "\n";
  EXPECT_NE(said.find("Nicht lesbar"), std::string::npos) << said;
  EXPECT_NE(row(24).find("keine weiteren Daten"), std::string::npos) << "no line waits for a key\n"
                                                                      << screen();
  // A change whose record cannot be read again (the file reopened since it was
  // shown) writes nothing.
  host.reset();
  SetUp();
  storeTransfers(Edition::Extended, {{"Huber", 10.0f}});
  // Reads begin to fail when one key is left, that is once ä has been taken and {Esc} remains. The
  // record is thus shown normally and fails when the change reads it again. The lambda looks host
  // up at the time of the call and so sees the one created next.
  io.refuseReads = [&] { return host->terminal.keysLeft() <= 1; };
  host = std::make_unique<TestHost>(dataDir, Date{1990, 6, 15}, FINOVAR_BIN_DIR, io);
  EXPECT_FALSE(run(std::string(kShow) + "e1{Enter}" + "e{F2}" + "ä{Esc}", Edition::Extended));
  // The single record stored here equals the first of the two stored above, so the first 390 bytes
  // of before serve for comparison.
  EXPECT_EQ(fileBytes("UEBER.90"), before.substr(0, 390));
  host.reset();
}

TEST_F(Transfers, TheListForOnePayeeAndItsTotal) {
  // Records 1, 3 and 5 match: "Hubertus AG" differs in the sixth character and "huber" in its
  // first letter. ESC comes at the third line, so 100000 is listed but not added: 10.25 + 20.5 =
  // 30.75.
  storeTransfers(Edition::Standard,
                 {{"Huber", 10.25f}, {"Hubertus AG", 1.0f}, {"Huber", 20.5f}, {"huber", 4.0f}, {"Huber", 100000.0f}});
  host->terminal.keepHistory(true);
  // Three matching lines, ESC after the third: the total is the first two.
  EXPECT_FALSE(run(std::string(kShow) + "nHuber{Enter}" + "xx{Esc}"));
  const VideoMemory* end = nullptr;
  // Later screens replace earlier ones, so end is left at the last screen that shows the total.
  for (const VideoMemory& v : host->terminal.history())
    if (utf8FromCp437(v.text(21, 2, 11)) == "Gesamtsumme") end = &v;
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(utf8FromCp437(end->text(21, 69, 12)), "    30.75 DM");
  EXPECT_EQ(utf8FromCp437(end->text(21, 2, 48)), "Gesamtsumme der Überweisungen für den Empfänger:");
  // The list lines: numbers 1, 3 and 5 only, amounts at columns 69 to 80.
  // (each line is written at row 18 and scrolled up one row)
  const std::string line5 = utf8FromCp437(end->text(17, 1, 80));
  EXPECT_EQ(line5.substr(0, 3), "  5") << line5;
  // substr counts bytes, so column 69 is index 68 as long as the text before it is plain ASCII.
  EXPECT_EQ(line5.substr(68, 12), "100000.00 DM");
  EXPECT_EQ(utf8FromCp437(end->text(16, 1, 3)), "  3");
  EXPECT_EQ(utf8FromCp437(end->text(15, 1, 3)), "  1");
  EXPECT_EQ(utf8FromCp437(end->text(15, 10, 26)), "Huber" + std::string(21, ' '));
}

// Seven amounts whose running sum in single precision reads 109473.30; the
// lines show amounts that add up to 109473.29, and so does the total.
TEST_F(Transfers, AListTotalIsTheSumOfTheAmountsItsLinesShow) {
  const std::initializer_list<std::pair<const char*, float>> seven = {
      {"Huber", 7896.65f},  {"Huber", 12875.41f}, {"Huber", 22448.84f}, {"Huber", 24362.05f},
      {"Huber", 5876.24f},  {"Huber", 23624.99f}, {"Huber", 12389.11f}};
  float single = 0;
  for (const auto& t : seven) single += t.second;
  ASSERT_EQ(amountText(single), "109473.30") << "the fixture shows the drift of a single sum";
  for (Edition e : {Edition::Extended, Edition::Standard}) {
    SetUp();
    storeTransfers(e, seven);
    EXPECT_FALSE(run(std::string(kShow) + "a" + std::string(7, 'x'), e));
    EXPECT_EQ(row(11, 69, 12), "  7896.65 DM") << screen();
    EXPECT_EQ(row(17, 69, 12), " 12389.11 DM") << screen();
    EXPECT_EQ(row(21, 69, 12), "109473.29 DM") << screen();
  }
}

TEST_F(Transfers, TheChangeStoresWhatWasTakenEscIncluded) {
  storeTransfers(Edition::Extended, {{"Huber", 10.0f}});
  const std::string before = fileBytes("UEBER.90");
  // F2 in the first field: nothing stored.
  EXPECT_FALSE(run(std::string(kShow) + "e1{Enter}ä{F2}", Edition::Extended));
  EXPECT_EQ(fileBytes("UEBER.90"), before);
  SetUp();
  storeTransfers(Edition::Extended, {{"Huber", 10.0f}});
  // DocumentNo1..DocumentExtra2 confirmed, DocumentNo3 changed, then ESC.
  EXPECT_FALSE(run(std::string(kShow) + "e1{Enter}ä{F1}{F1}{F1}{F1}" + "B-77{Enter}" + "{Esc}", Edition::Extended));
  const TransferRecord r = transfer(Edition::Extended, 1);
  EXPECT_EQ(r.documentNo3.substr(0, 5), "B-77 ");
  EXPECT_EQ(r.amount, 10.0f);
  EXPECT_EQ(r.partyName.substr(0, 6), "Huber ");
  EXPECT_EQ(fileBytes("UEBER.90").size(), 390u);
}

TEST_F(Transfers, ARangeOfOnePrintsOneFormOf24Lines) {
  storeTransfers(Edition::Standard, {{"Erster", 1.0f}, {"Zweiter", 2.0f}, {"Dritter", 3.0f}});
  EXPECT_FALSE(run(std::string(kShow) + "d3{Enter}3{Enter}"));
  const std::string& bytes = host->printer.bytes;
  std::size_t lines = 0;
  // Stepping over both bytes of a line end keeps it from being found again.
  for (std::size_t pos = 0; (pos = bytes.find("\r\n", pos)) != std::string::npos; pos += 2) ++lines;
  EXPECT_EQ(lines, 24u);
  EXPECT_NE(bytes.find("Dritter"), std::string::npos);
  EXPECT_EQ(bytes.find("Zweiter"), std::string::npos);
  EXPECT_NE(bytes.find("     3.00 DM"), std::string::npos);
  SetUp();
  storeTransfers(Edition::Standard, {{"Erster", 1.0f}, {"Zweiter", 2.0f}, {"Dritter", 3.0f}});
  // From 3 to 2 is refused before anything is sent, so the printer gets not even a closing code.
  EXPECT_FALSE(run(std::string(kShow) + "d3{Enter}2{Enter}"));
  EXPECT_TRUE(toned(100)) << "a reversed range sounds the low tone";
  EXPECT_TRUE(host->printer.bytes.empty());
}

}  // namespace
}  // namespace finovar::testing

namespace finovar::testing {
namespace {

// Adds nothing to Transfers but a suite name of its own.
class WideAmounts : public Transfers {};

TEST_F(WideAmounts, AValueWiderThanItsFormatIsShownWholeOrSaysTooLargeAndLeavesNothingBehind) {
  for (Edition e : {Edition::Standard, Edition::Extended}) {
    SetUp();
    storeTransfers(e, {{"Huber", 3.4e38f}, {"Huber", 99999999.0f}, {"Huber", 12.5f}});
    EXPECT_FALSE(run(std::string(kShow) + "e1{Enter}", e));
    const std::string huge = row(15, 24, 42);
    if (e == Edition::Extended) {
      EXPECT_EQ(huge, "339999995214436424907732413799364296704.00") << screen();
    } else {
      EXPECT_EQ(row(15, 54, 12), "     zu groß") << screen();
    }
    EXPECT_EQ(row(15, 68, 2), "DM") << "the frame and the DM stay\n" << screen();
    EXPECT_EQ(row(15, 79, 1), "║");
    SetUp();
    storeTransfers(e, {{"Huber", 3.4e38f}, {"Huber", 99999999.0f}, {"Huber", 12.5f}});
    EXPECT_FALSE(run(std::string(kShow) + "e1{Enter}e2{Enter}e3{Enter}", e));
    EXPECT_EQ(row(15, 24, 42), std::string(33, ' ') + "    12.50") << "no digit of the records before\n"
                                                                  << screen();
  }
}

TEST_F(WideAmounts, AListTotalOfAMillionKeepsItsDMOnTheScreen) {
  storeTransfers(Edition::Standard, {{"Huber", 600000.0f}, {"Huber", 500000.0f}});
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(std::string(kShow) + "a  "));  // a key after each listed line
  bool total = false, line = false;
  for (const VideoMemory& v : host->terminal.history()) {
    // 600000 + 500000 gives ten characters, so the total begins in column 68 instead of 69 and its
    // DM still ends in column 80.
    total = total || utf8FromCp437(v.text(21, 68, 13)) == "1100000.00 DM";
    // The list scrolls, so the line may stand in different rows on different screens; rows 3 to 20
    // are searched.
    for (int r = 3; r <= 20; ++r) line = line || utf8FromCp437(v.text(r, 69, 12)) == "600000.00 DM";
  }
  EXPECT_TRUE(total) << screen();
  EXPECT_TRUE(line);
}

}  // namespace
}  // namespace finovar::testing
