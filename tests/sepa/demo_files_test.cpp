// The demo data go to a bank whole: every transfer and debit of both
// editions passes the checks, and the files written are valid.
#include "tests/sepa/sepa_fixture.h"
#include "tools/demo/demo_data.h"

namespace finovar {
namespace {

TEST_F(SepaTest, EveryRecordOfTheDemoTransfersAndDebitsGoesToTheBank) {
  std::string why;
  ASSERT_TRUE(writeDemoData(dir_, 2026, why)) << why;
  const std::string debits = "FINOVAR_GLAEUBIGER_ID=DE98ZZZ09999999999";
  const struct {
    const char* file;
    const char* env;
    const char* checked;
    const char* schema;
  } cases[] = {
      {"NUEBER.26", "", "6 Überweisungen können zur Bank", "pain.001.001.09.xsd"},
      {"UEBER.26", "", "6 Überweisungen können zur Bank", "pain.001.001.09.xsd"},
      {"NLAST.26", debits.c_str(), "3 Lastschriften können zur Bank", "pain.008.001.02.xsd"},
      {"LAST.26", debits.c_str(), "3 Lastschriften können zur Bank", "pain.008.001.02.xsd"},
  };
  for (const auto& c : cases) {
    const Ran checked = run(std::string(c.file) + " --pruefen --mandatsdatum 01.10.2025", c.env);
    EXPECT_EQ(checked.status, 0) << c.file << ":\n" << checked.err;
    EXPECT_NE(checked.err.find(c.checked), std::string::npos) << c.file << ":\n" << checked.err;
    EXPECT_EQ(checked.err.find("Satz "), std::string::npos) << c.file << ": a record left out\n" << checked.err;
    const Ran written = run(std::string(c.file) + " -o demo.xml --mandatsdatum 01.10.2025", c.env);
    ASSERT_EQ(written.status, 0) << c.file << ":\n" << written.err;
    expectValid("demo.xml", {c.schema});
  }
}

}  // namespace
}  // namespace finovar
