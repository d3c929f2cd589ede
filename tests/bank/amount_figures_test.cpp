// One amount, one figure: the transfers' list on the screen, the printed
// forms, the export and the SEPA file all show the cent the stored single
// rounds to, and for a typed amount that is what was typed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "bank/transfer_record.h"
#include "bank_fixture.h"
#include "platform/host/number_text.h"
#include "platform/terminal/cp437.h"

namespace finovar::testing {
namespace {

constexpr const char* kShow = "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}";

struct Stored {
  float amount;
  std::string figure;  // what every output must show
};

std::string figureOf(long long cents) {
  return std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
}

// Typed amounts across the field's range (0.10 to 100000.00), read as the
// entry reads them, and singles between two cents as old files hold them.
std::vector<Stored> amounts() {
  std::vector<Stored> all;
  const auto typed = [&](long long cents) { all.push_back({textValueSingle(figureOf(cents)), figureOf(cents)}); };
  for (long long c : {10LL, 29LL, 115LL, 267LL, 435LL, 1005LL, 8028LL, 819181LL, 6553601LL, 9999999LL, 10000000LL})
    typed(c);
  for (long long c = 10; c <= 10000000; c = c * 5 / 4 + 3) typed(c);
  const Stored edges[] = {
      {1.00499999f, "1.00"},      {767335.88f, "767335.88"},  // 767335.875: the half goes up
      {2.675f, "2.67"},           {0.125f, "0.13"},           {1.015f, "1.01"},  // 1.01499999
      {131072.01f, "131072.02"},  // held as 131072.015625
      {999999.99f, "1000000.00"},  // held as 1000000
  };
  all.insert(all.end(), std::begin(edges), std::end(edges));
  return all;
}

class AmountFigures : public BankRun {
 protected:
  void SetUp() override {
    BankRun::SetUp();
    std::ofstream out(dataDir / transferFileName(Edition::Standard, "90"), std::ios::binary);
    for (const Stored& s : stored) {
      TransferRecord r;
      r.ownName = "Hans Meyer";
      r.ownAccountNo = "532013000";
      r.ownBankCode = "37040044";
      r.partyName = "Huber";
      r.partyCity = "Muenchen";
      r.partyAccountNo = "0532013000";
      r.partyBankCode = "37040044";
      r.textLine1 = "Rechnung 4711";
      r.transferDate = "15.06.1990";
      r.amount = s.amount;
      r.printOwnAccount = "N";
      out << transferLayout(Edition::Standard).encode(r);
    }
  }

  std::string tool(const std::string& command) const {
    const std::string line = "cd '" + dataDir.string() + "' && env FINOVAR_DATE=1990-06-15 '" + FINOVAR_BIN_DIR +
                             "/" + command + " > out.txt 2> err.txt";
    const int status = std::system(line.c_str());
    EXPECT_EQ(status, 0) << command << "\n" << file("err.txt");
    return file("out.txt");
  }

  std::string file(const std::string& name) const {
    std::ifstream in(dataDir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  static std::vector<std::string> matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> all;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
      all.push_back((*it)[1].str());
    return all;
  }

  std::vector<std::string> figures() const {
    std::vector<std::string> all;
    for (const Stored& s : stored) all.push_back(s.figure);
    return all;
  }

  const std::vector<Stored> stored = amounts();
};

TEST_F(AmountFigures, TheListTheFormTheExportAndTheSepaFileShowOneFigure) {
  const std::size_t n = stored.size();
  long long cents = 0;
  for (std::string f : figures()) cents += std::stoll(f.erase(f.size() - 3, 1));

  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(std::string(kShow) + "a" + std::string(n, 'x')));
  std::map<int, std::string> listed;  // each line as it stands newest, on row 17
  for (const VideoMemory& v : host->terminal.history()) {
    const std::string line = utf8FromCp437(v.text(17, 1, 80));
    const std::vector<std::string> amount = matches(line, " ([0-9]+\\.[0-9]{2}) DM$");
    if (std::atoi(line.c_str()) > 0 && amount.size() == 1) listed[std::atoi(line.c_str())] = amount.front();
  }
  std::vector<std::string> list;
  for (const auto& [number, amount] : listed) list.push_back(amount);
  EXPECT_EQ(list, figures()) << "the list on the screen";
  const std::string total = row(21, 66, 15);
  EXPECT_EQ(total.substr(total.find_first_not_of(' ')), figureOf(cents) + " DM")
      << "the total is the sum of the figures\n" << screen();

  SetUp();
  EXPECT_FALSE(run(std::string(kShow) + "d1{Enter}" + std::to_string(n) + "{Enter}"));
  EXPECT_EQ(matches(host->printer.bytes, " ([0-9]+\\.[0-9]{2}) DM\r\n"), figures()) << "the forms";

  const std::string file90 = transferFileName(Edition::Standard, "90");
  const std::string csv = tool("finovar-export' " + file90);
  EXPECT_EQ(matches(csv, ",([0-9]+\\.[0-9]{2}),[^\r\n]*\r\n"), figures()) << "the export\n" << csv.substr(0, 400);

  tool("finovar-sepa' " + file90 + " --waehrung EUR -o out.xml");
  EXPECT_EQ(matches(file("out.xml"), "<InstdAmt Ccy=\"EUR\">([0-9.]+)</InstdAmt>"), figures()) << "the SEPA file";
}

}  // namespace
}  // namespace finovar::testing
