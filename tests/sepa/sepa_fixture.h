#pragma once
// finovar-sepa run for real in a scratch data directory, and what others
// than us say of what it wrote: xmllint against the official schemas, and
// Debian's ibanchk on every IBAN in it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bank/accounts.h"
#include "bank/debit_record.h"
#include "bank/transfer_record.h"
#include "platform/terminal/cp437.h"
#include "tests/scratch_dir.h"

namespace finovar {

struct Ran {
  int status = -1;
  std::string err;
};

class SepaTest : public ScratchDirTest {
 protected:
  SepaTest() : ScratchDirTest("finovar-sepa") {}

  // finovar-sepa with these arguments in the data directory; `env` before
  // it. Today is Monday 03.12.2001, before the records of the tests, so that
  // their dates stand unless a test moves today (FINOVAR_DATE in `env`).
  Ran run(const std::string& args, const std::string& env = "FINOVAR_GLAEUBIGER_ID=") const {
    return runTool("finovar-sepa", "FINOVAR_DATE=2001-12-03 " + env, args);
  }

  // A tool of the build with these arguments in the data directory, the
  // settings `env` before it, no input; its exit status and what it wrote
  // to standard error.
  Ran runTool(const std::string& tool, const std::string& env, const std::string& args) const {
    const std::string command = "cd '" + dir_.string() + "' && env " + env + " '" + FINOVAR_BIN_DIR + "/" + tool +
                                "' " + args + " 2> stderr.txt < /dev/null > /dev/null";
    const int status = std::system(command.c_str());
    Ran r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = read("stderr.txt");
    std::filesystem::remove(path("stderr.txt"));
    return r;
  }

  // xmllint's verdict of the file under each schema (file names in the
  // schema folder); a missing schema or xmllint fails the test.
  void expectValid(const std::string& name, std::initializer_list<const char*> schemas) const {
    ASSERT_EQ(std::system("command -v xmllint > /dev/null"), 0) << "xmllint is missing (package libxml2-utils)";
    for (const char* schema : schemas) {
      const std::filesystem::path xsd = std::filesystem::path(FINOVAR_SEPA_SCHEMAS) / schema;
      ASSERT_TRUE(std::filesystem::is_regular_file(xsd))
          << "schema " << xsd << " not found; give the folder with -DFINOVAR_SEPA_SCHEMAS=DIR";
      const std::string command = "xmllint --noout --schema '" + xsd.string() + "' '" + path(name).string() +
                                  "' > '" + path("xmllint.txt").string() + "' 2>&1";
      EXPECT_EQ(std::system(command.c_str()), 0) << schema << ":\n" << read("xmllint.txt");
    }
    expectIbansAcceptedByIbanchk(read(name));
  }

  static void expectIbansAcceptedByIbanchk(const std::string& xml) {
    ASSERT_EQ(std::system("command -v ibanchk > /dev/null"), 0) << "ibanchk is missing (package ktoblzcheck)";
    const std::regex re("<IBAN>([A-Z0-9]+)</IBAN>");
    std::set<std::string> ibans;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), re); it != std::sregex_iterator(); ++it)
      ibans.insert((*it)[1].str());
    EXPECT_FALSE(ibans.empty());
    for (const std::string& iban : ibans) {
      const std::string command = "ibanchk " + iban + " > /dev/null 2>&1";
      EXPECT_EQ(std::system(command.c_str()), 0) << iban;
    }
  }
};

// The values of every <element>…</element> in the file, in order.
inline std::vector<std::string> valuesOf(const std::string& xml, const std::string& element) {
  std::vector<std::string> all;
  const std::regex re("<" + element + "( [^>]*)?>([^<]*)</" + element + ">");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), re); it != std::sregex_iterator(); ++it)
    all.push_back((*it)[2].str());
  return all;
}

// A transfer of the standard edition from the known Commerzbank account.
inline TransferRecord transfer(const std::string& payeeUtf8, const std::string& date, float amount,
                               const std::string& account = "0532013000", const std::string& bankCode = "37040044") {
  TransferRecord r;
  r.ownName = cp437("Hans Müller & Söhne");
  r.ownAccountNo = "532013000";
  r.ownBankCode = "37040044";
  r.partyName = cp437(payeeUtf8);
  r.partyAccountNo = account;
  r.partyBankCode = bankCode;
  r.textLine1 = "Rechnung 4711";
  r.transferDate = date;
  r.amount = amount;
  return r;
}

inline std::string standardTransfers(std::initializer_list<TransferRecord> records) {
  std::string bytes;
  for (const TransferRecord& r : records) bytes += transferLayout(Edition::Standard).encode(r);
  return bytes;
}

}  // namespace finovar
