// The export's check column and the import's row check on the Bundesbank's
// bank-code file: both tell a deleted bank code with its successor and a
// bank that computes some IBANs by a rule of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "banking/bank_data.h"
#include "tests/banking/bundesbank_line.h"
#include "tools/export/account_columns.h"
#include "tools/import/account_kind.h"
#include "tools/import/csv_reader.h"
#include "tools/import/import_rows.h"

namespace finovar {
namespace {

std::unique_ptr<BankData> madeUpBanks() {
  const auto file = std::filesystem::temp_directory_path() / ("finovar-blz-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(file, std::ios::binary)
      << bundesbankLine({.code = "37040044", .method = "13"}) << "\r\n"
      << bundesbankLine({.code = "12345678", .deletion = '1', .successor = "87654321"}) << "\r\n"
      << bundesbankLine({.code = "87654321", .bic = "NEUBDEFFXXX", .method = "09", .rule = "000503"}) << "\r\n";
  std::string problem;
  std::unique_ptr<BankData> banks = BankData::fromBankCodeFile(file, problem);
  std::filesystem::remove(file);
  EXPECT_TRUE(banks) << problem;
  return banks;
}

constexpr const char* kRuleNotice =
    "die Bank 87654321 bildet manche IBANs nach eigener Regel 000503: die IBAN vor dem Senden bestätigen lassen";
constexpr const char* kDeleted = "Bankleitzahl 12345678 wird gelöscht, Nachfolgerin 87654321";

TEST(BankDataFile, TheExportsCheckColumnTellsDeletedCodesAndOwnIbanRules) {
  const std::unique_ptr<BankData> banks = madeUpBanks();
  ASSERT_TRUE(banks);
  CsvOptions options;
  options.banks = banks.get();
  bool wroteIban = false;
  const auto cells = [&](std::string_view bankCode, std::string_view accountNo) {
    std::ostringstream text;
    {
      CsvOut out(text);
      accountColumnCells(bankCode, accountNo, options, wroteIban, out);
      out.endRow();
    }
    std::string row = text.str();
    while (!row.empty() && (row.back() == '\n' || row.back() == '\r')) row.pop_back();
    return row;
  };
  EXPECT_EQ(cells("37040044", "532013000"),
            "DE89370400440532013000,COBADEFFXXX,passt");
  EXPECT_EQ(cells("12345678", "1"),
            "DE17123456780000000001,COBADEFFXXX,\"" + std::string(kDeleted) + "\"");
  EXPECT_EQ(cells("87654321", "1"),
            "DE85876543210000000001,NEUBDEFFXXX,passt; " + std::string(kRuleNotice));
}

TEST(BankDataFile, TheImportRefusesADeletedCodeAndTellsAnOwnIbanRule) {
  const std::unique_ptr<BankData> banks = madeUpBanks();
  ASSERT_TRUE(banks);
  const std::unique_ptr<CsvReader> csv = CsvReader::fromBytes(
      "Name;AccountNo;BankCode\nGut;532013000;37040044\nAlt;1;12345678\nNeu;1;87654321\n");
  const CheckedFile f = checkRows(payeeAccountKind(), *csv, {}, *banks);
  ASSERT_EQ(f.rows.size(), 3u);
  EXPECT_EQ(f.rows[0].fault, "");
  EXPECT_EQ(f.rows[0].notice, "");
  EXPECT_EQ(f.rows[1].fault, kDeleted);
  EXPECT_EQ(f.rows[2].fault, "");
  EXPECT_EQ(f.rows[2].notice, kRuleNotice);
}

}  // namespace
}  // namespace finovar
