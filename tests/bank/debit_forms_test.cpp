#include "bank/debit_forms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "bank/debit_record.h"

namespace finovar::testing {
namespace {

// Master records as they come from their files: every field at its width.
UserAccount creditor(const char* flag) {
  return userAccountLayout().decode(userAccountLayout().encode(
      {"Meyer, Hans-Joachim", "Lindenstrasse 12a Hinterhaus", "8000", "Muenchen-Schwabing-Nord",
       "Stadtsparkasse Muenchen", "Muenchen", "7", "1234567890", "70150000", flag}));
}

PayeeAccount payer() {
  return payeeAccountLayout().decode(payeeAccountLayout().encode(
      {"Gartenbau Huber GmbH & Co. KG", "Am Anger 3", "8200", "Rosenheim-Westerndorf", "1",
       "Sparkasse Rosenheim", "Rosenheim", "9", "9876543210", "71150000", "Skonto 3%"}));
}

DebitEntry entry(float amount) {
  DebitEntry e;
  e.debitDate = "15.06.1990";
  e.textLines[0] = "Zeile eins";
  e.textLines[1] = "Zeile zwei";
  e.textLines[2] = "Zeile drei";
  e.textLines[3] = "Zeile vier";
  e.amount = amount;
  return e;
}

DebitRecord debit(const char* flag, float amount = 1234.5f) {
  return makeDebitRecord(creditor(flag), payer(), entry(amount));
}
DebitRecord throughFile(const DebitRecord& r) { return debitLayout().decode(debitLayout().encode(r)); }

const std::string kEsc = "\033";
const std::string kSI = "\x0f", kDC2 = "\x12";

// A form of 24 lines: `lines` by number, the others empty, each ended with
// CR LF, then `after`.
std::string form24(const std::string& before, std::map<int, std::string> lines, const std::string& after) {
  std::string out = before;
  for (int n = 1; n <= 24; ++n) out += lines[n] + "\r\n";
  return out + after;
}
std::string pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

TEST(DebitRecord, FieldsStandAtTheirOffsets) {
  const std::string bytes = debitLayout().encode(debit("J", 100000.0f));
  ASSERT_EQ(bytes.size(), 490u);
  EXPECT_EQ(kDebitRecordLength, debitLayout().length());
  std::string amount(4, '\0');
  const float f = 100000.0f;
  std::memcpy(amount.data(), &f, 4);
  const std::pair<std::size_t, std::string> cases[] = {
      {0, "Meyer, Hans-Joachim       "},
      {26, "Lindenstrasse 12a Hi"},  // first 20 of the street
      {46, "8000"},
      {50, "Muenchen-Schwabing-N"},
      {70, "Stadtsparkasse Mu   "},  // first 17 of the bank
      {90, "Muenchen-Schwab     "},  // first 15 of the city
      {110, "1234567890  "},
      {122, "70150000  "},
      {132, "Gartenbau Huber GmbH & Co."},
      {158, "Rosenheim-Westernd  "},
      {178, "71150000    "},
      {190, "9876543210"},
      {200, "Sparkasse Rosenheim "},
      {220, "Rosenheim           "},
      {240, pad("Zeile eins", 40)},
      {280, pad("Zeile zwei", 40)},
      {320, pad("Zeile drei", 40)},
      {360, "15.06.1990"},
      {370, amount + "      "},
      {380, pad("Zeile vier", 40)},
      {420, "J   "},
      {424, std::string(66, ' ')},  // unused: blanks in a new record
  };
  for (const auto& [offset, expected] : cases)
    EXPECT_EQ(bytes.substr(offset, expected.size()), expected) << "offset " << offset;
}

TEST(DebitRecord, FileNamesOfTheEditions) {
  EXPECT_EQ(debitFileName(Edition::Extended, "90"), "LAST.90");
  EXPECT_EQ(debitFileName(Edition::Standard, "91"), "NLAST.91");
}

// The extended edition's payer lines.
const std::string kExtAccountLine = " 9876543210   Sparkasse Rosenheim Rosenheim           ";
std::map<int, std::string> extendedTexts() {
  return {{3, kExtAccountLine},
          {6, " " + pad("Zeile eins", 40)},
          {7, " " + pad("Zeile zwei", 40)},
          {8, " " + pad("Zeile drei", 40) + "   1234.50 DM"},
          {9, kSI + " " + pad("Zeile vier", 40)}};
}

TEST(DebitForms, ExtendedAfterTheEntry) {
  auto withBlock = extendedTexts();
  withBlock[1] = " Gartenbau Huber GmbH & CRosenheim-Westernd 71150000";
  withBlock[10] = " " + kDC2 + kEsc + "P";
  withBlock[14] = " 1234567890Meyer, Hans-Joachim    8000 Muenchen-Schwabing";
  EXPECT_EQ(debitForm(Edition::Extended, throughFile(debit("J")), DebitPrint::Entered),
            form24(kEsc + "P" + kEsc + "E", withBlock, kEsc + "F"));

  auto without = extendedTexts();
  without[1] = withBlock[1];
  without[10] = " " + kDC2;
  EXPECT_EQ(debitForm(Edition::Extended, throughFile(debit("N")), DebitPrint::Entered),
            form24(kEsc + "P" + kEsc + "E", without, kEsc + "F"));
}

TEST(DebitForms, ExtendedFromTheStoredRecord) {
  auto withBlock = extendedTexts();
  withBlock[1] = " Gartenbau Huber GmbH &Rosenheim-Westernd   71150000    ";
  withBlock[11] = kDC2 + kEsc + "P";
  withBlock[14] = " 1234567890  Meyer, Hans-Joachim    8000 Muenchen-Schwabing";
  EXPECT_EQ(debitForm(Edition::Extended, throughFile(debit("J")), DebitPrint::Stored),
            form24(kEsc + "P" + kEsc + "E", withBlock, kEsc + "F"));

  // Without the creditor block the form ends without ESC "F"; the range
  // printing closes with it.
  auto without = extendedTexts();
  without[1] = withBlock[1];
  without[11] = kDC2;
  EXPECT_EQ(debitForm(Edition::Extended, throughFile(debit("N")), DebitPrint::Stored),
            form24(kEsc + "P" + kEsc + "E", without, ""));
}

std::map<int, std::string> standardLines(const std::string& cityAndCode, const std::string& bankCode) {
  return {{1, "   " + kEsc + "E" + "Gartenbau Huber GmbH & C" + cityAndCode},
          {3, "   9876543210" + std::string(29, ' ') + bankCode},
          {5, "   Sparkasse Rosenheim Rosenheim           "},
          {7, std::string(42, ' ') + "  1234.50 DM"},
          {9, "   " + pad("Zeile eins", 40)},
          {11, "   " + pad("Zeile zwei", 40)},
          {12, kSI + " " + kDC2}};
}

void addStandardBlock(std::map<int, std::string>& lines) {
  lines[12] += kEsc + "P";
  lines[13] = "   Meyer, Hans-JoaLindenstrasse 18000 Muenchen-Schwab";
  lines[15] = "   1234567890  " + std::string(14, ' ') + "  1234.50 DM";
}

TEST(DebitForms, StandardAfterTheEntryAndFromTheStoredRecord) {
  auto entered = standardLines("Rosenheim-Westernd", "71150000");
  addStandardBlock(entered);
  EXPECT_EQ(debitForm(Edition::Standard, throughFile(debit("J")), DebitPrint::Entered),
            form24(kEsc + "P", entered, kEsc + "F"));

  const auto enteredWithout = standardLines("Rosenheim-Westernd", "71150000");
  EXPECT_EQ(debitForm(Edition::Standard, throughFile(debit("N")), DebitPrint::Entered),
            form24(kEsc + "P", enteredWithout, kEsc + "F"));

  auto stored = standardLines("Rosenheim-Westernd  ", "71150000    ");
  addStandardBlock(stored);
  EXPECT_EQ(debitForm(Edition::Standard, throughFile(debit("J")), DebitPrint::Stored),
            form24(kEsc + "P", stored, kEsc + "F"));
  const auto storedWithout = standardLines("Rosenheim-Westernd  ", "71150000    ");
  EXPECT_EQ(debitForm(Edition::Standard, throughFile(debit("N")), DebitPrint::Stored),
            form24(kEsc + "P", storedWithout, kEsc + "F"));
}

TEST(DebitForms, WhichFlagPrintsTheCreditorBlock) {
  struct Case {
    const char* flag;
    Edition edition;
    DebitPrint use;
    bool block;
  };
  const Case cases[] = {
      {"J", Edition::Extended, DebitPrint::Entered, true},  {"N", Edition::Extended, DebitPrint::Entered, false},
      {"", Edition::Extended, DebitPrint::Stored, false},   {"j", Edition::Extended, DebitPrint::Stored, false},
      {"J", Edition::Standard, DebitPrint::Entered, true},  {"", Edition::Standard, DebitPrint::Entered, false},
      // the standard edition's stored form leaves it out only for "N"
      {"", Edition::Standard, DebitPrint::Stored, true},    {"X", Edition::Standard, DebitPrint::Stored, true},
      {"N", Edition::Standard, DebitPrint::Stored, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(printsCreditorBlock(c.edition, throughFile(debit(c.flag)), c.use), c.block)
        << '"' << c.flag << "\" " << programName(c.edition);
}

}  // namespace
}  // namespace finovar::testing
