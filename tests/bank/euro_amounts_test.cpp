// The currency named beside the amounts: EUR for a working year from 2002
// on, in the place of the "DM" of the years before, nothing moved; the
// setting FINOVAR_WAEHRUNG for every year.
#include <gtest/gtest.h>

#include "bank/cheque_record.h"
#include "bank/deduction_record.h"
#include "bank/transfer_record.h"
#include "debit_fixture.h"
#include "tests/platform/scratch.h"

namespace finovar::testing {
namespace {

constexpr const char* kEnterTransfers = "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}";
constexpr const char* kShowTransfers = "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}";

// A user account, the payers and payees of the debit scenarios, and a
// system date in the working year `year`.
class Currencies : public Debits {
 protected:
  testing::Setting noCurrency{"FINOVAR_WAEHRUNG", std::nullopt};
  testing::Setting defaultRate{"FINOVAR_MWST", std::nullopt};

  void startIn(int year) {
    host = std::make_unique<TestHost>(dataDir, Date{year, 1, 3}, FINOVAR_BIN_DIR);
    host->programs.present = {"dormix", "garvel", "quimbel", "tambro1", "kestil1"};
  }
  void SetUp() override {
    Debits::SetUp();
    startIn(2027);
  }
  // A transfer of 12.50 to Huber typed in, stored and printed, then the
  // list of all transfers: the keys up to the closing message of the list.
  static std::string enterPrintAndList(Edition e, const std::string& date) {
    const std::string fields = e == Edition::Extended
                                   ? "A1{Enter}{F1}{F1}{F1}{F1}{F1}12,5{Enter}" + date + "Bem{Enter}"
                                   : "Rechnung 4711{Enter}{Enter}12,5{Enter}" + date;
    return kEnterTransfers + std::string("42{Enter}Huber{Enter}n") + fields + "sd{Esc}" + kShowTransfers + "ax";
  }
  // Whether a screen of the run showed `utf8` at row `r` from column `c`.
  bool shownAt(int r, int c, const std::string& utf8) const {
    const int len = static_cast<int>(cp437(utf8).size());
    for (const VideoMemory& v : host->terminal.history())
      if (utf8FromCp437(v.text(r, c, len)) == utf8) return true;
    return false;
  }
};

TEST_F(Currencies, ATransferOf2027IsEnteredListedAndPrintedInEuro) {
  for (Edition e : kEditions) {
    SetUp();
    host->terminal.keepHistory(true);
    EXPECT_FALSE(run(enterPrintAndList(e, "03.01.2027"), e));
    // The mask's "DM" and the blank after it; the frame stays.
    EXPECT_TRUE(shownAt(15, 66, "  EUR        ║"));
    EXPECT_EQ(fileBytes(transferFileName(e, "27")).size(), static_cast<std::size_t>(transferRecordLength(e)));
    EXPECT_NE(host->printer.bytes.find("12.50 EUR\r\n"), std::string::npos) << host->printer.bytes;
    EXPECT_EQ(host->printer.bytes.find("DM"), std::string::npos);
    // The line and the total end in the last column: "EUR" takes the blank before.
    EXPECT_EQ(row(17, 68, 13), "    12.50 EUR") << screen();
    EXPECT_EQ(row(21, 68, 13), "    12.50 EUR") << screen();
  }
}

TEST_F(Currencies, ADebitOf2027IsEnteredListedAndPrintedInEuro) {
  for (Edition e : kEditions) {
    SetUp();
    host->terminal.keepHistory(true);
    EXPECT_FALSE(run(std::string(kEnterDebits) + "42{Enter}Huber{Enter}n" + fields(e, "03.01.2027", "7") +
                         "sd{Esc}" + kShowDebits + "axx",
                     e));
    EXPECT_TRUE(shownAt(15, 66, "  EUR        ║"));
    EXPECT_NE(host->printer.bytes.find("     7.00 EUR\r\n"), std::string::npos) << host->printer.bytes;
    EXPECT_EQ(row(21, 68, 13), "     7.00 EUR") << screen();
  }
}

TEST_F(Currencies, DeductionsAndChequesOf2027AreShownListedAndPrintedInEuro) {
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(menu(12) + "1{Enter}03.01.2027Huber{Enter}" + "1{Enter}2{Enter}A-77{Enter}10{Enter}10{Enter}" +
                   "{F10}Zu teuer{Enter}" + menu(13) + "l" + "x"));
  EXPECT_TRUE(shownAt(11, 60, "    100.00 EUR ║"));
  EXPECT_TRUE(shownAt(7, 60, "    100.00 EUR ║"));
  EXPECT_EQ(row(19, 10, 64), "Huber        1               03.01.2027            100.00 EUR  ║") << screen();
  EXPECT_EQ(row(21, 57, 17), "    100.00 EUR  ║") << screen();
  EXPECT_EQ(row(22, 57, 17), "     14.00 EUR  ║") << screen();
  EXPECT_EQ(row(23, 57, 17), "    114.00 EUR  ║") << screen();
  const std::string stored = fileBytes(deductionFileName("27"));
  ASSERT_EQ(stored.size(), 600u) << screen();
  SetUp();
  append(deductionFileName("27"), stored);
  EXPECT_FALSE(run(menu(13) + "e1{Enter}d"));
  const std::string& report = host->printer.bytes;
  EXPECT_NE(report.find("10.00 EUR     100.00 EUR\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find(".:" + std::string(17, ' ') + "114.00 EUR\r\n"), std::string::npos) << report;
  EXPECT_EQ(report.find("DM"), std::string::npos);

  SetUp();
  EXPECT_FALSE(run(menu(14)));
  EXPECT_EQ(row(15, 69, 5), "EUR ║") << screen();
  EXPECT_EQ(attr(15, 71), makeAttr(0, 7));
  SetUp();
  ChequeRecord c;
  c.euroChequeMark = "X";
  c.chequeNo = "7";
  c.issueDate = "03.01.2027";
  c.payeeName = "Huber";
  c.amount = 20;
  append(chequeFileName("27"), encodeCheque(c));
  EXPECT_FALSE(run(menu(15) + "l" + "x"));
  EXPECT_EQ(row(20, 10, 63), "7            Huber                  03.01.2027      20.00 EUR ║") << screen();
  EXPECT_EQ(row(23, 57, 16), "     20.00 EUR ║") << screen();
}

// The setting: DM kept after 2001 shows and prints what the DM years do;
// euro typed before 2002 is named EUR.
TEST_F(Currencies, TheSettingNamesTheCurrencyOfEveryYear) {
  {
    testing::Setting dm("FINOVAR_WAEHRUNG", "DM");
    EXPECT_FALSE(run(enterPrintAndList(Edition::Standard, "03.01.2027")));
    EXPECT_EQ(row(21, 69, 12), "    12.50 DM") << screen();
    EXPECT_NE(host->printer.bytes.find("    12.50 DM\r\n"), std::string::npos) << host->printer.bytes;
    EXPECT_EQ(host->printer.bytes.find("EUR"), std::string::npos);
  }
  SetUp();
  startIn(1990);
  testing::Setting eur("FINOVAR_WAEHRUNG", "eur");
  EXPECT_FALSE(run(enterPrintAndList(Edition::Standard, "15.06.1990")));
  EXPECT_EQ(row(21, 68, 13), "    12.50 EUR") << screen();
  EXPECT_NE(host->printer.bytes.find("    12.50 EUR\r\n"), std::string::npos) << host->printer.bytes;
}

}  // namespace
}  // namespace finovar::testing
