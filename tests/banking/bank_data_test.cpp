#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "banking/bank_data.h"

namespace finovar {
namespace {

const BankData& installedBanks() {
  static const std::unique_ptr<BankData> banks = [] {
    std::string problem;
    auto b = BankData::installed(problem);
    EXPECT_EQ(problem, "");
    return b;
  }();
  return *banks;
}

TEST(AccountCheck, TheFourResultsOfTheBanksMethods) {
  const BankData& banks = installedBanks();
  EXPECT_EQ(banks.check({"37040044", "532013000"}), AccountCheck::Passt);
  EXPECT_EQ(banks.check({"37040044", "1234567890"}), AccountCheck::PasstNicht);
  EXPECT_EQ(banks.check({"99999999", "1"}), AccountCheck::BankUnbekannt);
  EXPECT_EQ(accountCheckText(AccountCheck::Passt), "passt");
  EXPECT_EQ(accountCheckText(AccountCheck::PasstNicht), "passt nicht zur Bankleitzahl");
  EXPECT_EQ(accountCheckText(AccountCheck::BankUnbekannt), "Bankleitzahl unbekannt");
  EXPECT_EQ(accountCheckText(AccountCheck::VerfahrenUnbekannt), "Prüfverfahren unbekannt");
}

TEST(AccountCheck, FactsOfAnAccountCarryIbanBicAndTheBankInUtf8) {
  const AccountFacts f = installedBanks().facts({"37040044", "532013000"});
  EXPECT_EQ(f.check, AccountCheck::Passt);
  EXPECT_EQ(f.iban, "DE89370400440532013000");
  EXPECT_EQ(f.bic, "COBADEFFXXX");
  ASSERT_TRUE(f.bank);
  EXPECT_EQ(f.bank->name, "Commerzbank");
  EXPECT_EQ(f.bank->place, "Köln");
  const AccountFacts unknown = installedBanks().facts({"99999999", "1"});
  EXPECT_EQ(unknown.check, AccountCheck::BankUnbekannt);
  EXPECT_FALSE(unknown.bank);
  EXPECT_EQ(unknown.bic, "");
}

TEST(AccountCheck, LibraryTextsBecomeUtf8) {
  EXPECT_EQ(bankTextUtf8("K\xf6ln     ", "ISO-8859-15"), "Köln");
  EXPECT_EQ(bankTextUtf8("K\xc3\xb6ln", "UTF-8"), "Köln");
  EXPECT_EQ(bankTextUtf8("K\xf6ln", "UTF-8"), "Kln");  // an invalid byte is dropped, not passed on
  EXPECT_EQ(bankTextUtf8("   ", ""), "");
}

// A record of the bank-code file: code, main flag, name, ..., BIC at 140.
std::string blzLine(const std::string& code, char flag, const std::string& bic) {
  std::string line = code + flag + std::string(130, 'x');
  line += (bic + std::string(11, ' ')).substr(0, 11);
  line += "09011380U000000000";
  return line;
}

TEST(BicFile, TheMainRecordsBicIsTakenAndWhatDoesNotFitIsPassedOver) {
  std::stringstream in;
  in << blzLine("37040044", '1', "COBADEFFXXX") << "\r\n"
     << blzLine("37040044", '2', "") << "\r\n"          // a branch: no BIC, the main record's stays
     << blzLine("10000000", '2', "MARKDEF1100") << "\n"  // only a branch record: not taken
     << blzLine("20000000", '1', "MARKDEF1200") << "\n"  // LF alone
     << blzLine("30000000", '1', "MARKDEF") << "\n"      // no valid BIC: known, without one
     << blzLine("3000000X", '1', "MARKDEF1300") << "\n"  // no bank code
     << "37050198" << "1short\n"
     << std::string(5000, '4') << "\n"
     << blzLine("40000000", '1', "MARKDEF1400");  // no line end at the end
  const BicTable t = BicTable::parse(in);
  EXPECT_EQ(t.find("37040044"), "COBADEFFXXX");
  EXPECT_EQ(t.find("10000000"), "");
  EXPECT_EQ(t.find("20000000"), "MARKDEF1200");
  EXPECT_EQ(t.find("30000000"), "");
  EXPECT_EQ(t.find("40000000"), "MARKDEF1400");
  EXPECT_EQ(t.find("3000000X"), "");
  EXPECT_EQ(t.find(""), "");
  EXPECT_EQ(t.size(), 4u);
}

TEST(BicFile, TheNewestFileIsFoundAndAFileThatIsNoneIsRefused) {
  const auto dir = std::filesystem::temp_directory_path() / ("finovar-blz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const char* name : {"blz_20190101.txt", "blz_20200420.txt", "blz_2021.txt", "blz_20991231.bak"})
    std::ofstream(dir / name) << blzLine("37040044", '1', "COBADEFFXXX") << "\n";
  std::filesystem::create_directories(dir / "blz_20300101.txt");  // a folder of that name is no file
  EXPECT_EQ(newestBankCodeFile(dir), dir / "blz_20200420.txt");
  std::string problem;
  EXPECT_TRUE(BicTable::read(dir / "blz_20200420.txt", problem)) << problem;
  EXPECT_FALSE(BicTable::read(dir / "blz_20300101.txt", problem));
  EXPECT_NE(problem.find("keine gewöhnliche Datei"), std::string::npos) << problem;
  std::ofstream(dir / "leer.txt") << "nichts\n";
  EXPECT_FALSE(BicTable::read(dir / "leer.txt", problem));
  EXPECT_NE(problem.find("keine Bankleitzahlen"), std::string::npos) << problem;
  EXPECT_FALSE(newestBankCodeFile(dir / "fehlt"));
  std::filesystem::remove_all(dir);
}

TEST(BicFile, BicForms) {
  for (const char* good : {"COBADEFFXXX", "COBADEFF", "MARKDEF1100", "GENODEM1GLS"}) EXPECT_TRUE(bicValid(good));
  for (const char* bad : {"COBADEF", "COBADEFFXX", "cobadeffxxx", "COBADE0FXXX", "CO1ADEFFXXX", "COBADEFO"})
    EXPECT_FALSE(bicValid(bad)) << bad;
}

}  // namespace
}  // namespace finovar
