#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string_view>
#include <sstream>

#include "bank/accounts.h"
#include "platform/terminal/cp437.h"
#include "tools/demo/demo_data.h"
#include "tools/export/record_kinds.h"

namespace finovar {
namespace {

// Where CP437 bytes hold a UTF-8 sequence of two to four bytes (a text
// written without conversion: "ä" as C3 A4 reads "├ñ"): its offset, or npos.
std::size_t utf8SequenceIn(std::string_view bytes) {
  const auto continuation = [&](std::size_t i) {
    return i < bytes.size() && (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80;
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const std::size_t more = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 0;
    bool all = more > 0;
    for (std::size_t k = 1; all && k <= more; ++k) all = continuation(i + k);
    if (all) return i;
  }
  return std::string_view::npos;
}

// The help names every file the demo data go into ("JJ" for the year).
TEST(Demo, TheHelpNamesEveryFileItWrites) {
  std::string help;
  if (FILE* p = ::popen((std::string(FINOVAR_BIN_DIR) + "/finovar-demo --help").c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) help.append(buf, n);
    ::pclose(p);
  }
  const auto dir = std::filesystem::temp_directory_path() / ("finovar-demo-help-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::string why;
  ASSERT_TRUE(writeDemoData(dir, 1990, why)) << why;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.size() > 3 && name.substr(name.size() - 3) == ".90") name.replace(name.size() - 2, 2, "JJ");
    EXPECT_NE(help.find(name), std::string::npos) << name << " is not in the help:\n" << help;
    ++files;
  }
  EXPECT_GE(files, 11);
  std::filesystem::remove_all(dir);
}

TEST(Demo, FillsAnEmptyOrNewDirectoryWithWholeCp437RecordsOfEveryKindForTheYear) {
  const auto dir = std::filesystem::temp_directory_path() / ("finovar-demo-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string why;
  ASSERT_TRUE(writeDemoData(dir, 1990, why)) << why;
  const auto created = dir / "neu" / "daten";
  ASSERT_TRUE(writeDemoData(created, 1990, why)) << "a directory that is not there is created: " << why;
  EXPECT_TRUE(std::filesystem::exists(created / kPayeeAccountFile));
  std::filesystem::remove_all(dir / "neu");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const RecordKind* kind = kindOfFile(name);
    ASSERT_NE(kind, nullptr) << name;
    std::stringstream bytes, out, err;
    bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    const std::string all = bytes.str();
    EXPECT_FALSE(all.empty()) << name;
    RecordSource in(all);
    EXPECT_EQ(kind->write(in, out, err, {}), 0) << name << ": " << err.str();
    // Every text field as the programs read it: CP437, no UTF-8 in it.
    const std::string texts = cp437(out.str());
    const std::size_t at = utf8SequenceIn(texts);
    EXPECT_EQ(at, std::string::npos) << name << ": UTF-8 in \"" << utf8FromCp437(texts.substr(at, 12)) << "\"";
    ++files;
  }
  EXPECT_GE(files, 11);
  // The kind of every payee is 1 (payee) or 2 (payer).
  std::stringstream payees;
  payees << std::ifstream(dir / kPayeeAccountFile, std::ios::binary).rdbuf();
  ASSERT_EQ(payees.str().size() % 180, 0u);
  for (std::size_t at = 0; at < payees.str().size(); at += 180) {
    const PayeeAccount a = payeeAccountLayout().decode(std::string_view(payees.str()).substr(at, 180));
    EXPECT_TRUE(a.extraDigit == "1   " || a.extraDigit == "2   ") << a.name << ": \"" << a.extraDigit << "\"";
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "NUEBER.90"));
  EXPECT_FALSE(writeDemoData(dir, 1990, why)) << "a directory with data is never overwritten";
  EXPECT_NE(why.find("nicht leer"), std::string::npos) << why;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace finovar
