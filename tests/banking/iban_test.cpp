#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "banking/iban.h"
#include "banking/stored_connection.h"

namespace finovar {
namespace {

// Debian's ibanchk (package ktoblzcheck) on an IBAN: a check by others than us.
bool ibanchkAccepts(const std::string& iban) {
  const std::string command = "ibanchk " + iban + " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  return status == 0;
}

TEST(Iban, GermanIbansByTheStandardRuleAreAcceptedByIbanchk) {
  const struct {
    BankConnection c;
    const char* iban;
  } cases[] = {
      {{"37040044", "532013000"}, "DE89370400440532013000"},
      {{"37040044", "0532013000"}, "DE89370400440532013000"},
      {{"10000000", "1"}, "DE50100000000000000001"},
      {{"50010517", "9999999999"}, "DE89500105179999999999"},
      // Published examples of the standard rule.
      {{"50010517", "123456789"}, "DE41500105170123456789"},
      {{"21050170", "12345678"}, "DE68210501700012345678"},
  };
  ASSERT_EQ(std::system("command -v ibanchk > /dev/null"), 0) << "ibanchk is missing (package ktoblzcheck)";
  for (const auto& c : cases) {
    const auto iban = germanIban(c.c);
    ASSERT_TRUE(iban) << c.c.bankCode << " " << c.c.accountNo;
    EXPECT_EQ(*iban, c.iban);
    EXPECT_TRUE(ibanValid(*iban));
    EXPECT_TRUE(ibanchkAccepts(*iban)) << *iban;
  }
}

TEST(Iban, MalformedConnectionsGiveNoIban) {
  for (const BankConnection& c : {BankConnection{"3704004", "1"}, BankConnection{"370400440", "1"},
                                 BankConnection{"3704004A", "1"}, BankConnection{"37040044", "12345678901"},
                                 BankConnection{"37040044", "12 34"}, BankConnection{"37040044", ""}})
    EXPECT_FALSE(germanIban(c)) << c.bankCode << " " << c.accountNo;
}

TEST(Iban, TheCheckFindsWrongDigitsAndForms) {
  EXPECT_TRUE(ibanValid("DE89370400440532013000"));
  EXPECT_TRUE(ibanValid("GB82WEST12345698765432"));
  for (const char* bad : {"DE88370400440532013000", "DE89370400440532013001", "DE8937040044053201300",
                          "de89370400440532013000", "DE89 3704 0044 0532 0130 00", "DE8937040044053201300X", "", "DE"})
    EXPECT_FALSE(ibanValid(bad)) << bad;
}

TEST(Iban, AGermanIbanSplitsBackIntoBankCodeAndAccount) {
  EXPECT_EQ(splitGermanIban("DE89370400440532013000"), (BankConnection{"37040044", "532013000"}));
  EXPECT_EQ(splitGermanIban("de89 3704 0044 0532 0130 00"), (BankConnection{"37040044", "532013000"}));
  EXPECT_FALSE(splitGermanIban("DE88370400440532013000"));
  EXPECT_FALSE(splitGermanIban("GB82WEST12345698765432"));
  EXPECT_FALSE(splitGermanIban(std::string(100, '1')));
  // Round trip for the accounts the records hold.
  for (const char* account : {"1", "42", "532013000", "9999999999"}) {
    const BankConnection c{"37040044", account};
    EXPECT_EQ(splitGermanIban(*germanIban(c)), c);
  }
  EXPECT_EQ(ibanForPrint("DE89370400440532013000"), "DE89 3704 0044 0532 0130 00");
}

TEST(StoredConnection, TheRecordsTextsBecomeDigitsOrAReason) {
  const struct {
    const char *code, *account;
    BankConnection want;
    const char* fault;
  } cases[] = {
      {"37040044  ", "0532013000", {"37040044", "532013000"}, ""},
      {"37040044", "532 013 000", {"37040044", "532013000"}, ""},
      {"37040044", "00532013000 ", {"37040044", "532013000"}, ""},
      {"370 400 44", "1", {"37040044", "1"}, ""},
      {"37040044", "53201300O", {}, "Buchstaben oder Zeichen in der Kontonummer"},
      {"3704OO44", "1", {}, "Buchstaben oder Zeichen in der Bankleitzahl"},
      {"        ", "1", {}, "keine Bankleitzahl"},
      {"3704004", "1", {}, "die Bankleitzahl hat nicht 8 Ziffern"},
      {"37040044", "          ", {}, "keine Kontonummer"},
      {"37040044", "0000", {}, "die Kontonummer ist 0"},
      {"37040044", "12345678901", {}, "die Kontonummer hat mehr als 10 Ziffern"},
  };
  for (const auto& c : cases) {
    const StoredConnection s = readStoredConnection(c.code, c.account);
    EXPECT_EQ(s.fault, c.fault) << c.code << "/" << c.account;
    if (s.ok()) {
      EXPECT_EQ(s.connection, c.want) << c.code << "/" << c.account;
    }
  }
}

}  // namespace
}  // namespace finovar
