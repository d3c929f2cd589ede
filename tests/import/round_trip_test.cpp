// Export, then import into an empty directory: the same records, byte for byte.
#include <gtest/gtest.h>

#include <sstream>

#include "bank/accounts.h"
#include "platform/terminal/cp437.h"
#include "tests/import/import_fixture.h"
#include "tools/demo/demo_data.h"
#include "tools/export/record_kinds.h"
#include "tools/import/import_run.h"

namespace finovar {
namespace {

class RoundTrip : public ImportDir {
 protected:
  // The records of `file` exported to CSV and imported into a directory of
  // their own; the bytes the import stored there.
  std::string throughCsv(const std::string& file, const AccountKind& kind) {
    std::ostringstream csv, exportErr, importErr;
    const std::string bytes = read(file);
    RecordSource in(bytes);
    const CsvOptions options{.banks = &installedBanks()};
    EXPECT_EQ(kindOfFile(file)->write(in, csv, exportErr, options), 0);
    write("export.csv", csv.str());
    const std::filesystem::path target = path("neu");
    std::filesystem::create_directories(target);
    ImportOptions o{path("export.csv").string(), &kind, false, true};
    const auto never = [](const std::string&) -> std::optional<bool> { return std::nullopt; };
    EXPECT_EQ(runImport(o, target, installedBanks(), systemFileIo(), never, importErr), 0) << importErr.str();
    const std::string stored = readFile(target / kind.fileName);
    std::filesystem::remove_all(target);
    return stored;
  }
};

TEST_F(RoundTrip, TheDemoAccountsComeBackByteForByte) {
  std::string why;
  ASSERT_TRUE(writeDemoData(dir_, 1990, why)) << why;
  EXPECT_EQ(throughCsv(kPayeeAccountFile, payeeAccountKind()), read(kPayeeAccountFile));
  EXPECT_EQ(throughCsv(kUserAccountFile, userAccountKind()), read(kUserAccountFile));
}

TEST_F(RoundTrip, UmlautsFullFieldsEmptyFieldsQuotesAndFormulasComeBack) {
  const std::string full26 = cp437("Ärger & Söhne, \"Zürich\" ßx");
  ASSERT_EQ(full26.size(), 26u);
  const std::vector<PayeeAccount> payees = {
      {full26, std::string(26, 'S'), "0815", cp437("Fürstenfeldbrück"), "2", std::string(20, 'B'),
       std::string(20, 'P'), "9999", "532013000", "37040044", std::string(23, 'V')},
      {"=SUMME(A1:A9)", "-Weg 3", "", "", "1", "", "", "", "0532013000", "37040044", ""},
      {"  Einrückung", "@Hof", "8000", cp437("München"), "1", "Commerzbank", cp437("Köln"), "   7", "532013000",
       "37040044", "+49 89 1234"},
  };
  std::string bytes;
  for (const PayeeAccount& p : payees) bytes += payeeAccountLayout().encode(p);
  write(kPayeeAccountFile, bytes);
  EXPECT_EQ(throughCsv(kPayeeAccountFile, payeeAccountKind()), bytes);

  const std::vector<UserAccount> own = {
      {full26, "Lindenweg 4", "8000", std::string(26, 'O'), cp437("Stadtsparkasse Münch"), cp437("München"), "   1",
       "4713", "70150000", "J"},
      {"Kühn, Martin", "", "", "", "", "", "", "880027", "70190000", "N"},
  };
  std::string ownBytes;
  for (const UserAccount& a : own) ownBytes += userAccountLayout().encode(a);
  write(kUserAccountFile, ownBytes);
  EXPECT_EQ(throughCsv(kUserAccountFile, userAccountKind()), ownBytes);
}

}  // namespace
}  // namespace finovar
