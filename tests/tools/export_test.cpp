#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <sstream>

#include "addresses/address_records.h"
#include "bank/accounts.h"
#include "bank/cheque_record.h"
#include "bank/debit_record.h"
#include "bank/deduction_record.h"
#include "bank/transfer_record.h"
#include "banking/bank_data.h"
#include "guarantee/guarantee_record.h"
#include "platform/terminal/cp437.h"
#include "tools/export/csv_export.h"
#include "tools/export/record_kinds.h"

namespace finovar {
namespace {

struct Exported {
  std::string out, err;
};

Exported exportFile(const char* fileName, const std::string& bytes, const CsvOptions& options = {}) {
  const RecordKind* kind = kindOfFile(fileName);
  EXPECT_NE(kind, nullptr) << fileName;
  std::ostringstream out, err;
  RecordSource in(bytes);
  if (kind) kind->write(in, out, err, options);
  return {out.str(), err.str()};
}

// Only text closed by CR LF counts as a row: "a\r\nb" gives just "a". A missing last line end thus
// shows up as a missing row.
std::vector<std::string> lines(const std::string& csv) {
  std::vector<std::string> all;
  for (std::size_t at = 0, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2)
    all.push_back(csv.substr(at, end - at));
  return all;
}

TEST(Export, EachKindOfFileIsFoundByItsName) {
  const struct {
    const char* file;
    const char* kind;
  } cases[] = {{"benutzer.dat", "benutzer"},       {"daten/KONTO.DAT", "empfaenger"},
               {"NUEBER.90", "ueberweisungen"},    {"ueber.91", "ueberweisungen-erweitert"},
               {"GARVEL.DAT", "buergschaften"},    {"UEBER.9", nullptr},
               {"notizen.txt", nullptr}};
  // A null `kind` in the table means that no kind may match, as for UEBER.9 with its single year
  // digit. Paths and small letters must still match.
  for (const auto& c : cases) {
    const RecordKind* k = kindOfFile(c.file);
    if (!c.kind) {
      EXPECT_EQ(k, nullptr) << c.file;
    } else {
      ASSERT_NE(k, nullptr) << c.file;
      EXPECT_STREQ(k->name, c.kind);
    }
  }
}

TEST(Export, RecordsBecomeRowsInUtf8WithTheirPaddingOffAndQuotedWhereNeeded) {
  const UserAccount a{"Meyer, Hans", "Hauptstr. 1", "5300", cp437("Köln"), "Sparkasse", "Bonn", "12", "42",
                      "37050198", "J"};
  const Exported e = exportFile("benutzer.dat", userAccountLayout().encode(a) + userAccountLayout().encode({}));
  const auto rows = lines(e.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0],
            "Name,Street,PostCode,City,BankName,BankPlace,ExtraNumber,AccountNo,BankCode,PrintOwnAccount,"
            "IBAN,BIC,AccountCheck");
  EXPECT_EQ(rows[1], "\"Meyer, Hans\",Hauptstr. 1,5300,Köln,Sparkasse,Bonn,12,42,37050198,J,DE80370501980000000042,,");
  EXPECT_EQ(rows[2], ",,,,,,,,,,,,keine Bankleitzahl");
  EXPECT_EQ(e.err, std::string("Hinweis: ") + std::string(kIbanRuleNote) + "\n");
}

// The account files end with the IBAN, the BIC and the bank's check; the
// note on the IBAN rule is told once, however many rows carry an IBAN.
TEST(Export, AccountsCarryIbanBicAndTheirCheckWithTheIbanNoteOnce) {
  std::string problem;
  const std::unique_ptr<BankData> banks = BankData::installed(problem);
  ASSERT_EQ(problem, "");
  PayeeAccount good, wrong, letters;
  good.name = "Gut";
  good.accountNo = "532013000";
  good.bankCode = "37040044";
  wrong = good;
  wrong.name = "Falsch";
  wrong.accountNo = "1234567890";
  letters = good;
  letters.name = "Buchstaben";
  letters.accountNo = "12A";
  const auto& layout = payeeAccountLayout();
  const std::string bytes = layout.encode(good) + layout.encode(wrong) + layout.encode(letters);
  const Exported e = exportFile("Konto.dat", bytes, {.banks = banks.get()});
  const auto rows = lines(e.out);
  ASSERT_EQ(rows.size(), 4u) << e.out;
  EXPECT_TRUE(rows[0].ends_with(",Agreement,IBAN,BIC,AccountCheck")) << rows[0];
  EXPECT_TRUE(rows[1].ends_with(",DE89370400440532013000,COBADEFFXXX,passt")) << rows[1];
  EXPECT_TRUE(rows[2].ends_with(",COBADEFFXXX,passt nicht zur Bankleitzahl")) << rows[2];
  EXPECT_TRUE(rows[3].ends_with(",,,Buchstaben oder Zeichen in der Kontonummer")) << rows[3];
  EXPECT_EQ(e.err, std::string("Hinweis: ") + std::string(kIbanRuleNote) + "\n");
  // Without the bank-code file the check stays, the BIC is empty.
  const BankData withoutBics{BicTable()};
  const auto bare = lines(exportFile("Konto.dat", bytes, {.banks = &withoutBics}).out);
  EXPECT_TRUE(bare.at(1).ends_with(",DE89370400440532013000,,passt")) << bare.at(1);
  // Another kind of file has no such columns and no note.
  EXPECT_EQ(exportFile("SCHECK.90", chequeLayout().encode({}), {.banks = banks.get()}).err, "");
}

// The cells of a CSV row, quotes taken off.
std::vector<std::string> cellsOf(const std::string& row) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const char c = row[i];
    if (quoted && c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
      cells.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

// A record of a layout whose every text is short of its field: "x" and
// blanks, the extra number right-aligned as its entry field stores it, the
// last text padded with the zero bytes a program of the time may have left.
template <typename Record>
std::string paddedRecord(const RecordLayout<Record>& layout) {
  std::string bytes = layout.encode(Record{});
  int offset = 0, lastText = -1, lastWidth = 0;
  for (const auto& f : layout.fields()) {
    if (std::holds_alternative<std::string Record::*>(f.member)) {
      const bool number = std::string_view(f.name) == "ExtraNumber";
      putText(bytes, static_cast<std::size_t>(offset), f.width, number ? std::string(f.width - 1, ' ') + "3" : "x");
      lastText = offset, lastWidth = f.width;
    }
    offset += f.width;
  }
  bytes.replace(static_cast<std::size_t>(lastText + 1), static_cast<std::size_t>(lastWidth - 1),
                static_cast<std::size_t>(lastWidth - 1), '\0');
  return bytes;
}

// Every kind of file: no text cell keeps the padding of its field, blanks
// after a text, blanks before a number in number form, zero bytes.
TEST(Export, NoTextCellOfAnyKindKeepsItsPadding) {
  DeductionRecord deduction;
  deduction.invoiceNo = deduction.transferDate = deduction.payeeName = "x";
  deduction.positions[0] = {"x", "x", "x", 1, 1, 1};
  std::string deductionBytes = encodeDeduction(deduction);
  deductionBytes.replace(static_cast<std::size_t>(deductionLayout().offsetOf("Reason")), 45, 45, '\0');
  const struct {
    std::string file, bytes;
  } cases[] = {
      {"benutzer.dat", paddedRecord(userAccountLayout())},
      {"Konto.dat", paddedRecord(payeeAccountLayout())},
      {"NUEBER.90", paddedRecord(transferLayout(Edition::Standard))},
      {"UEBER.90", paddedRecord(transferLayout(Edition::Extended))},
      {"NLAST.90", paddedRecord(debitLayout())},
      {"LAST.90", paddedRecord(debitLayout())},
      {"KUERZ.90", deductionBytes},
      {"SCHECK.90", paddedRecord(chequeLayout())},
      {"GARVEL.DAT", paddedRecord(guaranteeLayout())},
      {"dormix.dat", paddedRecord(addressLayout())},
      {"TERMIN.90", paddedRecord(appointmentLayout())},
  };
  std::set<std::string> kinds;
  for (const auto& c : cases) {
    const RecordKind* kind = kindOfFile(c.file);
    ASSERT_NE(kind, nullptr) << c.file;
    kinds.insert(kind->name);
    const Exported e = exportFile(c.file.c_str(), c.bytes);
    const auto rows = lines(e.out);
    ASSERT_EQ(rows.size(), 2u) << c.file << ": " << e.err;
    const std::vector<std::string> header = cellsOf(rows[0]), cells = cellsOf(rows[1]);
    ASSERT_EQ(cells.size(), header.size()) << c.file;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const std::string& cell = cells[i];
      EXPECT_TRUE(cell.empty() || (cell.front() != ' ' && cell.back() != ' '))
          << c.file << ", " << header[i] << ": \"" << cell << "\"";
      if (header[i] == "ExtraNumber") {
        EXPECT_EQ(cell, "3") << c.file;
      }
    }
  }
  EXPECT_EQ(kinds.size(), recordKinds().size()) << "a kind of file is not covered";
}

TEST(Export, AmountsHaveTwoDecimalsAndADamagedRecordIsToldAndLeftOut) {
  const auto& layout = transferLayout(Edition::Standard);
  TransferRecord good, bad;
  good.partyName = "Huber";
  good.transferDate = "01.02.1990";
  good.amount = 12.5f;
  bad.partyName = "Kaputt";
  bad.amount = std::numeric_limits<float>::quiet_NaN();
  const std::string bytes = layout.encode(good) + layout.encode(bad) + layout.encode(good) + "Rest";
  const Exported e = exportFile("NUEBER.90", bytes);
  const auto rows = lines(e.out);
  ASSERT_EQ(rows.size(), 3u) << e.out;
  EXPECT_NE(rows[1].find(",Huber,"), std::string::npos) << rows[1];
  EXPECT_NE(rows[1].find(",12.50,"), std::string::npos) << rows[1];
  EXPECT_NE(rows[1].find(",01.02.1990"), std::string::npos) << rows[1];
  EXPECT_EQ(e.err,
            "Satz 2: Amount ist keine Zahl, ausgelassen\n"
            "Satz 4: unvollständig (4 von 412 Bytes), ausgelassen\n");
}

// Slots 0 and 3 are filled, so the first deduction gives two rows with its head repeated; the
// sixth column is the slot counted from 1, hence 1 and 4. With the empty deduction and the heading
// that makes four rows.
TEST(Export, ADeductionIsARowPerPositionWithItsHead) {
  DeductionRecord d;
  d.invoiceNo = "0815";
  d.payeeName = "Berger";
  d.positions[0] = {"1", "2", "A-17", 3, 12.5f, 37.5f};
  d.positions[3] = {"4", "", "", 1, 10, 10};
  d.netTotal = 47.5f;
  d.reason = "Mengen falsch";
  const Exported e = exportFile("KUERZ.90", encodeDeduction(d) + encodeDeduction(DeductionRecord{}));
  const auto rows = lines(e.out);
  ASSERT_EQ(rows.size(), 4u) << e.out;
  EXPECT_EQ(rows[1], "0815,,Berger,47.50,Mengen falsch,1,1,2,A-17,3.00,12.50,37.50");
  EXPECT_EQ(rows[2], "0815,,Berger,47.50,Mengen falsch,4,4,,,1.00,10.00,10.00");
  EXPECT_EQ(rows[3], ",,,0.00,,,,,,,,") << "a deduction without positions";
  ChequeRecord c;
  c.chequeNo = "000123";
  c.amount = 900000;
  // A large float must come out in plain digits, not as 9e+05.
  EXPECT_NE(exportFile("SCHECK.90", chequeLayout().encode(c)).out.find("900000.00"), std::string::npos);
}

// A text a spreadsheet would run as a formula shows as the text it is; a
// plain number with its sign, and every amount, stays a number.
TEST(Export, TextsThatWouldRunAsFormulasAreNeutralisedAndAmountsStayNumbers) {
  const struct {
    std::string stored, cell;
  } cases[] = {
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"=cmd|' /C calc'!A0", "\"'=cmd|' /C calc'!A0\""},
      {"+49 89 1234", "\"'+49 89 1234\""},
      {"-2+3", "\"'-2+3\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"\tTab", "○Tab"},  // a stored control byte is its glyph: no tab reaches the cell
      {"-", "\"'-\""},
      {"-12", "-12"},
      {"+3,50", "\"+3,50\""},
      {"-12.5", "-12.5"},
      {"Huber = Maier", "Huber = Maier"},
      {" =A1", " =A1"},
  };
  for (const auto& c : cases) {
    UserAccount a;
    a.name = c.stored;
    a.street = "x";
    const auto rows = lines(exportFile("benutzer.dat", userAccountLayout().encode(a)).out);
    ASSERT_EQ(rows.size(), 2u) << c.stored;
    EXPECT_EQ(rows[1], c.cell + ",x,,,,,,,,,,,keine Bankleitzahl") << c.stored;
    const auto raw = lines(exportFile("benutzer.dat", userAccountLayout().encode(a), {.raw = true}).out);
    EXPECT_EQ(raw.at(1), csvField(exportedText(c.stored)) + ",x,,,,,,,,,,,keine Bankleitzahl") << c.stored;
  }
  EXPECT_TRUE(looksLikeFormula("\tA"));
  EXPECT_TRUE(looksLikeFormula("\rA"));
  TransferRecord t;
  t.partyName = "=1+1";
  t.amount = -12.5f;
  const auto rows = lines(exportFile("NUEBER.90", transferLayout(Edition::Standard).encode(t)).out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NE(rows[1].find(",\"'=1+1\","), std::string::npos) << rows[1];
  EXPECT_NE(rows[1].find(",-12.50,"), std::string::npos) << rows[1];
  DeductionRecord d;
  d.reason = "@Rabatt";
  d.positions[0] = {"-1", "", "=A", 1, -2, -2};
  d.netTotal = -2;
  EXPECT_EQ(lines(exportFile("KUERZ.90", encodeDeduction(d)).out).at(1),
            ",,,-2.00,\"'@Rabatt\",1,-1,,\"'=A\",1.00,-2.00,-2.00");
}

TEST(Export, GuaranteesKeepTheirDoubleAmountsToTheCent) {
  GuaranteeRecord g;
  g.certificateNo = "4711";
  g.securityAmount = 24690.5;
  const Exported e = exportFile("GARVEL.DAT", guaranteeLayout().encode(g));
  ASSERT_EQ(lines(e.out).size(), 2u);
  EXPECT_NE(lines(e.out)[1].find("24690.50"), std::string::npos) << e.out;
}

}  // namespace
}  // namespace finovar
