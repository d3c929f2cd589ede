#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "bank/deduction_form.h"
#include "bank/deduction_record.h"
#include "bank_fixture.h"
#include "platform/terminal/cp437.h"
#include "printing/amount_text.h"
#include "tests/platform/scratch.h"

namespace finovar::testing {
namespace {

const std::string kNewDeduction = menu(12);
const std::string kShowDeductions = menu(13);
constexpr const char* kPosition1 = "1{Enter}2{Enter}A-77{Enter}10{Enter}10{Enter}";  // 10 x 10.00

std::string singleBytes(float f) {
  std::string b(4, '\0');
  std::memcpy(b.data(), &f, 4);
  return b;
}

class Deductions : public BankRun {
 protected:
  // The rate of the files of the time unless a test sets another.
  testing::Setting defaultRate{"FINOVAR_MWST", std::nullopt};
  std::string fileBytes(const std::string& name = "KUERZ.90") const {
    std::ifstream in(dataDir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  DeductionRecord deduction(int n) const { return decodeDeduction(fileBytes().substr((n - 1) * 600, 600)); }
  void store(const DeductionRecord& r, const std::string& tail = "") {
    std::string bytes = encodeDeduction(r);
    if (!tail.empty()) bytes.replace(551, tail.size(), tail);
    std::ofstream(dataDir / "KUERZ.90", std::ios::binary | std::ios::app) << bytes;
  }
  static DeductionRecord sample(const char* invoice, float net) {
    DeductionRecord r;
    r.invoiceNo = invoice;
    r.transferDate = "15.06.1990";
    r.payeeName = "Huber";
    r.positions[0] = {"1", "2", "A-77", 10, net / 10, net};
    r.netTotal = net;
    r.reason = "Zu teuer";
    return r;
  }
  bool toned(double hz) const {
    for (const Tone& t : host->speaker.tones)
      if (t.hz == hz) return true;
    return false;
  }
  bool atMenu() const { return row(3).find("H A U P T M E N") != std::string::npos; }
};

TEST(DeductionRecord, FieldsStandAtTheirBytes) {
  DeductionRecord r;
  r.invoiceNo = "RE-4711";
  r.transferDate = "15.06.1990";
  r.payeeName = "Huber";
  r.positions[0] = {"1", "12", "A-77", 2.5f, 4.0f, 10.0f};
  r.positions[9] = {"9999", "1", "Z", 500, 9999, 4999500};
  r.netTotal = 4999510;
  r.reason = "Ware beschaedigt";
  const std::string b = encodeDeduction(r);
  ASSERT_EQ(b.size(), 600u);
  EXPECT_EQ(b.substr(0, 13), "RE-4711      ");
  EXPECT_EQ(b.substr(13, 10), "15.06.1990");
  EXPECT_EQ(b.substr(23, 13), "Huber        ");
  EXPECT_EQ(b.substr(36, 4), "1   ");
  EXPECT_EQ(b.substr(40, 4), "12  ");
  EXPECT_EQ(b.substr(44, 12), "A-77        ");
  EXPECT_EQ(b.substr(56, 6), singleBytes(2.5f) + "  ");
  EXPECT_EQ(b.substr(62, 10), singleBytes(4.0f) + "      ");
  EXPECT_EQ(b.substr(72, 10), singleBytes(10.0f) + "      ");
  EXPECT_EQ(b.substr(36 + 46, 46), std::string(4, ' ') + std::string(16, ' ') + singleBytes(0) + "  " +
                                        singleBytes(0) + "      " + singleBytes(0) + "      ")
      << "an empty position: blank texts, numbers 0";
  EXPECT_EQ(b.substr(36 + 9 * 46, 4), "9999");
  EXPECT_EQ(b.substr(496, 10), singleBytes(4999510) + "      ");
  EXPECT_EQ(b.substr(506, 45), "Ware beschaedigt" + std::string(29, ' '));
  EXPECT_EQ(b.substr(551), std::string(49, ' '));
  const DeductionRecord back = decodeDeduction(b);
  EXPECT_EQ(back.positions[9].netAmount, 4999500.0f);
  EXPECT_EQ(back.reason.substr(0, 16), "Ware beschaedigt");

  // A change keeps the bytes the program never writes.
  std::string old = b;
  old.replace(551, 49, std::string(49, 'T'));
  EXPECT_EQ(encodeDeduction(r, old).substr(551), std::string(49, 'T'));
  // A short (damaged) record reads as blanks and zeros.
  EXPECT_EQ(decodeDeduction(b.substr(0, 100)).netTotal, 0.0f);
}

TEST(DeductionRecord, TheTaxIsTheRateOfTheNetTotalRoundedToTheCent) {
  struct Case {
    long long net;  // cents
    int rate;       // hundredths of a percent
    long long tax;
  } cases[] = {
      {10000, 1400, 1400},   {25, 1400, 4},      // 3.5 cents: half away from zero
      {-25, 1400, -4},       {10, 750, 1},       // 0.75 cents
      {10947329, 1400, 1532626}, {99999999999999, 10000, 99999999999999},
      {12345, 0, 0},         {1, 1625, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(deductionTaxCents(c.net, c.rate), c.tax) << c.net << " at " << c.rate;
  for (const auto& [rate, text] : {std::pair{1400, "14"}, {750, "7,5"}, {1625, "16,25"}, {0, "0"}, {10000, "100"},
                                   {705, "7,05"}})
    EXPECT_EQ(vatRateText(rate), text);
  ShownSum net;
  net.add(100.0f);
  const DeductionTotals t = deductionTotals(net, 1400);
  EXPECT_EQ(amountText(t.tax), "    14.00");
  EXPECT_EQ(amountText(t.gross), "   114.00");
}

TEST_F(Deductions, ANewDeductionIsStoredWithItsPositionsAndTotal) {
  EXPECT_FALSE(run(kNewDeduction + "0815{Enter}15.06.1990Huber{Enter}" + kPosition1 +
                   "3{Enter}1{Enter}B-1{Enter}2,5{Enter}4{Enter}" + "{F10}Zu teuer{Enter}"));
  ASSERT_EQ(fileBytes().size(), 600u) << screen();
  const DeductionRecord r = deduction(1);
  EXPECT_EQ(r.invoiceNo, "0815         ");
  EXPECT_EQ(r.transferDate, "15.06.1990");
  EXPECT_EQ(r.payeeName.substr(0, 6), "Huber ");
  EXPECT_EQ(r.positions[0].positionNo, "1   ");
  EXPECT_EQ(r.positions[0].articleNo.substr(0, 5), "A-77 ");
  EXPECT_EQ(r.positions[0].netAmount, 100.0f);
  EXPECT_EQ(r.positions[1].quantity, 2.5f);
  EXPECT_EQ(r.positions[1].netAmount, 10.0f);
  EXPECT_EQ(r.netTotal, 110.0f);
  EXPECT_EQ(r.reason.substr(0, 9), "Zu teuer ");
  EXPECT_TRUE(atMenu()) << screen();
}

TEST_F(Deductions, TheEntryScreenShowsNetAmountsAndTheTotal) {
  EXPECT_FALSE(run(kNewDeduction + "1{Enter}15.06.1990Huber{Enter}" + kPosition1 + "{F10}"));
  EXPECT_EQ(row(11, 60, 13), "    100.00 DM") << screen();
  EXPECT_EQ(row(7, 60, 13), "    100.00 DM") << screen();
  EXPECT_EQ(attr(7, 60), makeAttr(0, 7));
  EXPECT_NE(row(25).find("Beim Verlassen der letzten Eingabezeile gespeichert."), std::string::npos) << screen();
}

TEST_F(Deductions, F10InPositionFourKeepsTheOfferedValuesWithNetZeroInANewDeduction) {
  // The first deduction fills five positions; the second takes the first
  // three as offered and jumps from position 4 to the reason.
  std::string first = kNewDeduction + "1{Enter}15.06.1990Huber{Enter}";
  for (int k = 1; k <= 5; ++k) first += std::to_string(k) + "{Enter}1{Enter}X{Enter}" + std::to_string(k) + "{Enter}10{Enter}";
  first += "{F10}Grund{Enter}";
  // Down takes the value offered.
  std::string second = kNewDeduction + "{Down}15.06.1990{Down}";
  for (int k = 1; k <= 3; ++k) second += "{Down}{Down}{Down}{Down}{Down}";
  second += "{F10}{Down}";
  EXPECT_FALSE(run(first + second));
  ASSERT_EQ(fileBytes().size(), 1200u) << screen();
  const DeductionRecord r = deduction(2);
  EXPECT_EQ(r.invoiceNo.substr(0, 2), "1 ") << "the previous deduction's values are offered";
  EXPECT_EQ(r.positions[2].netAmount, 30.0f);
  EXPECT_EQ(r.positions[3].positionNo, "4   ");
  EXPECT_EQ(r.positions[3].quantity, 4.0f);
  EXPECT_EQ(r.positions[3].netAmount, 0.0f) << "net amounts start at 0 in every new deduction";
  EXPECT_EQ(r.positions[4].unitPrice, 10.0f);
  EXPECT_EQ(r.positions[4].netAmount, 0.0f);
  EXPECT_EQ(r.netTotal, 60.0f);
}

TEST_F(Deductions, ATransferDateOfAnEarlierYearBeepsAndIsAskedAgain) {
  EXPECT_FALSE(run(kNewDeduction + "1{Enter}31.12.1989"));
  EXPECT_TRUE(toned(800));
  EXPECT_NE(row(25).find("F10 = Kalender"), std::string::npos) << "asked again\n" << screen();
  SetUp();
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(kNewDeduction + "1{Enter}01.01.1990"));
  EXPECT_FALSE(toned(800));
  // A day that does not exist is refused with a message.
  SetUp();
  EXPECT_FALSE(run(kNewDeduction + "1{Enter}31.02.1990"));
  EXPECT_TRUE(toned(800));
  EXPECT_NE(row(25).find("TT.MM.JJJJ"), std::string::npos) << screen();
}

TEST_F(Deductions, EscInAnyEntryFieldStoresNothing) {
  const std::string toPayee = kNewDeduction + "1{Enter}15.06.1990";
  const std::string toReason = toPayee + "Huber{Enter}" + kPosition1 + "{F10}";
  const std::string prefixes[] = {
      kNewDeduction,                                   // invoice number
      kNewDeduction + "1{Enter}",                      // transfer date
      toPayee,                                         // payee
      toPayee + "Huber{Enter}",                        // position number 1
      toPayee + "Huber{Enter}1{Enter}2{Enter}A{Enter}",  // quantity
      toPayee + "Huber{Enter}" + kPosition1,           // position number 2
      toReason,                                        // reason
      toReason + "Grund",                              // reason, typed
  };
  for (const std::string& keys : prefixes) {
    SetUp();
    EXPECT_FALSE(run(keys + "{Esc}"));
    EXPECT_EQ(fileBytes().size(), 0u) << keys;
    EXPECT_TRUE(atMenu()) << keys << "\n" << screen();
  }
}

TEST_F(Deductions, InvoiceNumbersAreComparedByTheirNumericValue) {
  store(sample("ABC", 1));
  store(sample("0815", 2));
  store(sample("XYZ", 3));
  store(sample("815", 4));
  struct Case {
    const char* typed;
    const char* number;  // " Nr.: n " at row 1, column 67
  };
  const Case cases[] = {{"815", " Nr.: 2 "}, {"0815", " Nr.: 2 "}, {"XYZ", " Nr.: 1 "}, {"Q", " Nr.: 1 "}};
  for (const Case& c : cases) {
    EXPECT_FALSE(run(kShowDeductions + "e" + c.typed + "{Enter}")) << c.typed;
    EXPECT_EQ(row(1, 67, 8), c.number) << c.typed << "\n" << screen();
    EXPECT_EQ(attr(1, 67), makeAttr(0, 7));
    SetUp();
    store(sample("ABC", 1));
    store(sample("0815", 2));
    store(sample("XYZ", 3));
    store(sample("815", 4));
  }
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(kShowDeductions + "e4711{Enter}"));
  bool told = false;
  for (const VideoMemory& v : host->terminal.history())
    told = told || utf8FromCp437(v.text(25)).find("für diese Rechnungs-Nummer liegt keine Kürzung vor") !=
                       std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_NE(row(25).find("Welche Rechnungsnummer"), std::string::npos) << "asked again\n" << screen();
}

TEST_F(Deductions, TheShownRecordInItsFormats) {
  DeductionRecord r = sample("0815", 100);
  r.positions[1] = {"2", "3", "B-2", 2.5f, 1234.5f, 3086.25f};
  r.netTotal = 3186.25f;
  store(r);
  EXPECT_FALSE(run(kShowDeductions + "e815{Enter}"));
  EXPECT_EQ(row(6, 20, 13), "0815         ");
  EXPECT_EQ(row(6, 63, 10), "15.06.1990");
  EXPECT_EQ(row(12, 9, 4), "2   ");
  EXPECT_EQ(row(12, 41, 6), "  2.50");
  EXPECT_EQ(row(12, 49, 8), " 1234.50");
  EXPECT_EQ(row(12, 61, 12), "  3086.25 DM");
  EXPECT_EQ(row(7, 61, 12), "  3186.25 DM");
  EXPECT_EQ(attr(7, 61), makeAttr(0, 7));
  EXPECT_EQ(attr(12, 61), makeAttr(15, 0));
  EXPECT_EQ(row(22, 28, 9), "Zu teuer ");
  EXPECT_NE(row(25).find("(D)rucken"), std::string::npos) << screen();
}

TEST_F(Deductions, DOnTheFirstChoiceLineDoesNothing) {
  store(sample("1", 100));
  EXPECT_FALSE(run(kShowDeductions + "dD"));
  EXPECT_TRUE(host->printer.bytes.empty());
  EXPECT_NE(row(25).find("(L)isten ▐  (E)inzeln"), std::string::npos) << screen();
}

TEST_F(Deductions, ATotalOfHundredGivesFourteenAndHundredFourteenInListAndPrintout) {
  store(sample("4711", 60));
  store(sample("4712", 40));
  EXPECT_FALSE(run(kShowDeductions + "l" + "xx"));
  EXPECT_EQ(row(18, 10, 60), "Huber        4711            15.06.1990             60.00 DM") << screen();
  EXPECT_EQ(row(19, 10, 60), "Huber        4712            15.06.1990             40.00 DM") << screen();
  EXPECT_EQ(row(21, 10, 60), "Gesamtsumme der Kürzungen Netto.....:              100.00 DM");
  EXPECT_EQ(row(22, 10, 60), "14 % Mwst. .........................:               14.00 DM");
  EXPECT_EQ(row(23, 10, 60), "Gesamtsumme der Kürzungen Brutto....:              114.00 DM");
  EXPECT_EQ(attr(23, 10), makeAttr(15, 0));
  EXPECT_EQ(row(23, 6, 1), "║");
  EXPECT_EQ(row(23, 73, 1), "║");
  EXPECT_NE(row(1).find("Es ist kein weiterer Datensatz vorhanden."), std::string::npos) << screen();

  SetUp();
  store(sample("4711", 100));
  EXPECT_FALSE(run(kShowDeductions + "e4711{Enter}d"));
  const std::string& printed = host->printer.bytes;
  EXPECT_NE(printed.find(cp437("14 % Mehrwertsteuern ....................:") + std::string(18, ' ') + "14.00 DM"),
            std::string::npos);
  EXPECT_NE(printed.find(cp437("Gesamtbrutto-Summe ......................:") + std::string(17, ' ') + "114.00 DM"),
            std::string::npos);
  EXPECT_NE(row(25).find("(Ä)ndern"), std::string::npos) << "the second choice line follows\n" << screen();
}

// Seven net amounts whose sum in single precision is 45964.785 (shown as
// 45964.79) where the amounts shown add up to 45964.78: the screen, the
// list and the printout show the sum of what they show.
TEST_F(Deductions, TotalsAreTheSumsOfTheAmountsShown) {
  const char* seven[] = {"8451.54", "7155.93", "5706.82", "3624.22", "5764.71", "9345.62", "5915.94"};
  DeductionRecord r = sample("1", 0);
  float single = 0;
  for (int k = 0; k < 7; ++k) {
    const float net = std::stof(seven[k]);
    r.positions[k] = {std::to_string(k + 1), "1", "A", 1, net, net};
    single += net;
  }
  r.netTotal = single;  // as the program stored it so far
  ASSERT_EQ(amountText(single), " 45964.79");
  store(r);
  store(sample("2", 1));
  EXPECT_FALSE(run(kShowDeductions + "e1{Enter}"));
  EXPECT_EQ(row(7, 61, 12), " 45964.78 DM") << screen();
  SetUp();
  store(r);
  store(sample("2", 1));
  EXPECT_FALSE(run(kShowDeductions + "lxx"));
  EXPECT_EQ(row(18, 10, 60), "Huber        1               15.06.1990          45964.78 DM") << screen();
  EXPECT_EQ(row(21, 57, 13), "  45965.78 DM") << "45964.78 + 1.00\n" << screen();
  EXPECT_EQ(row(22, 57, 13), "   6435.21 DM") << screen();
  EXPECT_EQ(row(23, 57, 13), "  52400.99 DM") << "net and tax as shown\n" << screen();
  const std::string form = deductionForm(r, 1400);
  EXPECT_NE(form.find(cp437("Kürzung:") + std::string(15, ' ') + "45964.78 DM\r\n"), std::string::npos) << form;
  EXPECT_NE(form.find(".:" + std::string(16, ' ') + "6435.07 DM\r\n"), std::string::npos) << form;
  EXPECT_NE(form.find(".:" + std::string(15, ' ') + "52399.85 DM\r\n"), std::string::npos) << form;
  // A new deduction shows the total of the net amounts it shows and stores
  // their single-precision sum, as the files always held it.
  SetUp();
  std::string keys = kNewDeduction + "7{Enter}15.06.1990Huber{Enter}";
  for (const char* price : seven) keys += std::string("1{Enter}1{Enter}A{Enter}1{Enter}") + price + "{Enter}";
  EXPECT_FALSE(run(keys + "{F10}Zu teuer{Enter}"));
  EXPECT_EQ(deduction(1).netTotal, single);
}

// The rate of FINOVAR_MWST names and computes the tax of the list and the
// printout; the labels keep their width, so the amounts stay in place.
TEST_F(Deductions, TheVatRateIsTheSetting) {
  testing::Setting rate("FINOVAR_MWST", "7,5");
  store(sample("4711", 100));
  store(sample("4712", 0.1f));
  EXPECT_FALSE(run(kShowDeductions + "lxx"));
  EXPECT_EQ(row(21, 10, 60), "Gesamtsumme der Kürzungen Netto.....:              100.10 DM") << screen();
  EXPECT_EQ(row(22, 10, 60), "7,5 % Mwst. ........................:                7.51 DM") << screen();
  EXPECT_EQ(row(23, 10, 60), "Gesamtsumme der Kürzungen Brutto....:              107.61 DM") << screen();
  SetUp();
  store(sample("4711", 100));
  EXPECT_FALSE(run(kShowDeductions + "e4711{Enter}d"));
  const std::string& printed = host->printer.bytes;
  EXPECT_NE(printed.find("\r\n" + std::string(9, ' ') + "7,5 % Mehrwertsteuern ...................:" +
                         std::string(19, ' ') + "7.50 DM\r\n"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find(cp437("Gesamtbrutto-Summe ......................:") + std::string(17, ' ') + "107.50 DM"),
            std::string::npos);
}

TEST_F(Deductions, TheListRunsUpwardAndItsTotalHoldsTheLineOnScreenAtEsc) {
  for (int i = 1; i <= 5; ++i) store(sample(std::to_string(i).c_str(), static_cast<float>(i)));
  EXPECT_FALSE(run(kShowDeductions + "l" + "xx{Esc}"));
  EXPECT_EQ(row(19, 23, 1), "3") << screen();
  EXPECT_EQ(row(17, 23, 1), "1");
  EXPECT_EQ(row(21, 57, 13), "      6.00 DM") << "1 + 2 + 3, the third on the screen at ESC\n" << screen();
  // The side bars stand on every row of the frame after the scrolling.
  for (int r = 3; r <= 23; ++r) EXPECT_EQ(row(r, 73, 1), "║") << r << "\n" << screen();
}

TEST_F(Deductions, AChangeIsStoredUnderItsNumberKeepingLoadedNetAmountsAndTheTail) {
  DeductionRecord r = sample("1", 100);
  for (int k = 1; k < 10; ++k) r.positions[k] = {std::to_string(k + 1), "1", "A", 1, 5, 5};
  r.netTotal = 145;
  store(sample("99", 1));
  store(r, "TAIL-BYTES");
  // Invoice 1, change: date and payee kept, position 1 quantity 20, through
  // positions 2 and 3, F10 in position 4, a new reason.
  EXPECT_FALSE(run(kShowDeductions + "e1{Enter}ä" + "{Down}{Down}{Down}" + "{Down}{Down}{Down}20{Enter}{Down}" +
                   "{Down}{Down}{Down}{Down}{Down}" + "{Down}{Down}{Down}{Down}{Down}" + "{F10}{Down}"));
  ASSERT_EQ(fileBytes().size(), 1200u) << screen();
  const DeductionRecord changed = deduction(2);
  EXPECT_EQ(changed.positions[0].quantity, 20.0f);
  EXPECT_EQ(changed.positions[0].netAmount, 200.0f);
  EXPECT_EQ(changed.positions[3].netAmount, 5.0f) << "not passed again: as loaded";
  EXPECT_EQ(changed.netTotal, 245.0f);
  EXPECT_EQ(fileBytes().substr(600 + 551, 10), "TAIL-BYTES");
  EXPECT_EQ(deduction(1).invoiceNo.substr(0, 3), "99 ");
  EXPECT_TRUE(atMenu()) << screen();
}

TEST_F(Deductions, DamagedRecordsAreShownAndListedWithoutACrash) {
  DeductionRecord r = sample("1", 100);
  r.netTotal = std::numeric_limits<float>::quiet_NaN();
  r.positions[0].netAmount = 3.4e38f;
  store(r);
  std::ofstream(dataDir / "KUERZ.90", std::ios::binary | std::ios::app) << "2            partial";
  EXPECT_FALSE(run(kShowDeductions + "x" + "e1{Enter}"));  // x: the key after the torn record's notice
  EXPECT_EQ(row(7, 61, 12), "  zu groß DM") << "the total of a net amount too large to count\n" << screen();
  EXPECT_EQ(row(11, 61, 12), "  zu groß DM") << "a number, too large for its place\n" << screen();
  SetUp();
  store(r);
  std::ofstream(dataDir / "KUERZ.90", std::ios::binary | std::ios::app) << "2            partial";
  EXPECT_FALSE(run(kShowDeductions + "x" + "l" + "x"));
  EXPECT_NE(row(1).find("Es ist kein weiterer Datensatz vorhanden."), std::string::npos) << screen();
  EXPECT_EQ(row(21, 57, 13), "   zu groß DM") << "a net amount too large to count\n" << screen();
}

TEST_F(Deductions, AValueWiderThanItsFormatIsShownWholeEndingWhereTheFormatEnds) {
  DeductionRecord r = sample("1", 100);
  r.positions[0] = {"1", "1", "A", 500, 9999, 4999500};
  r.positions[1] = {"2", "1", "A", 500, 9999, 4999500};
  r.netTotal = 9999000;
  store(r);
  EXPECT_FALSE(run(kShowDeductions + "e1{Enter}"));
  EXPECT_EQ(row(11, 60, 13), "4999500.00 DM") << screen();
  EXPECT_EQ(row(7, 59, 14), " 9999000.00 DM") << screen();
  EXPECT_EQ(row(11, 59, 1), "│");
  const std::string form = deductionForm(r, 1400);
  EXPECT_NE(form.find(" 9999.00 DM  4999500.00 DM\r\n"), std::string::npos);
}

// Ten positions of the largest quantity and unit price: the net total of
// 49995000.00 takes the blanks before the frame on both screens.
TEST_F(Deductions, TheLargestNetTotalIsShownWholeOnTheEntryAndTheDisplay) {
  std::string keys = kNewDeduction + "7{Enter}15.06.1990Huber{Enter}";
  for (int k = 0; k < kDeductionPositions; ++k) keys += "1{Enter}1{Enter}A{Enter}500{Enter}9999{Enter}";
  EXPECT_FALSE(run(keys));
  EXPECT_EQ(row(7, 58, 18), ": 49995000.00 DM ║") << screen();
  EXPECT_EQ(row(20, 59, 17), "│4999500.00 DM  ║") << screen();
  SetUp();
  DeductionRecord r = sample("1", 0);
  for (int k = 0; k < kDeductionPositions; ++k) r.positions[k] = {std::to_string(k + 1), "1", "A", 500, 9999, 4999500};
  store(r);
  EXPECT_FALSE(run(kShowDeductions + "e1{Enter}"));
  EXPECT_EQ(row(7, 58, 18), ": 49995000.00 DM ║") << screen();
  EXPECT_EQ(row(20, 59, 17), "│4999500.00 DM  ║") << screen();
}

// The printout, byte for byte.
std::string expectedForm() {
  std::string f;
  const auto line = [&](const std::string& text) { f += text + "\r\n"; };
  for (int i = 0; i < 6; ++i) line("");
  f += "\033M\033E";
  line(std::string(19, ' ') + cp437("  Bei Überweisungen vorgenommene Kürzungen von Netto "));
  line(std::string(17, ' ') + "  -------------------------------------------------- ");
  line("");
  line(std::string(9, ' ') + cp437("Empfänger    : ") + "Huber        ");
  line(std::string(9, ' ') + "Rechnungs-Nr.: 0815         " + "  " + cp437("Überweisungsdatum: ") + "15.06.1990");
  line(std::string(9, ' ') + cp437("╔══════════╦═══════╦═════════════╦═════════╦══════════╦═════════════╗"));
  line(std::string(9, ' ') + cp437("║ Pos.- Nr.║ Seite ║ Artikel-Nr. ║  Menge  ║    EP.   ║ Gesamt-Netto║"));
  line(std::string(9, ' ') + cp437("╚══════════╩═══════╩═════════════╩═════════╩══════════╩═════════════╝"));
  line(std::string(12, ' ') + "1         2        A-77          10.00    10.00 DM      100.00 DM");
  for (int k = 2; k <= 10; ++k) line(std::string(44, ' ') + "  0.00     0.00 DM        0.00 DM");
  const std::string rule = std::string(9, ' ') + std::string(68, '-');
  line(rule);
  line(std::string(9, ' ') + cp437("Gesamtnetto-Summe der vorgenommen Kürzung:") + std::string(17, ' ') + "100.00 DM");
  line(std::string(9, ' ') + "14 % Mehrwertsteuern ....................:" + std::string(18, ' ') + "14.00 DM");
  line(rule);
  line(std::string(9, ' ') + "Gesamtbrutto-Summe ......................:" + std::string(17, ' ') + "114.00 DM");
  line(std::string(9, ' ') + std::string(68, '\xCD'));
  line("");
  line(std::string(9, ' ') + cp437("Grund der Kürzung :") + "Zu teuer" + std::string(37, ' '));
  line(rule);
  for (int i = 34; i <= 73; ++i) line("");
  return f + "\033F";
}

TEST_F(Deductions, ThePrintoutByteForByteAlsoAfterAPrinterFault) {
  const DeductionRecord r = decodeDeduction(encodeDeduction(sample("0815", 100)));
  EXPECT_EQ(deductionForm(r, 1400), expectedForm());

  store(sample("0815", 100));
  host->terminal.keepHistory(true);
  host->printer.failNext(PrinterFault::OutOfPaper, 2);
  EXPECT_FALSE(run(kShowDeductions + "e815{Enter}d"));
  EXPECT_EQ(host->printer.bytes, expectedForm()) << "printed again from line 1, once whole";
  bool told = false;
  for (const VideoMemory& v : host->terminal.history())
    told = told || utf8FromCp437(v.text(25)).find("*▌ Bitte den Drucker einschalten. / Oder Papier einlegen. ▌") !=
                       std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_NE(row(25).find("(Ä)ndern"), std::string::npos) << screen();

  // ESC while the printer stays off gives the printout up.
  SetUp();
  store(sample("0815", 100));
  host->printer.failNext(PrinterFault::DeviceFault, 1000);
  EXPECT_FALSE(run(kShowDeductions + "e815{Enter}d{Esc}"));
  EXPECT_EQ(host->printer.bytes.find("\033M"), std::string::npos) << "nothing of the printout";
  EXPECT_NE(row(25).find("(Ä)ndern"), std::string::npos) << screen();

  SetUp();
  store(sample("0815", 100));
  host->printer.failNext(PrinterFault::Other, 1);
  EXPECT_FALSE(run(kShowDeductions + "e815{Enter}d"));
  EXPECT_EQ(host->printer.bytes, "\033F") << "another error ends the printout";
  EXPECT_NE(row(25).find("(Ä)ndern"), std::string::npos) << screen();
}

TEST_F(Deductions, NoDeductionYetIsToldAndTheMenuFollows) {
  host->terminal.keepHistory(true);
  EXPECT_TRUE(run(kShowDeductions + "{Up}{Enter}")) << "back in the menu: Up and Enter end the program";
  bool told = false;
  for (const VideoMemory& v : host->terminal.history())
    told = told || utf8FromCp437(v.text(25)).find("* Es wurden noch keine Rechnungskürzungen angelegt.") !=
                       std::string::npos;
  EXPECT_TRUE(told);
}

}  // namespace
}  // namespace finovar::testing

#include "bank/number_match.h"
#include "platform/host/number_text.h"

namespace finovar::testing {
namespace {

TEST(NumberMatch, AgreesWithTheNumericValueOfTheText) {
  const char* texts[] = {"0815         ", "815", "  815 ", "ABC", "", "   ", "12abc", "-3", " +4", "1.5", ".5",
                         "0", "0000000000000", "1234567890123", "99999999999999999", "12.", "7-8", "- 1",
                         "1e5", "0.5", "00", "0012", "12 3", "1000000000000001", "0815.0", "815x"};
  const double wanted[] = {0, 1, 815, 4, -3, 1.5, 0.5, 12, 1234567890123.0, 1e17, 7, 1e15, 1e15 + 1};
  for (const char* t : texts)
    for (double w : wanted) EXPECT_EQ(hasNumericValue(t, w), textValue(t) == w) << '"' << t << "\" " << w;
}

}  // namespace
}  // namespace finovar::testing
