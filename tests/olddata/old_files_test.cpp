// A DOS user's data directory of old files run through every list and tool:
// each list line shows the amount the export writes for its record, each
// list total is the sum of the exported amounts of the same file, the SEPA
// file and the payment codes send those amounts (converted to euro), and a
// torn tail is told and counted nowhere.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "bank/bank_program.h"
#include "banking/euro.h"
#include "guarantee/garvel_program.h"
#include "old_data_dir.h"
#include "platform/host/host.h"
#include "platform/terminal/cp437.h"

namespace finovar::olddata {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The export's rows as cells by column name (quoted cells with commas and
// doubled quotes read back).
std::vector<std::map<std::string, std::string>> csvRows(const std::string& csv) {
  std::vector<std::vector<std::string>> lines(1);
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') cell += '"', ++i;
      else if (c == '"') quoted = false;
      else cell += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      lines.back().push_back(cell), cell.clear();
    } else if (c == '\r') {
    } else if (c == '\n') {
      lines.back().push_back(cell), cell.clear();
      lines.emplace_back();
    } else {
      cell += c;
    }
  }
  std::vector<std::map<std::string, std::string>> rows;
  for (std::size_t r = 1; r < lines.size(); ++r) {
    if (lines[r].empty()) continue;
    std::map<std::string, std::string> row;
    for (std::size_t k = 0; k < lines[0].size() && k < lines[r].size(); ++k) row[lines[0][k]] = lines[r][k];
    rows.push_back(row);
  }
  return rows;
}

long long centsOf(std::string figure) {
  const std::size_t point = figure.find('.');
  if (point != std::string::npos) figure.erase(point, 1);
  return std::stoll(figure);
}

std::string figureOf(long long cents) {
  const std::string digits = std::to_string(cents + (cents < 100 ? 1000 : 0));
  std::string whole = std::to_string(cents / 100);
  return whole + "." + digits.substr(digits.size() - 2);
}

enum class Program { Standard, Extended, Garvel };

struct ListCase {
  const char* what;
  const char* file;
  Program program;
  std::string keys;         // from the start to the end of the list, a key for every line
  const char* amount;       // the export's column of the amount a line shows
  const char* totalLabel;   // the words before the list's total; none: the amounts printed
  std::size_t totalWidth = 99;  // a total wider than this says "zu groß"
  int keyRow = 0;  // a line is known by its text and that of the row so far above (a card's number)
  const char* printed = "Sicherheit    : *([0-9]+\\.[0-9]{2}) DM\r\n";  // an amount on the printer
};

// The keys that choose a menu item: Down so many times, then Enter.
std::string menuItem(int downs) {
  std::string keys;
  for (int i = 0; i < downs; ++i) keys += "{Down}";
  return keys + "{Enter}";
}

// The records of the fullest file: 30, or as many as FINOVAR_OLD_RECORDS
// says (the same check over a directory as full as a user's, by hand).
int recordsPerFile() {
  const char* n = std::getenv("FINOVAR_OLD_RECORDS");
  return n && std::atoi(n) > 0 ? std::atoi(n) : 30;
}

// Every key after the opening notice of the torn record: a line, a page or
// the end of the list.
std::string manyKeys() { return std::string(2 * static_cast<std::size_t>(recordsPerFile()) + 20, 'x'); }

class OldFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir() = fs::temp_directory_path() / ("finovar-old-files-" + std::to_string(::getpid()));
    fs::remove_all(dir());
    OldDataShape shape;
    shape.firstYear = shape.lastYear = 1995;
    shape.recordsPerFile = recordsPerFile();
    shape.tornOneIn = 1;
    written() = writeOldDataDirectory(dir(), shape);
  }
  static void TearDownTestSuite() { fs::remove_all(dir()); }
  static fs::path& dir() {
    static fs::path d;
    return d;
  }
  static std::string& lastScreen() {
    static std::string s;
    return s;
  }
  static std::vector<WrittenFile>& written() {
    static std::vector<WrittenFile> w;
    return w;
  }
  static const WrittenFile& writtenFile(const std::string& name) {
    for (const WrittenFile& w : written())
      if (w.name == name) return w;
    throw std::runtime_error("not written: " + name);
  }

  // Runs a command in the data directory; its standard output.
  static std::string shell(const std::string& command, std::string* err = nullptr) {
    const std::string line = "cd '" + dir().string() + "' && env FINOVAR_DATE=1995-06-01 " +
                             "FINOVAR_GLAEUBIGER_ID=DE98ZZZ09999999999 " + command + " > tool.out 2> tool.err";
    (void)std::system(line.c_str());
    if (err) *err = readFile(dir() / "tool.err");
    return readFile(dir() / "tool.out");
  }
  // The same for a tool of the suite.
  static std::string tool(const std::string& command, std::string* err = nullptr) {
    return shell("'" + std::string(FINOVAR_BIN_DIR) + "/" + command, err);
  }

  // Every screen of the run, each list line once, in the order they came.
  static std::vector<std::string> run(const ListCase& c, std::string& total, bool& noticed) {
    const fs::path copy = dir() / "run";
    fs::remove_all(copy);
    fs::create_directories(copy);
    for (const auto& e : fs::directory_iterator(dir()))
      if (e.is_regular_file()) fs::copy_file(e.path(), copy / e.path().filename());
    TestHost host(copy, Date{1995, 6, 1}, FINOVAR_BIN_DIR);
    host.programs.present = {"dormix", "garvel", "quimbel", "tambro1", "kestil1"};
    host.terminal.keepHistory(true);
    host.terminal.type(c.keys);
    try {
      if (c.program == Program::Garvel) runGarvel(host.host());
      else runBankProgram(host.host(), c.program == Program::Standard ? Edition::Standard : Edition::Extended);
    } catch (const KeyScriptEnded&) {
    }
    lastScreen() = host.terminal.dump();
    std::vector<std::string> lines;
    if (!c.totalLabel) {
      const std::string& printed = host.printer.bytes;
      const std::regex amount(c.printed);
      for (auto it = std::sregex_iterator(printed.begin(), printed.end(), amount); it != std::sregex_iterator(); ++it)
        lines.push_back((*it)[1]);
    }
    const std::regex amountLine("^(.*[^ ].*)[ .]([0-9]+\\.[0-9]{2}|zu groß) (DM|EUR)( .*)?$");
    std::set<std::string> seen;
    noticed = false;
    for (const VideoMemory& v : host.terminal.history()) {
      for (int r = 1; r <= 25; ++r) {
        const std::string text = utf8FromCp437(v.text(r));
        noticed = noticed || text.find("endet mit einem unvollständigen") != std::string::npos;
        if (!c.totalLabel || (text.find(" DM") == std::string::npos && text.find(" EUR") == std::string::npos))
          continue;
        std::smatch m;
        if (!std::regex_match(text, m, amountLine)) continue;
        if (text.find(c.totalLabel) != std::string::npos) {
          total = m[2];
          continue;
        }
        if (text.find("Gesamt") != std::string::npos || text.find("Mwst") != std::string::npos) continue;
        if (seen.insert(utf8FromCp437(v.text(r - c.keyRow)) + text).second) lines.push_back(m[2]);
      }
    }
    fs::remove_all(copy);
    return lines;
  }
};

// The amounts the export writes for a file, one per record in file order
// (a deduction's positions are one record).
std::vector<std::string> exportedAmounts(const std::string& csv, const char* column) {
  std::vector<std::string> amounts;
  std::string lastHead;
  for (const auto& row : csvRows(csv)) {
    if (row.count("InvoiceNo")) {  // one row per position, the head repeated
      const std::string head = row.at("InvoiceNo");
      if (head == lastHead) continue;
      lastHead = head;
    }
    amounts.push_back(row.at(column));
  }
  return amounts;
}

std::string withoutThousands(std::string figure) {  // "83.561.866,47" as "83561866.47"
  std::string plain;
  for (const char c : figure)
    if (c != '.') plain += c == ',' ? '.' : c;
  return plain;
}

