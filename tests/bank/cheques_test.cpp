#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "bank/cheque_record.h"
#include "bank_fixture.h"
#include "platform/terminal/cp437.h"

namespace finovar::testing {
namespace {

const std::string kNewCheque = menu(14);
const std::string kShowCheques = menu(15);
// After the marking: number, date, account, bank, payee, place, amount, reason.
std::string chequeFields(const std::string& number, const std::string& amount = "250,5") {
  return number + "{Enter}15.06.1990" + "4711{Enter}Sparkasse{Enter}Huber{Enter}Bonn{Enter}" + amount +
         "{Enter}Miete Juni{Enter}{Enter}{Enter}{Enter}";
}

class Cheques : public BankRun {
 protected:
  std::string fileBytes() const {
    std::ifstream in(dataDir / "SCHECK.90", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  ChequeRecord cheque(int n) const { return chequeLayout().decode(fileBytes().substr((n - 1) * 300, 300)); }
  void store(const char* number, float amount, const char* payee = "Huber", bool cash = false) {
    ChequeRecord c;
    (cash ? c.cashChequeMark : c.euroChequeMark) = "X";
    c.chequeNo = number;
    c.issueDate = "15.06.1990";
    c.accountNo = "4711";
    c.payeeName = payee;
    c.amount = amount;
    std::ofstream(dataDir / "SCHECK.90", std::ios::binary | std::ios::app) << encodeCheque(c);
  }
  bool said(const std::string& utf8, int r = 24) const {
    for (const VideoMemory& v : host->terminal.history())
      if (utf8FromCp437(v.text(r)).find(utf8) != std::string::npos) return true;
    return false;
  }
  bool atMenu() const { return row(3).find("H A U P T M E N") != std::string::npos; }
};

TEST(ChequeRecord, FieldsStandAtTheirBytes) {
  ChequeRecord c;
  c.cashChequeMark = "X";
  c.chequeNo = "000123";
  c.issueDate = "15.06.1990";
  c.accountNo = "4711";
  c.bank = "Sparkasse";
  c.payeeName = "Huber";
  c.place = "Bonn";
  c.amount = 900000;
  c.reasonLine1 = "Miete";
  c.reasonLine4 = "Ende";
  const std::string b = encodeCheque(c);
  ASSERT_EQ(b.size(), 300u);
  EXPECT_EQ(b.substr(0, 12), "    X       ");
  EXPECT_EQ(b.substr(12, 13), "000123       ");
  EXPECT_EQ(b.substr(25, 10), "15.06.1990");
  EXPECT_EQ(b.substr(35, 12), "4711        ");
  EXPECT_EQ(b.substr(47, 9), "Sparkasse");
  EXPECT_EQ(b.substr(67, 5), "Huber");
  EXPECT_EQ(b.substr(87, 4), "Bonn");
  float amount;
  std::memcpy(&amount, b.data() + 107, 4);
  EXPECT_EQ(amount, 900000.0f);
  EXPECT_EQ(b.substr(111, 5), "     ");
  EXPECT_EQ(b.substr(116, 5), "Miete");
  EXPECT_EQ(b.substr(116 + 3 * 43, 4), "Ende");
  EXPECT_EQ(b.substr(288), std::string(12, ' '));
  std::string old = b;
  old.replace(288, 12, "KEEP-ME-HERE");
  EXPECT_EQ(encodeCheque(c, old).substr(288), "KEEP-ME-HERE");
}

TEST_F(Cheques, AMarkedEurochequeSkipsTheOtherKindsAndTheChoiceLineFollows) {
  EXPECT_FALSE(run(kNewCheque + "x" + chequeFields("000123")));
  ASSERT_EQ(fileBytes().size(), 300u) << screen();
  const ChequeRecord c = cheque(1);
  EXPECT_EQ(c.euroChequeMark, "X   ");
  EXPECT_EQ(c.cashChequeMark, "    ");
  EXPECT_EQ(c.vrChequeMark, "    ");
  EXPECT_EQ(c.chequeNo, "000123       ");
  EXPECT_EQ(c.issueDate, "15.06.1990");
  EXPECT_EQ(c.place.substr(0, 5), "Bonn ");
  EXPECT_EQ(c.amount, 250.5f);
  EXPECT_EQ(c.reasonLine1.substr(0, 11), "Miete Juni ");
  EXPECT_NE(row(24).find("(Ä)ndern"), std::string::npos) << screen();
  EXPECT_EQ(row(7, 24, 1), "X");
  EXPECT_EQ(attr(7, 24), makeAttr(0, 7));
  EXPECT_EQ(attr(9, 24), makeAttr(0, 7)) << "every field stands in inverse video";
}

TEST_F(Cheques, OnlyXCanBeTypedAndAllKindsBlankAskAgainWithTheMessage) {
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(kNewCheque + "a" + "{Enter}{Enter}{Enter}"));
  EXPECT_EQ(row(7, 24, 1), ".") << "the Eurocheque waits again, empty\n" << screen();
  EXPECT_NE(row(24).find("Bitte makieren Sie die Scheckart"), std::string::npos) << screen();
  EXPECT_EQ(host->terminal.screen().cursorRow(), 7);
  EXPECT_EQ(host->terminal.screen().cursorCol(), 24) << "back at the Eurocheque";
  SetUp();
  EXPECT_FALSE(run(kNewCheque + "{Enter}{Enter}x" + chequeFields("7")));
  EXPECT_EQ(cheque(1).euroChequeMark, "    ");
  EXPECT_EQ(cheque(1).cashChequeMark, "    ");
  EXPECT_EQ(cheque(1).vrChequeMark, "X   ");
}

TEST_F(Cheques, NumbersBelowOneAreAskedAgainWithoutAMessage) {
  EXPECT_FALSE(run(kNewCheque + "x" + "0{Enter}"));
  EXPECT_EQ(host->terminal.screen().cursorRow(), 9);
  EXPECT_EQ(host->terminal.screen().cursorCol(), 24) << screen();
  SetUp();
  EXPECT_FALSE(run(kNewCheque + "x" + "12{Enter}15.06.1990" + "abc{Enter}"));
  EXPECT_EQ(host->terminal.screen().cursorRow(), 11) << screen();
  EXPECT_EQ(host->terminal.screen().cursorCol(), 24);
}

TEST_F(Cheques, AnAmountAbove900000IsRefused) {
  EXPECT_FALSE(run(kNewCheque + "x" + "1{Enter}15.06.1990" + "1{Enter}B{Enter}P{Enter}O{Enter}900001{Enter}"));
  EXPECT_NE(row(24).find("maximal 900000"), std::string::npos) << screen();
}

TEST_F(Cheques, EscInAnyEntryFieldStoresNothing) {
  const std::string prefixes[] = {
      kNewCheque,
      kNewCheque + "{Enter}",
      kNewCheque + "x",
      kNewCheque + "x1{Enter}",
      kNewCheque + "x1{Enter}15.06.1990",
      kNewCheque + "x1{Enter}15.06.19901{Enter}B{Enter}P{Enter}O{Enter}5{Enter}",
      kNewCheque + "x1{Enter}15.06.19901{Enter}B{Enter}P{Enter}O{Enter}5{Enter}{Enter}{Enter}{Enter}",
  };
  for (const std::string& keys : prefixes) {
    SetUp();
    EXPECT_FALSE(run(keys + "{Esc}"));
    EXPECT_EQ(fileBytes().size(), 0u) << keys;
    EXPECT_TRUE(atMenu()) << keys << "\n" << screen();
  }
}

TEST_F(Cheques, AnIssueDateOfAnEarlierYearBeepsAndIsAskedAgain) {
  EXPECT_FALSE(run(kNewCheque + "x1{Enter}31.12.1989"));
  EXPECT_EQ(host->terminal.screen().cursorRow(), 9);
  EXPECT_EQ(host->terminal.screen().cursorCol(), 60) << screen();
  EXPECT_GT(host->speaker.tones.size(), 0u);
}

TEST_F(Cheques, ChequeNumbersAreComparedByNumericValue) {
  store("99", 1);
  store("000123", 2, "Zander");
  EXPECT_FALSE(run(kShowCheques + "e123{Enter}"));
  EXPECT_EQ(row(9, 24, 13), "000123       ") << screen();
  EXPECT_EQ(row(13, 24, 6), "Zander");
  EXPECT_EQ(row(15, 52, 11), "     2.00  ");
  EXPECT_EQ(attr(15, 52), makeAttr(0, 7));
  // The three kind fields whole: four inverse cells each.
  EXPECT_EQ(row(7, 24, 4) + row(7, 41, 4) + row(7, 60, 4), "X           ") << screen();
  for (const int col : {24, 27, 41, 44, 60, 63}) EXPECT_EQ(attr(7, col), makeAttr(0, 7)) << col;
  SetUp();
  store("99", 1);
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(kShowCheques + "e123{Enter}"));
  EXPECT_TRUE(said("* Tut mir Leid, diese Schecknummer ist mir leider nicht bekannt."));
  EXPECT_NE(row(24).find("Welchen Scheck"), std::string::npos) << "asked again\n" << screen();
}

TEST_F(Cheques, ChangeOnlyAfterAChequeWasShownOrStored) {
  store("1", 10);
  store("2", 20);
  // The first choice line ignores Ä.
  EXPECT_FALSE(run(kShowCheques + "ä"));
  EXPECT_NE(row(24).find("Alle (L)isten  ▌ (E)inzeln   ▌"), std::string::npos) << screen();
  // After E: the shown cheque is changed under its number (the cash cheque now).
  SetUp();
  store("1", 10);
  store("2", 20);
  EXPECT_FALSE(run(kShowCheques + "e2{Enter}ä" + "{Enter}x" + "{Down}{Down}{Down}{Down}{Down}{Down}" + "99{Enter}" +
                   "{Down}{Down}{Down}{Down}"));
  ASSERT_EQ(fileBytes().size(), 600u) << screen();
  EXPECT_EQ(cheque(2).cashChequeMark, "X   ");
  EXPECT_EQ(cheque(2).euroChequeMark, "    ");
  EXPECT_EQ(cheque(2).amount, 99.0f);
  EXPECT_EQ(cheque(2).chequeNo.substr(0, 2), "2 ");
  EXPECT_EQ(cheque(1).amount, 10.0f);
  // Right after storing a new cheque: Ä changes that one.
  SetUp();
  EXPECT_FALSE(run(kNewCheque + "x" + chequeFields("5") + "ä" + "x" + "{Down}{Down}{Down}{Down}{Down}{Down}" +
                   "7{Enter}{Down}{Down}{Down}{Down}"));
  ASSERT_EQ(fileBytes().size(), 300u) << screen();
  EXPECT_EQ(cheque(1).amount, 7.0f);
}

// The amount a change offers is the figure the screens and forms show: a
// cheque typed as 767335.88 (held as 767335.875) is offered as 767335.88,
// not as its shortest form 767335.9, and taken over it stays as stored.
TEST_F(Cheques, TheChangedAmountIsOfferedWithTheFigureShown) {
  store("1", 767335.88f);
  EXPECT_FALSE(run(kShowCheques + "e1{Enter}ä{Down}" + "{Down}{Down}{Down}{Down}{Down}{Down}" + "{Down}"));
  EXPECT_NE(row(15, 53, 9).find("767335.88"), std::string::npos) << screen();
  SetUp();
  store("1", 767335.88f);
  EXPECT_FALSE(run(kShowCheques + "e1{Enter}ä{Down}" + "{Down}{Down}{Down}{Down}{Down}{Down}" + "{Down}" +
                   "{Down}{Down}{Down}{Down}"));
  EXPECT_EQ(cheque(1).amount, 767335.875f) << screen();
}

TEST_F(Cheques, DownOnAKindKeepsTheMarkTheChangedChequeShows) {
  store("1", 10, "Huber", true);
  // Down on the Eurocheque (blank) and on the cash cheque (X): the cash
  // cheque stays marked and the cheque number follows; a new amount is stored.
  EXPECT_FALSE(run(kShowCheques + "e1{Enter}ä{Down}{Down}" + "{Down}{Down}{Down}{Down}{Down}{Down}" + "77{Enter}" +
                   "{Down}{Down}{Down}{Down}"));
  EXPECT_EQ(cheque(1).amount, 77.0f) << screen();
  EXPECT_EQ(cheque(1).cashChequeMark, "X   ");
  EXPECT_EQ(cheque(1).euroChequeMark, "    ");
  EXPECT_NE(row(24).find("(Ä)ndern"), std::string::npos) << "stored: the choice line\n" << screen();
  // A new cheque shows no mark: Down takes none over from the cheque before.
  SetUp();
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(kNewCheque + "x" + chequeFields("5") + "{Esc}" + kNewCheque + "{Down}{Down}{Down}"));
  EXPECT_EQ(fileBytes().size(), 300u);
  EXPECT_EQ(row(7, 24, 1), ".") << "the marking started again at the Eurocheque\n" << screen();
}

TEST_F(Cheques, TheListTotalIncludesTheChequeOnScreenAtEsc) {
  store("1", 10);
  store("2", 20);
  store("3", 40);
  EXPECT_FALSE(run(kShowCheques + "l" + "x{Esc}"));
  EXPECT_EQ(row(23, 10, 37), "Gesamtsumme der ausgegebenen Schecks:") << screen();
  EXPECT_EQ(row(23, 57, 13), "     30.00 DM") << screen();
  EXPECT_EQ(attr(23, 57), makeAttr(15, 0));
  EXPECT_EQ(row(21, 10, 60), "2            Huber                  15.06.1990      20.00 DM") << screen();
  for (int r = 3; r <= 23; ++r) EXPECT_EQ(row(r, 72, 1), "║") << r << "\n" << screen();
  SetUp();
  store("1", 10);
  store("2", 20);
  store("3", 40);
  EXPECT_FALSE(run(kShowCheques + "l" + "xxx"));
  EXPECT_EQ(row(23, 57, 13), "     70.00 DM") << screen();
  EXPECT_NE(row(1).find("Es ist kein weiterer Datensatz vorhanden."), std::string::npos) << screen();
}

TEST_F(Cheques, DamagedRecordsAreShownAndListedWithoutACrash) {
  store("1", std::numeric_limits<float>::quiet_NaN());
  store("2", 3.4e38f);
  std::ofstream(dataDir / "SCHECK.90", std::ios::binary | std::ios::app) << "partial";
  EXPECT_FALSE(run(kShowCheques + "x" + "e2{Enter}"));  // x: the key after the torn record's notice
  EXPECT_EQ(row(15, 40, 21), std::string(12, ' ') + "  zu groß") << screen();
  SetUp();
  store("1", std::numeric_limits<float>::quiet_NaN());
  std::ofstream(dataDir / "SCHECK.90", std::ios::binary | std::ios::app) << "partial";
  EXPECT_FALSE(run(kShowCheques + "x" + "lx"));
  EXPECT_EQ(row(23, 57, 13), "********** DM") << screen();
}

TEST_F(Cheques, TheProgramsFieldColoursComeBackAfterTheChequeScreens) {
  store("1", 10);
  EXPECT_FALSE(run(kShowCheques + "{Esc}" + menu(8)));  // then the payee account screen
  EXPECT_NE(attr(7, 32), makeAttr(0, 7)) << screen();
}

}  // namespace
}  // namespace finovar::testing
