// GARVEL names the amounts of a system year from 2002 on in EUR, in the
// place of the "DM" and the blank beside it: the form, the lists, the
// screen report and the printout; FINOVAR_WAEHRUNG for every year.
#include "tests/guarantee/garvel_fixture.h"
#include "tests/platform/scratch.h"

namespace finovar::testing {
namespace {

constexpr const char* kShow = "{Down}{Enter}";
constexpr const char* kReport = "{Down}{Down}{Enter}";

class GarvelIn2027 : public GarvelRun {
 protected:
  testing::Setting noCurrency{"FINOVAR_WAEHRUNG", std::nullopt};

  void SetUp() override {
    GarvelRun::SetUp();
    host = std::make_unique<TestHost>(dataDir, Date{2027, 1, 3}, FINOVAR_BIN_DIR);
    host->programs.present = {"tambro1", "kestil1"};
    GuaranteeRecord r = guarantee("1", "31.12.2027", 100.25);
    r.secondAmount = 2005;
    store({r});
  }
};

TEST_F(GarvelIn2027, TheFormListsReportAndPrintoutNameEuroUnlessTheSettingKeepsDM) {
  EXPECT_FALSE(run("{Enter}"));
  EXPECT_EQ(row(9, 69, 4), "EUR║") << "the new guarantee's form\n" << screen();
  EXPECT_FALSE(run(std::string(kShow) + "N1{Enter}"));
  EXPECT_EQ(row(9, 46, 27), "Sicherheit:     100.25 EUR║") << screen();
  EXPECT_EQ(row(17, 57, 16), "    2005.00 EUR║") << screen();

  EXPECT_FALSE(run(std::string(kShow) + "Ax"));
  EXPECT_EQ(row(18, 41, 40), "01.02.1990    31.12.2027      100.25 EUR") << screen();
  EXPECT_EQ(row(22, 67, 14), "    100.25 EUR") << screen();

  EXPECT_FALSE(run(std::string(kReport) + "27B"));
  EXPECT_EQ(row(15, 4, 73), "│   Sicherheit    : .......................................   100.25 EUR│")
      << screen();
  EXPECT_FALSE(run(std::string(kReport) + "27Bx"));
  EXPECT_EQ(row(21, 5, 72), " Der Gesamt-Bürgschaftsbetrag für das ausgewählte Jahr =     100.25 EUR│")
      << screen();

  EXPECT_FALSE(run(std::string(kReport) + "27D"));
  EXPECT_NE(host->printer.bytes.find("Sicherheit    :    100.25 EUR\r\n"), std::string::npos) << host->printer.bytes;

  // The setting keeps DM after 2001.
  SetUp();
  testing::Setting dm("FINOVAR_WAEHRUNG", "DM");
  EXPECT_FALSE(run(std::string(kShow) + "N1{Enter}"));
  EXPECT_EQ(row(9, 46, 27), "Sicherheit:     100.25 DM ║") << screen();
  EXPECT_FALSE(run(std::string(kReport) + "27D"));
  EXPECT_NE(host->printer.bytes.find("Sicherheit    :    100.25 DM\r\n"), std::string::npos) << host->printer.bytes;
}

}  // namespace
}  // namespace finovar::testing
