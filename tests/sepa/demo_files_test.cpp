// The demo data go to a bank whole: every transfer and debit of both
// editions passes the checks, each on a bank day the bank still takes, and
// the files written are valid.
#include "banking/bank_days.h"
#include "tests/sepa/sepa_fixture.h"
#include "tools/demo/demo_data.h"

namespace finovar {
namespace {

TEST_F(SepaTest, EveryRecordOfTheDemoTransfersAndDebitsGoesToTheBankOnABankDayOfToday) {
  std::string why;
  ASSERT_TRUE(writeDemoData(dir_, 2026, why)) << why;
  // Thursday 31.12.2026: 01.01.2027 is no bank day, so transfers go on
  // Monday 04.01.2027 at the earliest and debits on Tuesday 05.01.2027.
  const std::string today = "FINOVAR_DATE=2026-12-31 ";
  const std::string debits = today + "FINOVAR_GLAEUBIGER_ID=DE98ZZZ09999999999";
  const struct {
    const char* file;
    std::string env;
    const char* checked;
    const char* schema;
    const char* dateElement;
    const char* earliest;
  } cases[] = {
      {"NUEBER.26", today, "6 Überweisungen können zur Bank, 6 davon an einem anderen Tag als gespeichert",
       "pain.001.001.09.xsd", "Dt", "2027-01-04"},
      {"UEBER.26", today, "6 Überweisungen können zur Bank, 6 davon", "pain.001.001.09.xsd", "Dt", "2027-01-04"},
      {"NLAST.26", debits, "3 Lastschriften können zur Bank, 3 davon", "pain.008.001.08.xsd", "ReqdColltnDt",
       "2027-01-05"},
      {"LAST.26", debits, "3 Lastschriften können zur Bank, 3 davon", "pain.008.001.08.xsd", "ReqdColltnDt",
       "2027-01-05"},
  };
  for (const auto& c : cases) {
    const Ran checked = run(std::string(c.file) + " --pruefen --mandatsdatum 01.10.2025", c.env);
    EXPECT_EQ(checked.status, 0) << c.file << ":\n" << checked.err;
    EXPECT_NE(checked.err.find(c.checked), std::string::npos) << c.file << ":\n" << checked.err;
    EXPECT_EQ(checked.err.find("nicht übernommen"), std::string::npos) << c.file << ":\n" << checked.err;
    EXPECT_NE(checked.err.find("Satz 1: "), std::string::npos) << c.file << ":\n" << checked.err;
    const Ran written = run(std::string(c.file) + " -o demo.xml --mandatsdatum 01.10.2025", c.env);
    ASSERT_EQ(written.status, 0) << c.file << ":\n" << written.err;
    expectValid("demo.xml", {c.schema});
    const std::vector<std::string> dates = valuesOf(read("demo.xml"), c.dateElement);
    ASSERT_FALSE(dates.empty()) << c.file;
    for (const std::string& d : dates) {
      const std::optional<Date> date = parseIsoDate(d);
      ASSERT_TRUE(date) << d;
      EXPECT_TRUE(isBankDay(*date)) << c.file << " " << d;
      EXPECT_GE(d, c.earliest) << c.file;
    }
  }
}

}  // namespace
}  // namespace finovar
