// finovar-sepa on the Bundesbank's bank-code file that FINOVAR_BANKDATEN
// names: made-up banks, one of them deleted, one with an IBAN rule.

#include "banking/bank_data.h"
#include "tests/banking/bundesbank_line.h"
#include "tests/sepa/sepa_fixture.h"

namespace finovar {
namespace {

class SepaBankData : public SepaTest {
 protected:
  void SetUp() override {
    SepaTest::SetUp();
    write("blz_20261209.txt",
          bundesbankLine({.code = "37040044", .name = "Commerzbank", .method = "13"}) + "\r\n" +
              bundesbankLine({.code = "12345678", .deletion = '1', .successor = "87654321"}) + "\r\n" +
              bundesbankLine({.code = "87654321", .name = "Neue Bank", .bic = "NEUBDEFFXXX", .rule = "000503"}) +
              "\r\n");
    write("NUEBER.27", standardTransfers({transfer("Gut", "20.01.2027", 1),
                                          transfer("Alt", "20.01.2027", 2, "1", "12345678"),
                                          transfer("Neu", "20.01.2027", 3, "1234", "87654321"),
                                          transfer("Bundesbank", "20.01.2027", 4, "1", "10000000"),
                                          transfer("Neu zwei", "20.01.2027", 5, "99", "87654321")}));
  }
  static constexpr const char* kEnv = "FINOVAR_DATE=2027-01-03 FINOVAR_BANKDATEN=blz_20261209.txt";
};

TEST_F(SepaBankData, TheFilesBanksDeletedCodesAndIbanRulesAreTold) {
  const Ran r = run("NUEBER.27 -o out.xml", kEnv);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err.rfind("Bankdaten: blz_20261209.txt, Stand 09.12.2026\n", 0), 0u) << r.err;
  EXPECT_EQ(r.err.find("älter als ein Jahr"), std::string::npos) << r.err;
  for (const char* told : {
           "Satz 2: Empfänger: Bankleitzahl 12345678 wird gelöscht, Nachfolgerin 87654321, nicht übernommen\n",
           "Satz 4: Empfänger: Kontonummer 1, Bankleitzahl 10000000: Bankleitzahl unbekannt, nicht übernommen\n",
           "Die Bank 87654321 bildet manche IBANs nach eigener Regel 000503: die IBAN der Sätze 3, 5 vor dem Senden "
           "bestätigen lassen\n",
           "2 Sätze bei Banken mit eigener IBAN-Regel, die IBANs vor dem Senden bestätigen lassen.\n",
       })
    EXPECT_NE(r.err.find(told), std::string::npos) << told << r.err;
  EXPECT_EQ(r.err.find(std::string(kIbanRuleNote)), std::string::npos) << r.err;  // the file names the rule banks
  expectValid("out.xml", {"pain.001.001.09.xsd", "epc-pain.001.001.09.xsd"});
  EXPECT_EQ(valuesOf(read("out.xml"), "BICFI"),
            (std::vector<std::string>{"COBADEFFXXX", "COBADEFFXXX", "NEUBDEFFXXX", "NEUBDEFFXXX"}));

  const Ran strict = run("NUEBER.27 -o strikt.xml --nur-standardregel", kEnv);
  EXPECT_EQ(strict.status, 1) << strict.err;
  EXPECT_NE(strict.err.find("Satz 3: die Bank 87654321 bildet manche IBANs nach eigener Regel 000503 "
                            "(--nur-standardregel), nicht übernommen\n"),
            std::string::npos)
      << strict.err;
  EXPECT_NE(strict.err.find("2 Sätze bei Banken mit eigener IBAN-Regel, ausgelassen (--nur-standardregel).\n"),
            std::string::npos)
      << strict.err;
  EXPECT_EQ(valuesOf(read("strikt.xml"), "Nm"), (std::vector<std::string>{"Hans Mueller + Soehne",
                                                                          "Hans Mueller + Soehne", "Gut"}));
}

TEST_F(SepaBankData, OldDataAreToldAndAFileThatCannotBeUsedStopsTheRun) {
  const Ran old = run("NUEBER.27 --pruefen", "FINOVAR_DATE=2028-01-10 FINOVAR_BANKDATEN=blz_20261209.txt");
  EXPECT_NE(old.err.find("Bankdaten: blz_20261209.txt, Stand 09.12.2026\nDie Bankdaten sind älter als ein Jahr"),
            std::string::npos)
      << old.err;
  const Ran debian = run("NUEBER.27 --pruefen", "FINOVAR_DATE=2027-01-03");
  EXPECT_NE(debian.err.find("Bankdaten: ktoblzcheck, Stand 20.04.2020\nDie Bankdaten sind älter als ein Jahr"),
            std::string::npos)
      << debian.err;
  EXPECT_NE(debian.err.find(std::string(kIbanRuleNote)), std::string::npos) << debian.err;

  write("notiz.txt", "keine Bankdaten\n");
  const struct {
    const char* env;
    const char* told;
  } cases[] = {
      {"FINOVAR_BANKDATEN=fehlt.txt", "FINOVAR_BANKDATEN=\"fehlt.txt\" ist keine lesbare Datei"},
      {"FINOVAR_BANKDATEN=.", "FINOVAR_BANKDATEN=\".\" ist keine lesbare Datei"},
      {"FINOVAR_BANKDATEN=notiz.txt", "enthält keine Bankleitzahlen in der Form der Bundesbank"},
  };
  for (const auto& c : cases) {
    const Ran r = run("NUEBER.27 -o out.xml", c.env);
    EXPECT_EQ(r.status, 2) << c.env << "\n" << r.err;
    EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(path("out.xml"))) << c.env;
  }
}

