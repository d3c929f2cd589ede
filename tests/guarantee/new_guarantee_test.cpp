// NewGuarantee: the first run without a file, the copy of the previous
// guarantee with F1, going back with F2, the confirmation, the amounts to
// the cent and the full-length texts.
#include <cstring>

#include "tests/guarantee/garvel_fixture.h"

namespace finovar::testing {
namespace {

// CertificateNo (19) and AccountNumber (12) fill their fields.
const std::array<std::string, 12> kFirst = {
    "01.02.1990",    "31.12.1991",   "Vermerk",    "1234.56", "4711-A-1234567890XY", "123456789012",
    "Bauherr Meier", "Neubau Halle", "Dachdecker", "24690.5", "5",                   "Gewährleistung"};

std::string times(int n, const std::string& key) {
  std::string s;
  for (int i = 0; i < n; ++i) s += key;
  return s;
}

double amountAt(const std::string& bytes, int offset) {
  double d;
  std::memcpy(&d, bytes.data() + offset, 8);
  return d;
}

TEST_F(GarvelRun, FirstRunWritesRecordOneAndTheFormComesBackWithDots) {
  ASSERT_FALSE(std::filesystem::exists(dataDir / kGuaranteeFile));
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run("{Enter}" + entryKeys(kFirst) + "J"));
  ASSERT_EQ(file().size(), 252u);
  const GuaranteeRecord r = record(1);
  EXPECT_EQ(r.issueDate, "01.02.1990");
  EXPECT_EQ(r.returnDate, "31.12.1991");
  EXPECT_EQ(r.extraText, std::string("Vermerk").append(13, ' '));
  EXPECT_EQ(r.principal.substr(0, 13), "Bauherr Meier");
  EXPECT_EQ(r.guaranteeKind.substr(0, 14), cp437("Gewährleistung"));
  EXPECT_EQ(r.securityAmount, 1234.56);
  EXPECT_EQ(r.secondAmount, 24690.5);
  EXPECT_EQ(r.thirdAmount, 5.0);
  // A text typed to its full entry length leaves the last byte of its field blank.
  const std::string b = bytes(1);
  EXPECT_EQ(b.substr(51, 19), "4711-A-1234567890XY");
  EXPECT_EQ(b[70], ' ');
  EXPECT_EQ(b.substr(71, 12), "123456789012");
  EXPECT_EQ(b[83], ' ');
  EXPECT_EQ(b[251], ' ');
  // The form drawn again for the next guarantee: IssueDate asked in dots,
  // nothing left of the values just stored.
  EXPECT_EQ(row(7, 26, 10), "..........") << screen();
  for (auto [r, c, len] : {std::tuple{7, 59, 10}, {9, 26, 19}, {11, 26, 19}, {13, 35, 36}, {17, 57, 11}, {20, 35, 36}})
    EXPECT_EQ(row(r, c, len), std::string(static_cast<std::size_t>(len), ' ')) << r << "," << c << "\n" << screen();
}

TEST_F(GarvelRun, F1InEveryFieldCopiesThePreviousGuaranteeToTheCent) {
  EXPECT_FALSE(run("{Enter}" + entryKeys(kFirst) + "J" + times(12, "{F1}") + "J"));
  ASSERT_EQ(file().size(), 2 * 252u);
  EXPECT_EQ(bytes(2), bytes(1));
  EXPECT_EQ(amountAt(bytes(2), 40), 1234.56);
}

TEST_F(GarvelRun, F2ReadsTheFirstFieldAgainAndGoesBackOneFieldWithoutTakingWhatWasTyped) {
  // F2 in IssueDate: IssueDate again. "abc" then F2 in ExtraText: back to
  // ReturnDate, which is typed anew; ExtraText keeps its value (empty).
  std::array<std::string, 12> rest = kFirst;
  EXPECT_FALSE(run("{Enter}{F2}01.02.1990" "31.12.1991" "abc{F2}" "31.12.1995" "{Enter}" +
                   entryKeys(rest).substr(entryKeys(rest).find("1234.56")) + "J"));
  const GuaranteeRecord r = record(1);
  EXPECT_EQ(r.issueDate, "01.02.1990");
  EXPECT_EQ(r.returnDate, "31.12.1995");
  EXPECT_EQ(r.extraText, std::string(20, ' '));
  EXPECT_EQ(r.securityAmount, 1234.56);
}

TEST_F(GarvelRun, NAtTheConfirmationKeepsTheValuesForCorrectionAndWritesNothing) {
  EXPECT_FALSE(run("{Enter}" + entryKeys(kFirst) + "N"));
  EXPECT_EQ(file().size(), 0u);
  EXPECT_EQ(row(7, 26, 10), "..........") << "IssueDate asked first\n" << screen();
  EXPECT_EQ(row(13, 35, 13), "Bauherr Meier") << "the form with the values as they are\n" << screen();
  // Correct only the principal, take the rest over, confirm.
  EXPECT_FALSE(run("{Enter}" + entryKeys(kFirst) + "N" + times(6, "{F1}") + "Bauherr Schulz{Enter}" +
                   times(5, "{F1}") + "J"));
  ASSERT_EQ(file().size(), 252u);
  EXPECT_EQ(record(1).principal.substr(0, 15), "Bauherr Schulz ");
  EXPECT_EQ(record(1).workDone.substr(0, 10), "Dachdecker");
}

TEST_F(GarvelRun, DatesThatAreNoDaysAreRefusedAndAskedAgain) {
  const char* const kNoDays[] = {"32.13.2027", "29.02.1991", "31.04.1990", "00.01.1990", "1.2.1990ab"};
  for (const char* date : kNoDays) {
    SetUp();
    host->terminal.keepHistory(true);
    // Refused as the issue date, then as the return date; each asked again.
    std::array<std::string, 12> values = kFirst;
    values[0] = std::string(date) + "01.02.1990";
    values[1] = std::string(date) + "31.12.1991";
    EXPECT_FALSE(run("{Enter}" + entryKeys(values) + "J"));
    ASSERT_EQ(file().size(), 252u) << date << "\n" << screen();
    EXPECT_EQ(record(1).issueDate, "01.02.1990") << date;
    EXPECT_EQ(record(1).returnDate, "31.12.1991") << date;
    EXPECT_TRUE(everShown(24, "Bitte ein Datum TT.MM.JJJJ eingeben, das es gibt.")) << date;
  }
  // A change is refused the same way; an empty date taken over with F1 stays empty.
  SetUp();
  EXPECT_FALSE(run("{Enter}" + std::string("{F1}{F1}") + entryKeys(kFirst).substr(20) + "J"));
  ASSERT_EQ(file().size(), 252u) << screen();
  EXPECT_EQ(record(1).issueDate, std::string(10, ' '));
  EXPECT_FALSE(run("{Down}{Enter}N4711-A-1234567890XY{Enter}Ä30.02.1990"));
  EXPECT_NE(row(24).find("Bitte ein Datum TT.MM.JJJJ eingeben, das es gibt."), std::string::npos) << screen();
}

TEST_F(GarvelRun, OnlyJStoresAtTheConfirmation) {
  // ESC, Enter, F1 and other letters are no answer: the question stays.
  EXPECT_FALSE(run("{Enter}" + entryKeys(kFirst) + "{Esc}{Enter}{F1}{Down}x"));
  EXPECT_EQ(file().size(), 0u) << screen();
  EXPECT_NE(row(24).find("(J) = Ja   (N) = Nein"), std::string::npos) << screen();
  EXPECT_FALSE(run("{Enter}" + entryKeys(kFirst) + "{Esc}{Enter}{F1}{Down}xj"));
  EXPECT_EQ(file().size(), 252u) << screen();
}

TEST_F(GarvelRun, EscInAFieldWritesNothingAndTheMenuComesBackOnItemOne) {
  EXPECT_FALSE(run("{Down}{Enter}{Esc}{Enter}01.02.1990{Esc}"));
  EXPECT_EQ(file().size(), 0u);
  EXPECT_EQ(attr(8, 22), makeAttr(0, 7)) << screen();
  EXPECT_EQ(row(8, 22, 35), "Bürgschaften - Anlegen.............");
}

// The amounts are doubles and are taken from the typed text as doubles: a
// detour through a single turned 246913.40 into 246913.41 on the screen.
TEST_F(GarvelRun, AmountsAreTakenToTheCentInDoublePrecision) {
  std::array<std::string, 12> v = kFirst;
  v[3] = "99999.99";
  v[9] = "246913.40";
  v[10] = "12.34";
  EXPECT_FALSE(run("{Enter}" + entryKeys(v) + "J"));
  const std::string b = bytes(1);
  EXPECT_EQ(amountAt(b, 195), 246913.40);
  EXPECT_EQ(amountAt(b, 40), 99999.99);
  EXPECT_EQ(amountAt(b, 206), 12.34);
  EXPECT_FALSE(run("{Down}{Enter}n47111234567890{Enter}"));
  EXPECT_EQ(row(17, 57, 11), "  246913.40") << screen();
}

// A file that ends in part of a record (the old program broke off while it
// wrote one): told once when the file is first opened, never counted, shown
// or found, and the next guarantee is written where the part begins.
TEST_F(GarvelRun, ATornLastRecordIsToldOnceAndTheNextGuaranteeTakesItsPlace) {
  const std::string half = guaranteeLayout().encode(guarantee("2", "31.12.1991", 20, "Halber")).substr(0, 200);
  for (const std::string& part : {half, std::string(100, 'x')}) {
    SetUp();
    store({guarantee("1", "31.12.1990", 10, "Erster")});
    std::ofstream(dataDir / kGuaranteeFile, std::ios::binary | std::ios::app) << part;
    host->terminal.keepHistory(true);
    // Item 2 with the notice and its key; ESC to the menu; item 2 again
    // without it: the part is no guarantee "2"; then item 1 stores one.
    EXPECT_FALSE(run("{Down}{Enter}x{Esc}{Down}{Enter}N2{Enter}{Esc}{Enter}" + entryKeys(kFirst) + "J"));
    const std::string size = std::to_string(part.size());
    EXPECT_TRUE(everShown(10, "GARVEL.DAT endet mit einem unvollständigen Satz (" + size + " von")) << size;
    EXPECT_TRUE(everShown(11, "252 Bytes); der nächste gespeicherte Satz ersetzt ihn.")) << size;
    EXPECT_TRUE(everShown(24, "Tut mir Leid, diese Urkunde ist mir leider nicht bekannt.")) << size;
    ASSERT_EQ(file().size(), 2 * 252u) << size;
    EXPECT_EQ(record(1).principal.substr(0, 6), "Erster");
    EXPECT_EQ(record(2).principal.substr(0, 13), "Bauherr Meier");
  }
}

TEST_F(GarvelRun, ListsAndCountsHoldOnlyWholeRecords) {
  store({guarantee("1", "31.12.1990", 10, "Erster")});
  std::ofstream(dataDir / kGuaranteeFile, std::ios::binary | std::ios::app)
      << guaranteeLayout().encode(guarantee("2", "31.12.1990", 20, "Halber")).substr(0, 200);
  EXPECT_FALSE(run("{Down}{Enter}x" "A" "x"));  // the notice, then one key for the one guarantee
  EXPECT_EQ(row(22, 67, 13), "     10.00 DM") << screen();
}

}  // namespace
}  // namespace finovar::testing
