// Every row checked by the rules of the account's screen, the record's
// widths and the bank's check, each fault with its line.
#include <gtest/gtest.h>

#include "bank/accounts.h"
#include "platform/terminal/cp437.h"
#include "tests/import/import_fixture.h"
#include "tools/import/import_rows.h"

namespace finovar {
namespace {

const std::string kPayeeHeader = "Name,Street,PostCode,City,ExtraDigit,BankName,BankPlace,ExtraNumber,AccountNo,BankCode,"
                                 "Agreement,IBAN,BIC,AccountCheck\n";
// A good payee row with one cell replaced (cell index, text).
std::string payeeRow(std::size_t at = 99, const std::string& text = "") {
  std::vector<std::string> cells = {"Huber",     "Weg 1",    "8000", "München", "1",
                                    "Commerzbank", "Köln", "7",    "532013000", "37040044",
                                    "Miete",     "",         "",     ""};
  if (at < cells.size()) cells[at] = text;
  std::string row;
  for (std::size_t i = 0; i < cells.size(); ++i) row += (i ? "," : "") + cells[i];
  return row + "\n";
}

CheckedFile check(const AccountKind& kind, const std::string& csv, const std::vector<std::string>& stored = {}) {
  const std::unique_ptr<CsvReader> reader = CsvReader::fromBytes(csv);
  return checkRows(kind, *reader, stored, installedBanks());
}

TEST(ImportRows, EachFieldIsCheckedAsItsScreenChecksIt) {
  const struct {
    std::size_t cell;
    std::string text;
    const char* fault;  // nullptr: the row is good
  } cases[] = {
      {0, std::string(26, 'N'), nullptr},
      {0, std::string(27, 'N'), "Name: länger als 26 Zeichen"},
      {0, "", "kein Name"},
      {0, "  ", "kein Name"},
      {3, "Garmisch-Partenkirchen", "City: länger als 18 Zeichen"},
      {1, "Weg\t1", "Street: ein Steuerzeichen"},
      {2, "800", "PostCode: mindestens 4 Zeichen"},
      {2, "80a0", "PostCode: nur Ziffern"},
      {2, "", nullptr},
      {4, "3", "ExtraDigit: nur 1 bis 2"},
      {4, "2", nullptr},
      {7, "-5", "ExtraNumber: nur 0 bis 9999"},
      {7, "x", "ExtraNumber: keine ganze Zahl"},
      {8, "53201300A", "AccountNo: nur die Zeichen 0 bis 9"},
      {8, "0", "keine Kontonummer"},
      {8, "", "keine Kontonummer"},
      {8, "1234567890", "passt nicht zur Bankleitzahl"},
      {9, "3704004", "BankCode: mindestens 8 Zeichen"},
      {9, "99999999", "Bankleitzahl unbekannt"},
      {10, std::string(23, 'v'), nullptr},
      {10, std::string(24, 'v'), "Agreement: länger als 23 Zeichen"},
      {10, "", nullptr},
      {11, "DE89370400440532013000", nullptr},
      {11, "DE89370400440532013001", "Länge oder Prüfziffern falsch"},
      {11, "DE12500105170648489890", "die IBAN passt nicht zu Kontonummer und Bankleitzahl"},
      {13, "passt nicht", nullptr},  // the export's own verdict is not read back
  };
  for (const auto& c : cases) {
    const CheckedFile f = check(payeeAccountKind(), kPayeeHeader + payeeRow(c.cell, c.text));
    ASSERT_EQ(f.fault, "");
    ASSERT_EQ(f.rows.size(), 1u);
    const CheckedRow& r = f.rows[0];
    EXPECT_EQ(r.line, 2);
    if (!c.fault) {
      EXPECT_EQ(r.fault, "") << c.cell << " " << c.text;
      EXPECT_EQ(r.record.size(), 180u);
    } else {
      EXPECT_NE(r.fault.find(c.fault), std::string::npos) << c.cell << " " << c.text << ": " << r.fault;
      EXPECT_EQ(r.record, "");
    }
  }
}

TEST(ImportRows, AnIbanAloneBecomesBankCodeAndAccountAndTheBankIsLookedUp) {
  const CheckedFile f = check(payeeAccountKind(), "name;iban\n\"Huber, Anna\";DE89 3704 0044 0532 0130 00\nX;FR1420041010050500013M02606\n");
  ASSERT_EQ(f.fault, "");
  ASSERT_EQ(f.rows.size(), 2u);
  const PayeeAccount a = payeeAccountLayout().decode(f.rows[0].record);
  EXPECT_EQ(a.name, std::string("Huber, Anna") + std::string(15, ' '));
  EXPECT_EQ(a.accountNo, "532013000 ");
  EXPECT_EQ(a.bankCode, "37040044");
  EXPECT_EQ(a.bankName, "Commerzbank" + std::string(9, ' '));
  EXPECT_EQ(a.bankPlace, cp437("Köln") + std::string(16, ' '));
  EXPECT_EQ(a.extraDigit, "1   ") << "a payee unless the file says payer";
  EXPECT_NE(f.rows[1].fault.find("keine deutsche IBAN"), std::string::npos) << f.rows[1].fault;
}

TEST(ImportRows, OwnAccountsTakeJOrNAsTheScreenDoes) {
  const std::string header = "Name,AccountNo,BankCode,PrintOwnAccount\n";
  const CheckedFile f = check(userAccountKind(), header + "A,532013000,37040044,j\nB,532013000,37040044,X\n");
  ASSERT_EQ(f.rows.size(), 2u);
  EXPECT_EQ(f.rows[0].fault, "");
  EXPECT_EQ(userAccountLayout().decode(f.rows[0].record).printOwnAccount, "J   ");
  EXPECT_NE(f.rows[1].fault.find("PrintOwnAccount: nur J oder N"), std::string::npos) << f.rows[1].fault;
  const CheckedFile without = check(userAccountKind(), "Name,IBAN\nC,DE89370400440532013000\n");
  EXPECT_EQ(userAccountLayout().decode(without.rows.at(0).record).printOwnAccount, "N   ");
}

TEST(ImportRows, AnAccountStoredOrGivenBeforeUnderTheSameNameIsLeftOut) {
  PayeeAccount stored;
  stored.name = "Huber";
  stored.accountNo = "0532013000";  // the same account written with its zero
  stored.bankCode = "37040044";
  const std::string csv = kPayeeHeader + payeeRow() + payeeRow(0, "Maier") + payeeRow(0, "Maier") +
                          payeeRow(0, "huber");
  const CheckedFile f = check(payeeAccountKind(), csv, {payeeAccountLayout().encode(stored)});
  ASSERT_EQ(f.rows.size(), 4u);
  EXPECT_EQ(f.rows[0].duplicate, "schon gespeichert als Satz 1");
  EXPECT_EQ(f.rows[1].duplicate, "");
  EXPECT_EQ(f.rows[2].duplicate, "wie Zeile 3");
  EXPECT_EQ(f.rows[3].duplicate, "") << "another name (case matters, as in the look-up)";
  for (const CheckedRow& r : f.rows) EXPECT_EQ(r.record.empty(), !r.duplicate.empty()) << r.line;
}

// A spreadsheet's German header fills the same fields as the export's; a
// BIC is checked against the bank data, a post code of today told in words.
TEST(ImportRows, GermanColumnNamesBicAndFiveDigitPostCodes) {
  const CheckedFile english = check(payeeAccountKind(), kPayeeHeader + payeeRow());
  const CheckedFile german = check(
      payeeAccountKind(),
      " name ;STRASSE;plz;Ort;Name der Bank;Ort der Bank;Zweigstellen-Nr.;Konto-Nr.;Bankleitzahl;Vereinbarung;Art;BIC\n"
      "Huber;Weg 1;8000;München;Commerzbank;Köln;7;532013000;37040044;Miete;1;COBADEFF\n");
  ASSERT_EQ(german.fault, "");
  ASSERT_EQ(german.rows.size(), 1u);
  EXPECT_EQ(german.rows[0].fault, "");
  EXPECT_EQ(german.rows[0].record, english.rows.at(0).record);
  const CheckedFile short_ = check(payeeAccountKind(), "Name;Straße;Bank;Kontonummer;BLZ\nHuber;Weg 1;Commerzbank;532013000;37040044\n");
  EXPECT_EQ(payeeAccountLayout().decode(short_.rows.at(0).record).street, "Weg 1" + std::string(21, ' '));
  const CheckedFile own = check(userAccountKind(), "Name;IBAN;Eigenes Konto drucken\nA;DE89370400440532013000;J\n");
  EXPECT_EQ(userAccountLayout().decode(own.rows.at(0).record).printOwnAccount, "J   ");

  const struct {
    std::string cells;  // after Name;IBAN
    const char* fault;
  } cases[] = {
      {";COBADEFFXXX;", nullptr},
      {"; cobadeff ;", nullptr},
      {";COLSDE33;", "BIC COLSDE33 gehört nicht zur Bankleitzahl 37040044 (dort COBADEFFXXX)"},
      {";COBADE;", "BIC COBADE: 8 oder 11 Buchstaben und Ziffern erwartet"},
      {";;50667", "Postleitzahl 50667 hat fünf Stellen; die Dateien halten vier"},
      // A fault names the column as the header does.
      {";;506677", "PLZ: länger als 4 Zeichen"},
      {";;80a0", "PLZ: nur Ziffern erlaubt"},
  };
  for (const auto& c : cases) {
    const CheckedFile f = check(payeeAccountKind(), "Name;IBAN;BIC;PLZ\nHuber;DE89370400440532013000" + c.cells + "\n");
    ASSERT_EQ(f.rows.size(), 1u) << c.cells;
    EXPECT_EQ(f.rows[0].fault, c.fault ? c.fault : "") << c.cells;
  }
}

TEST(ImportRows, AHeaderThatDoesNotFitRefusesTheFile) {
  const struct {
    std::string csv;
    const char* fault;
  } cases[] = {
      {"", "die Datei ist leer"},
      {"Name,Telefon\n", "die Spalte \"Telefon\" gibt es in Konto.dat nicht"},
      {"Name,Name,IBAN\n", "die Spalte Name steht zweimal"},
      {"Street,IBAN\n", "keine Spalte Name"},
      {"Name,AccountNo\n", "AccountNo und BankCode (Kontonummer und BLZ) oder eine Spalte IBAN"},
      {"Name,PrintOwnAccount,IBAN\n", "PrintOwnAccount\" gibt es in Konto.dat nicht"},
      {"\"Name,IBAN\n", "Kopfzeile: ein Anführungszeichen"},
  };
  for (const auto& c : cases) {
    const CheckedFile f = check(payeeAccountKind(), c.csv);
    EXPECT_NE(f.fault.find(c.fault), std::string::npos) << c.csv << ": " << f.fault;
    EXPECT_TRUE(f.rows.empty());
  }
  const CheckedFile short_ = check(payeeAccountKind(), "Name,IBAN,Agreement\nA,DE89370400440532013000\n");
  EXPECT_EQ(short_.rows.at(0).fault, "2 Felder, die Kopfzeile hat 3");
}

}  // namespace
}  // namespace finovar