// The export of accounts on a bank-code file tells a bank's own IBAN rule
// in the row; the general note that some banks have such rules is left out.
TEST_F(SepaBankData, TheExportOnTheFileTellsTheRuleInTheRowAndNoGeneralNote) {
  write("konten.csv", "Name;Kontonummer;BLZ\nNeu;1234;87654321\n");
  const std::string env = std::string("cd '") + dir_.string() + "' && env " + kEnv + " '" + FINOVAR_BIN_DIR + "/";
  ASSERT_EQ(std::system((env + "finovar-import' --ja konten.csv 2> /dev/null").c_str()), 0);
  ASSERT_EQ(std::system((env + "finovar-export' Konto.dat > out.csv 2> stderr.txt").c_str()), 0);
  EXPECT_NE(read("out.csv").find("eigener Regel 000503"), std::string::npos) << read("out.csv");
  EXPECT_EQ(read("stderr.txt").find(std::string(kIbanRuleNote)), std::string::npos) << read("stderr.txt");
}

// The codes of the same records tell the rule bank and its records as the
// SEPA file does, and not the general note that the file makes needless.
TEST_F(SepaBankData, TheCodesOnTheFileTellTheRuleBankAsTheSepaFileDoes) {
  const std::string command = std::string("cd '") + dir_.string() + "' && env " + kEnv + " '" + FINOVAR_BIN_DIR +
                              "/finovar-girocode' NUEBER.27 -o codes.pdf 2> stderr.txt";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  const std::string err = read("stderr.txt");
  for (const char* told : {
           "Die Bank 87654321 bildet manche IBANs nach eigener Regel 000503: die IBAN der Sätze 3, 5 vor dem Senden "
           "bestätigen lassen\n",
           "2 Sätze bei Banken mit eigener IBAN-Regel, die IBANs vor dem Senden bestätigen lassen.\n",
       })
    EXPECT_NE(err.find(told), std::string::npos) << told << err;
  EXPECT_EQ(err.find(std::string(kIbanRuleNote)), std::string::npos) << err;
}

// The tools that look banks up beside finovar-sepa work on the same data or
// on none: a named file that is no bank-code file stops each of them, and
// nothing is written, stored or exported.
TEST_F(SepaBankData, EveryToolStopsOnANamedFileItCannotUse) {
  write("notiz.txt", "keine Bankdaten\n");
  write("konten.csv", "Name;Kontonummer;BLZ\nHuber;532013000;37040044\n");
  write("Konto.dat", "");
  const struct {
    const char* tool;
    const char* args;
  } calls[] = {{"finovar-export", "Konto.dat"},
               {"finovar-import", "--ja konten.csv"},
               {"finovar-girocode", "NUEBER.27 -o code.pdf"}};
  for (const auto& c : calls) {
    const std::string command = "cd '" + dir_.string() + "' && env FINOVAR_BANKDATEN=notiz.txt '" +
                                FINOVAR_BIN_DIR + "/" + c.tool + "' " + c.args + " 2> stderr.txt > out.txt";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << c.tool;
    EXPECT_NE(read("stderr.txt").find("enthält keine Bankleitzahlen in der Form der Bundesbank"), std::string::npos)
        << c.tool << "\n" << read("stderr.txt");
    EXPECT_EQ(read("out.txt"), "") << c.tool;
  }
  EXPECT_EQ(read("Konto.dat"), "");
  EXPECT_FALSE(std::filesystem::exists(path("code.pdf")));
}

}  // namespace
}  // namespace finovar
