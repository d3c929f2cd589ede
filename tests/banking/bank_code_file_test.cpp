#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "banking/bank_code_file.h"
#include "banking/bank_data.h"
#include "tests/banking/bundesbank_line.h"

namespace finovar {
namespace {

TEST(BankCodeFile, EveryColumnOfTheCurrentAndTheOlderFormIsRead) {
  std::stringstream in;
  in << bundesbankLine({.code = "37040044", .name = "Commerzbank", .place = "K\xf6ln", .bic = "COBADEFFXXX",
                        .method = "13"})
     << "\r\n"
     << bundesbankLine({.code = "37040044", .main = '2', .place = "Bonn", .bic = ""}) << "\r\n"
     << bundesbankLine({.code = "12345678", .change = 'M', .deletion = '1', .successor = "87654321"}) << "\n"
     << bundesbankLine({.code = "23456789", .change = 'D'}) << "\n"
     << bundesbankLine({.code = "87654321", .bic = "NEUBDEFF", .rule = "000503"}) << "\n"
     << bundesbankLine({.code = "20000000", .main = '2', .bic = "MARKDEF1200", .rule = ""}) << "\n"  // older form
     << bundesbankLine({.code = "3000000X"}) << "\n"
     << bundesbankLine({.code = "30000001", .method = "?9"}) << "\n"
     << bundesbankLine({.code = "30000002", .change = 'X'}) << "\n"
     << bundesbankLine({.code = "30000003", .rule = "00 503"}) << "\n"
     << bundesbankLine({.code = "30000004"}).substr(0, 170) << "\n"
     << std::string(5000, '4') << "\n"
     << bundesbankLine({.code = "40000000", .bic = "COBADEF"});  // no valid BIC, no line end
  const BankCodeTable t = BankCodeTable::parse(in);
  EXPECT_EQ(t.size(), 6u);
  EXPECT_EQ(t.unreadableLines(), 6u);
  EXPECT_EQ(t.firstUnreadableLine(), 7u);
  EXPECT_TRUE(t.holdsIbanRules());
  const BankCodeRecord* c = t.find("37040044");
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->main);
  EXPECT_EQ(c->name, "Commerzbank");
  EXPECT_EQ(c->place, "Köln");  // Latin-1
  EXPECT_EQ(c->bic, "COBADEFFXXX");
  EXPECT_EQ(c->method, "13");
  EXPECT_FALSE(c->deleted);
  EXPECT_EQ(c->successor, "");
  EXPECT_EQ(c->ibanRule, "000000");
  ASSERT_TRUE(t.find("12345678"));
  EXPECT_TRUE(t.find("12345678")->deleted);
  EXPECT_EQ(t.find("12345678")->successor, "87654321");
  ASSERT_TRUE(t.find("23456789"));
  EXPECT_TRUE(t.find("23456789")->deleted);
  EXPECT_EQ(t.find("87654321")->bic, "NEUBDEFF");
  EXPECT_EQ(t.find("87654321")->ibanRule, "000503");
  ASSERT_TRUE(t.find("20000000"));  // only a branch record: the first record stands for the bank
  EXPECT_EQ(t.find("20000000")->ibanRule, "");
  EXPECT_EQ(t.find("40000000")->bic, "");
  for (const char* none : {"3000000X", "30000001", "30000002", "30000003", "30000004", ""})
    EXPECT_FALSE(t.find(none)) << none;
}

TEST(BankCodeFile, TheDateOfAFileIsInItsName) {
  const struct {
    const char* name;
    std::optional<Date> date;
  } cases[] = {{"blz_20261209.txt", Date{2026, 12, 9}}, {"blz-2026-12-09.txt", Date{2026, 12, 9}},
               {"BLZ_2026_12_09.TXT", Date{2026, 12, 9}}, {"blz_20261309.txt", std::nullopt},
               {"bankleitzahlen.txt", std::nullopt},     {"blz_2026.txt", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(dateInFileName(c.name), c.date) << c.name;
}

class BankDataFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "blz_20261209.txt", std::ios::binary)
        << bundesbankLine({.code = "37040044", .name = "Commerzbank", .place = "K\xf6ln", .method = "13"}) << "\r\n"
        << bundesbankLine({.code = "12345678", .deletion = '1', .successor = "87654321"}) << "\r\n"
        << bundesbankLine({.code = "23456789", .change = 'D'}) << "\r\n"
        << bundesbankLine({.code = "87654321", .name = "Neue Bank", .bic = "NEUBDEFFXXX", .method = "09",
                           .rule = "000503"})
        << "\r\n";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("finovar-bankdaten-" + std::to_string(::getpid()));
};

TEST_F(BankDataFile, BicNamePlaceCheckDeletionAndRuleComeFromTheFile) {
  std::string problem;
  const std::unique_ptr<BankData> banks = BankData::fromBankCodeFile(dir_ / "blz_20261209.txt", problem);
  ASSERT_TRUE(banks) << problem;
  EXPECT_TRUE(banks->holdsIbanRules());
  const AccountFacts f = banks->facts({"37040044", "532013000"});
  EXPECT_EQ(f.check, AccountCheck::Passt);
  EXPECT_EQ(f.bic, "COBADEFFXXX");
  ASSERT_TRUE(f.bank);
  EXPECT_EQ(f.bank->place, "Köln");
  EXPECT_EQ(f.deletion, "");
  EXPECT_EQ(f.ibanRule, "");
  // The file's check method, not the library's own data.
  EXPECT_EQ(banks->check({"37040044", "1234567890"}), AccountCheck::PasstNicht);
  EXPECT_EQ(banks->check({"87654321", "1234567890"}), AccountCheck::Passt);  // method 09: no check digit
  EXPECT_EQ(banks->check({"10000000", "1"}), AccountCheck::BankUnbekannt);  // known to the library, not to the file
  EXPECT_EQ(banks->facts({"87654321", "1"}).ibanRule, "000503");
  EXPECT_EQ(banks->bank("87654321")->name, "Neue Bank");
  EXPECT_EQ(banks->facts({"12345678", "1"}).deletion, "Bankleitzahl 12345678 wird gelöscht, Nachfolgerin 87654321");
  EXPECT_EQ(banks->deletionText("23456789"), "Bankleitzahl 23456789 wird gelöscht, ohne Nachfolgerin");

  const std::string path = (dir_ / "blz_20261209.txt").string();
  EXPECT_EQ(banks->sourceText({2027, 1, 3}), "Bankdaten: " + path + ", Stand 09.12.2026\n");
  EXPECT_EQ(banks->sourceText({2027, 12, 9}), "Bankdaten: " + path + ", Stand 09.12.2026\n");
  const std::string old = banks->sourceText({2027, 12, 10});
  EXPECT_NE(old.find("\nDie Bankdaten sind älter als ein Jahr"), std::string::npos) << old;
  EXPECT_NE(old.find("Deutschen Bundesbank"), std::string::npos) << old;
}

// A damaged file is told with the run's bank data: its banks are unknown.
TEST_F(BankDataFile, LinesNotInTheFormAreToldWithTheBankData) {
  const std::filesystem::path file = dir_ / "blz_20261209.txt";
  std::ofstream(file, std::ios::app | std::ios::binary)
      << "\r\n" << bundesbankLine({.code = "50000000"}).substr(0, 100) << "\r\n" << std::string(3000, 'x') << "\n";
  std::string problem;
  std::unique_ptr<BankData> banks = BankData::fromBankCodeFile(file, problem);
  ASSERT_TRUE(banks) << problem;
  EXPECT_EQ(banks->sourceText({2027, 1, 3}),
            "Bankdaten: " + file.string() +
                ", Stand 09.12.2026\n2 Zeilen der Datei haben nicht die Form der Bundesbank und gelten nicht (die "
                "erste ist Zeile 6); ihre Banken sind unbekannt.\n");
  std::ofstream(file, std::ios::binary) << bundesbankLine({.code = "37040044"}) << "\n1234\n";
  banks = BankData::fromBankCodeFile(file, problem);
  ASSERT_TRUE(banks) << problem;
  EXPECT_NE(banks->sourceText({2027, 1, 3}).find("\nZeile 2 der Datei hat nicht die Form der Bundesbank und gilt "
                                                "nicht; ihre Bank ist unbekannt.\n"),
            std::string::npos);
}

// A method newer than the library is "unknown", and the library's own English
// line about it does not reach standard error.
TEST_F(BankDataFile, AMethodTheLibraryDoesNotKnowIsUncheckedWithoutItsWords) {
  std::ofstream(dir_ / "blz_20261210.txt", std::ios::binary)
      << bundesbankLine({.code = "37040044", .method = "Z9"}) << "\r\n";
  std::string problem;
  const std::unique_ptr<BankData> banks = BankData::fromBankCodeFile(dir_ / "blz_20261210.txt", problem);
  ASSERT_TRUE(banks) << problem;
  ::testing::internal::CaptureStderr();
  const AccountCheck check = banks->check({"37040044", "532013000"});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(check, AccountCheck::VerfahrenUnbekannt);
}

TEST_F(BankDataFile, AFileWithoutADateInItsNameIsOfItsDayOfChangeAndOneThatIsNoneIsRefused) {
  std::filesystem::copy_file(dir_ / "blz_20261209.txt", dir_ / "bankleitzahlen.txt");
  std::string problem;
  const std::unique_ptr<BankData> banks = BankData::fromBankCodeFile(dir_ / "bankleitzahlen.txt", problem);
  ASSERT_TRUE(banks) << problem;
  ASSERT_TRUE(banks->source().asOf);
  EXPECT_GE(*banks->source().asOf, (Date{2020, 1, 1}));  // the day the test copied it
  std::ofstream(dir_ / "notiz.txt") << "nichts\n";
  EXPECT_FALSE(BankData::fromBankCodeFile(dir_ / "notiz.txt", problem));
  EXPECT_NE(problem.find("enthält keine Bankleitzahlen in der Form der Bundesbank"), std::string::npos) << problem;
  EXPECT_FALSE(BankData::fromBankCodeFile(dir_ / "fehlt.txt", problem));
  EXPECT_FALSE(BankData::fromBankCodeFile(dir_, problem));
}

TEST(BankDataInstalled, DebiansDataSayWhichAndOfWhen) {
  std::string problem;
  const std::unique_ptr<BankData> banks = BankData::installed(problem);
  EXPECT_EQ(banks->sourceText({2020, 5, 1}), "Bankdaten: ktoblzcheck, Stand 20.04.2020\n");
  EXPECT_NE(banks->sourceText({2027, 1, 3}).find("älter als ein Jahr"), std::string::npos);
  EXPECT_FALSE(banks->holdsIbanRules());
}

}  // namespace
}  // namespace finovar