// Each list line shows the exported amount of its record and each total is
// their sum; the bank is sent the same amounts, in euro for the DM of 1995:
// the SEPA file record by record and in its checked sum, the payment codes
// too.
TEST_F(OldFiles, EveryListAndEveryToolShowsTheExportedAmounts) {
  // The forms of every record of a payment file, printed from the first to
  // the last (the extended edition's forms carry the amount once).
  const auto printAll = [](const char* file) {
    return "d1{Enter}" + std::to_string(writtenFile(file).records) + "{Enter}";
  };
  const std::string transfers = menuItem(8), debits = menuItem(10), deductions = menuItem(12),
                    cheques = menuItem(14), garvelList = menuItem(1),
                    garvelReport = menuItem(2);
  const ListCase cases[] = {
      {"transfers", "NUEBER.95", Program::Standard, transfers + "x" + "a" + manyKeys(), "Amount",
       "Gesamtsumme der Überweisungen"},
      {"transfers, extended", "UEBER.95", Program::Extended, transfers + "x" + "a" + manyKeys(), "Amount",
       "Gesamtsumme der Überweisungen"},
      {"debits", "NLAST.95", Program::Standard, debits + "x" + "a" + manyKeys(), "Amount",
       "Gesamtsumme der Lastschriften"},
      {"debits, extended", "LAST.95", Program::Extended, debits + "x" + "a" + manyKeys(), "Amount",
       "Gesamtsumme der Lastschriften"},
      {"deductions", "KUERZ.95", Program::Standard, deductions + "x" + "l" + manyKeys(), "NetTotal",
       "Gesamtsumme der Kürzungen Netto"},
      {"cheques", "SCHECK.95", Program::Standard, cheques + "x" + "l" + manyKeys(), "Amount",
       "Gesamtsumme der ausgegebenen Schecks"},
      {"guarantees", "GARVEL.DAT", Program::Garvel, garvelList + "x" + "A" + manyKeys(), "SecurityAmount",
       "Gesamtsumme der gelisteten"},
      // Every guarantee of the fixture is due in 1995.
      {"guarantees due in a year", "GARVEL.DAT", Program::Garvel, garvelReport + "x" + "95B" + manyKeys(),
       "SecurityAmount", "Gesamt-Bürgschaftsbetrag", 11, 7},
      {"guarantees due in a year, printed", "GARVEL.DAT", Program::Garvel, garvelReport + "x" + "95D",
       "SecurityAmount", nullptr},
      {"transfers, extended, printed", "UEBER.95", Program::Extended, transfers + "x" + printAll("UEBER.95"),
       "Amount", nullptr, 0, 0, " ([0-9]+\\.[0-9]{2}) DM\r\n"},
      {"debits, extended, printed", "LAST.95", Program::Extended, debits + "x" + printAll("LAST.95"), "Amount",
       nullptr, 0, 0, " ([0-9]+\\.[0-9]{2}) DM\r\n"},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string err;
    const std::string csv = tool(std::string("finovar-export' ") + c.file, &err);
    const std::vector<std::string> exported = exportedAmounts(csv, c.amount);
    const WrittenFile& w = writtenFile(c.file);
    ASSERT_GT(w.tornBytes, 0);
    EXPECT_EQ(static_cast<long long>(exported.size()), w.records) << "the torn tail is no record";
    EXPECT_NE(err.find("unvollständig"), std::string::npos) << err;

    std::string total;
    bool noticed = false;
    const std::vector<std::string> listed = run(c, total, noticed);
    EXPECT_TRUE(noticed) << "the torn tail told";
    EXPECT_EQ(listed, exported) << "each line the exported amount of its record\n" << lastScreen();
    if (!c.totalLabel) continue;
    long long cents = 0;
    for (const std::string& a : exported) cents += centsOf(a);
    const std::string figure = figureOf(cents);
    EXPECT_EQ(total, figure.size() > c.totalWidth ? "zu groß" : figure) << "the total the sum of the exported amounts";
  }

  for (const char* file : {"NUEBER.95", "UEBER.95", "NLAST.95", "LAST.95"}) {
    SCOPED_TRACE(file);
    const std::vector<std::string> exported = exportedAmounts(tool(std::string("finovar-export' ") + file), "Amount");
    long long dm = 0;
    for (const std::string& a : exported) dm += centsOf(a);

    std::string err;
    tool(std::string("finovar-sepa' ") + file + " -o sepa.xml --mandatsdatum 01.01.1989", &err);
    EXPECT_NE(err.find("unvollständig"), std::string::npos) << err;
    const std::string xml = readFile(dir() / "sepa.xml");
    const std::regex sent(
        "<EndToEndId>[^<]*-([0-9]+)</EndToEndId>\\s*</PmtId>\\s*(?:<Amt>\\s*)?<InstdAmt Ccy=\"EUR\">([0-9.]+)<");
    std::size_t count = 0;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), sent); it != std::sregex_iterator(); ++it, ++count) {
      const std::size_t n = std::stoul((*it)[1]);
      ASSERT_LE(n, exported.size()) << "no record of the torn tail";
      EXPECT_EQ((*it)[2].str(), figureOf(euroCentsFromDm(centsOf(exported[n - 1])))) << "record " << n;
    }
    EXPECT_EQ(count, exported.size() - 1) << "every record but the one of 0.00 DM\n" << err;

    tool(std::string("finovar-sepa' ") + file + " --pruefen --mandatsdatum 01.01.1989", &err);
    const std::smatch m = [&] {
      std::smatch found;
      std::regex_search(err, found, std::regex("Summe ([0-9.,]+) EUR = ([0-9.,]+) DM"));
      return found;
    }();
    ASSERT_FALSE(m.empty()) << err;
    EXPECT_EQ(withoutThousands(m[2]), figureOf(dm)) << "the checked sum is the list's total";

    if (std::string(file).find("UEBER") == std::string::npos) continue;
    tool(std::string("finovar-girocode' ") + file + " -o codes.pdf");
    const std::string text = shell("pdftotext codes.pdf -");
    const std::regex code("Satz ([0-9]+) aus[^]*?Betrag\\s+([0-9.,]+) EUR \\(gespeichert ([0-9.,]+) DM\\)");
    count = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), code); it != std::sregex_iterator(); ++it, ++count) {
      const std::size_t n = std::stoul((*it)[1]);
      ASSERT_LE(n, exported.size());
      EXPECT_EQ(withoutThousands((*it)[3]), exported[n - 1]) << "record " << n;
      EXPECT_EQ(withoutThousands((*it)[2]), figureOf(euroCentsFromDm(centsOf(exported[n - 1])))) << "record " << n;
    }
    EXPECT_EQ(count, exported.size() - 1) << text.substr(0, 600);
  }
}

}  // namespace
}  // namespace finovar::olddata
