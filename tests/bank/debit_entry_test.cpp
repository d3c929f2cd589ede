#include <gtest/gtest.h>

#include "bank/debit_forms.h"
#include "debit_fixture.h"

namespace finovar::testing {
namespace {

const std::string kToPayer = std::string(kEnterDebits) + "42{Enter}";

TEST_F(Debits, TheFirstDebitOfANewYearIsRecordOneOfTheEditionsFile) {
  for (Edition e : kEditions) {
    SetUp();
    host = std::make_unique<TestHost>(dataDir, Date{1991, 1, 2}, FINOVAR_BIN_DIR);
    EXPECT_FALSE(run(kToPayer + "Huber{Enter}n" + fields(e, "02.01.1991", "12,5") + "s", e));
    ASSERT_EQ(debitFile(e, "91").size(), 490u) << screen();
    EXPECT_FALSE(std::filesystem::exists(dataDir / debitFileName(e, "90")));
    const Edition other = e == Edition::Standard ? Edition::Extended : Edition::Standard;
    EXPECT_FALSE(std::filesystem::exists(dataDir / debitFileName(other, "91"))) << "each edition has its own file";
    const DebitRecord r = debit(e, 1, "91");
    EXPECT_EQ(r.ownName.substr(0, 12), "Meyer, Hans ");
    EXPECT_EQ(r.ownAccountNo.substr(0, 3), "42 ");
    EXPECT_EQ(r.partyName.substr(0, 6), "Huber ");
    EXPECT_EQ(r.debitDate, "02.01.1991");
    EXPECT_EQ(r.amount, 12.5f);
    EXPECT_EQ(r.textLine1.substr(0, 8), "Zeile 1 ");
    EXPECT_EQ(r.textLine2.substr(0, 8), "Zeile 2 ");
    EXPECT_EQ(r.textLine3.substr(0, 8), e == Edition::Extended ? "Zeile 3 " : "        ");
    EXPECT_EQ(r.textLine4.substr(0, 8), e == Edition::Extended ? "Zeile 4 " : "        ");
    EXPECT_EQ(r.printOwnAccount, "J   ");
    EXPECT_EQ(debitFile(e, "91").substr(424), std::string(66, ' '));
    EXPECT_TRUE(onRow(24, "(D)rucken")) << screen();
  }
}

TEST_F(Debits, ThePayerKeyIsSixCharactersAndBrowsingStaysAtTheEnds) {
  struct Case {
    const char* keys;  // after the account
    const char* shown;  // the name at row 7, column 11; empty: not found
    bool beep;
  };
  const Case cases[] = {
      {"Holzb{Enter}", "", false},  // five characters match only a five-character name
      {"Huber{Enter}", "Huber ", false},
      {"Holzba{Enter}", "Holzbau Nord ", false},  // the lower record first
      {"Holzba{Enter}v", "Holzbau Nordheim", false},
      {"Holzba{Enter}z", "Holzbau Nord ", true},
      {"Zander{Enter}v", "Zander", true},
      {"Holzba{Enter}vz", "Holzbau Nord ", false},
  };
  for (const Case& c : cases) {
    SetUp();
    host->terminal.keepHistory(true);
    EXPECT_FALSE(run(kToPayer + c.keys));
    if (*c.shown) {
      EXPECT_EQ(row(7, 11, static_cast<int>(std::string(c.shown).size())), c.shown) << c.keys << "\n" << screen();
      EXPECT_TRUE(onRow(24, "(V)or")) << screen();
    } else {
      EXPECT_TRUE(shown(24, "* Tut mir Leid, diesen Zahlungspflichtigen kenne ich leider nicht. "));
      EXPECT_TRUE(onRow(24, "Namen des Zahlungspflichtigen")) << c.keys << "\n" << screen();
    }
    EXPECT_EQ(toned(800), c.beep) << c.keys;
  }
}

TEST_F(Debits, EscInThePayerNameStartsAgainEscInTheAccountLeaves) {
  EXPECT_FALSE(run(kToPayer + "{Esc}"));
  EXPECT_EQ(row(20, 10, 20), std::string(20, ' ')) << "the screen was drawn again\n" << screen();
  EXPECT_TRUE(onRow(24, "Auf welchem Konto soll die Gutschrift eingehen ?")) << screen();
  EXPECT_TRUE(onRow(4, "L A S T S C H R I F T E N  -  A N L E G E N"));
  SetUp();
  EXPECT_FALSE(run(std::string(kEnterDebits) + "{Esc}"));
  EXPECT_TRUE(onRow(20, "Zurück zu Dos")) << "back in the menu\n" << screen();
  SetUp();
  // ESC while browsing leaves the function too.
  EXPECT_FALSE(run(kToPayer + "Huber{Enter}{Esc}"));
  EXPECT_TRUE(onRow(20, "Zurück zu Dos")) << screen();
}

TEST_F(Debits, TheEntryScreen) {
  EXPECT_FALSE(run(kToPayer + "Huber{Enter}"));
  EXPECT_EQ(row(1), " ▄ ▐ 15.06.1990▐  F I N O V A R - VER 1.2" + std::string(36, ' ') + "▄ " + row(1, 80, 1))
      << screen();
  EXPECT_EQ(attr(1, 60), 0x70);
  const std::string heading = "             L A S T S C H R I F T E N  -  A N L E G E N       ";
  EXPECT_EQ(row(4, 7, static_cast<int>(heading.size())), heading);
  EXPECT_EQ(attr(4, 7), 0x70);
  EXPECT_EQ(row(20, 10, 2), "42");
  EXPECT_EQ(row(20, 26, 32), "Meyer, Hans            5300 Bonn");
  EXPECT_EQ(attr(20, 26), 0x0F);
  EXPECT_EQ(row(7, 11, 32), "Huber                   Muenchen");
  EXPECT_EQ(row(7, 58, 8), "70090100");
  EXPECT_EQ(row(10, 11, 3), "777");
  EXPECT_EQ(row(10, 27, 28), "Volksbank           Muenchen");
}

TEST_F(Debits, TheYearCheckOfTheDebitDate) {
  struct Case {
    const char* date;
    const char* refusal;  // the message the date is asked again with; nullptr: taken
  };
  const Case cases[] = {
      {"31.12.1989", "Die Jahreswahl war kleiner als das eingestellte Systemjahr. "},
      {"{Enter}", "Bitte ein Datum TT.MM.JJJJ eingeben"},  // an empty date is no day
      {"01.01.1991", nullptr},
      {"15.06.1990", nullptr},
  };
  for (Edition e : kEditions)
    for (const Case& c : cases) {
      SetUp();
      EXPECT_FALSE(run(kToPayer + "Huber{Enter}n" + c.date, e));
      EXPECT_EQ(toned(800), c.refusal != nullptr) << c.date;
      if (c.refusal) {
        EXPECT_TRUE(onRow(24, c.refusal)) << "the date is asked again\n" << screen();
        EXPECT_EQ(host->terminal.screen().cursorRow(), 12) << c.date;
      } else {
        EXPECT_TRUE(onRow(24, e == Edition::Extended ? "▐ 4 ▐ Textzeilen" : "▐ 2 ▐ Textzeilen")) << screen();
      }
    }
  // Asked again with what was typed: F1 takes it over and is refused again,
  // where the date offered before (20.06.1990) would have been taken.
  SetUp();
  EXPECT_FALSE(run(kToPayer + "Huber{Enter}n20.06.1990{F2}" + "31.12.1989" + "{F1}"));
  EXPECT_TRUE(onRow(24, "Die Jahreswahl war kleiner")) << screen();
  SetUp();
  EXPECT_FALSE(run(kToPayer + "Huber{Enter}n20.06.1990{F2}" + "{F1}"));
  EXPECT_TRUE(onRow(24, "Textzeilen")) << screen();
}

TEST_F(Debits, F10InTheFirstTextLineShowsTheCalendarThenGoesOn) {
  for (Edition e : kEditions) {
    SetUp();
    host->terminal.keepHistory(true);
    EXPECT_FALSE(run(kToPayer + "Huber{Enter}n15.06.1990" + "Miete{F10}x", e));
    bool calendar = false;
    for (const VideoMemory& v : host->terminal.history())
      calendar = calendar || utf8FromCp437(v.text(8, 10, 24)).find("Juni") != std::string::npos;
    EXPECT_TRUE(calendar);
    EXPECT_EQ(row(8, 10, 24).find("Juni"), std::string::npos) << "the calendar is gone\n" << screen();
    const int line1Row = e == Edition::Extended ? 14 : 15;
    EXPECT_EQ(row(line1Row, 10, 5), "Miete") << screen();
    EXPECT_TRUE(onRow(24, e == Edition::Extended ? "▐ 3 ▐ Textzeilen" : "▐ 1 ▐ Textzeilen")) << screen();
  }
}

TEST_F(Debits, StoringTwiceStoresOneRecordAndNeuOffersTheLastValues) {
  for (Edition e : kEditions) {
    SetUp();
    EXPECT_FALSE(run(kToPayer + "Huber{Enter}n" + fields(e, "20.06.1990", "99,5") + "ss" + "n" + "42{Enter}Zander{Enter}n", e));
    EXPECT_EQ(debitFile(e).size(), 490u) << "S twice: one record";
    // Every field taken over as offered (F1): the second debit is record 2.
    SetUp();
    const std::string confirm = e == Edition::Extended ? "{F1}{F1}{F1}{F1}{F1}{F1}" : "{F1}{F1}{F1}{F1}";
    EXPECT_FALSE(run(kToPayer + "Huber{Enter}n" + fields(e, "20.06.1990", "99,5") + "s" + "n" +
                         "42{Enter}Zander{Enter}n" + confirm + "s",
                     e));
    ASSERT_EQ(debitFile(e).size(), 980u) << screen();
    const DebitRecord second = debit(e, 2);
    EXPECT_EQ(second.partyName.substr(0, 6), "Zander");
    EXPECT_EQ(second.debitDate, "20.06.1990");
    EXPECT_EQ(second.textLine2.substr(0, 8), "Zeile 2 ");
    EXPECT_EQ(second.amount, 99.5f);
    EXPECT_EQ(debit(e, 1).partyName.substr(0, 6), "Huber ");
  }
}

TEST_F(Debits, PrintingBeforeStoringPrintsTheEnteredDebitAndStoresNothing) {
  for (Edition e : kEditions) {
    SetUp();
    EXPECT_FALSE(run(kToPayer + "Huber{Enter}n" + fields(e, "20.06.1990", "7") + "d", e));
    EXPECT_EQ(debitFile(e).size(), 0u);
    DebitEntry entry;
    entry.debitDate = "20.06.1990";
    entry.textLines[0] = "Zeile 1";
    entry.textLines[1] = "Zeile 2";
    if (e == Edition::Extended) entry.textLines[2] = "Zeile 3", entry.textLines[3] = "Zeile 4";
    entry.amount = 7;
    const UserAccount creditor =
        userAccountLayout().decode(fileBytes("benutzer.dat"));
    const PayeeAccount payer = payeeAccountLayout().decode(fileBytes("Konto.dat").substr(2 * 180, 180));
    const DebitRecord r = debitLayout().decode(debitLayout().encode(makeDebitRecord(creditor, payer, entry)));
    EXPECT_EQ(host->printer.bytes, debitForm(e, r, DebitPrint::Entered));
    EXPECT_TRUE(onRow(24, "* ▌ (N)eu  ▌ (D)rucken ▐ Esc= Ende ▌")) << screen();
  }
}

TEST_F(Debits, TheAmountBounds) {
  EXPECT_FALSE(run(kToPayer + "Huber{Enter}n" + fields(Edition::Standard, "20.06.1990", "0,05")));
  EXPECT_TRUE(onRow(24, "minimal .1 bis maximal 100000")) << screen();
  SetUp();
  EXPECT_FALSE(run(kToPayer + "Huber{Enter}n" + fields(Edition::Standard, "20.06.1990", "100000")));
  EXPECT_TRUE(onRow(24, "(S)peichern")) << screen();
}

TEST_F(Debits, WithoutAccountsOrPayersTheFunctionEnds) {
  std::filesystem::remove(dataDir / "benutzer.dat");
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(kEnterDebits));
  EXPECT_TRUE(shown(24, " Es sind noch keine Benutzerkonten anlegt worden."));
  EXPECT_TRUE(onRow(20, "Zurück zu Dos")) << screen();
  SetUp();
  std::filesystem::resize_file(dataDir / "Konto.dat", 0);
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(kToPayer));
  EXPECT_TRUE(shown(24, "*Es sind noch keine Empfängerkonten angelegt worden."));
  EXPECT_TRUE(onRow(20, "Zurück zu Dos")) << screen();
}

TEST_F(Debits, BackFromTheDateAsksThePayerAgainAndFromThePayerTheAccount) {
  EXPECT_FALSE(run(kToPayer + "Huber{Enter}n{F2}"));
  EXPECT_TRUE(onRow(24, "Namen des Zahlungspflichtigen")) << screen();
  SetUp();
  EXPECT_FALSE(run(kToPayer + "{F2}"));
  EXPECT_TRUE(onRow(24, "Auf welchem Konto")) << screen();
}

}  // namespace
}  // namespace finovar::testing

namespace finovar::testing {
namespace {

// The system's file calls, with a hook run before each lock of a file (the
// moment a new record is appended).
class LockHookIo : public RefusingIo {
 public:
  int lock(int fd) override {
    if (beforeLock) beforeLock();
    return RefusingIo::lock(fd);
  }
  std::function<void()> beforeLock;
};

TEST_F(Debits, ADebitStoredMeanwhileByAnotherProgramStaysAndOursFollowsIt) {
  LockHookIo io;
  bool appended = false;
  io.beforeLock = [&] {
    if (appended) return;
    appended = true;
    DebitRecord other;
    other.partyName = "Anderes Programm";
    append("NLAST.90", debitLayout().encode(other));
  };
  host = std::make_unique<TestHost>(dataDir, Date{1990, 6, 15}, FINOVAR_BIN_DIR, io);
  EXPECT_FALSE(run(kToPayer + "Huber{Enter}n" + fields(Edition::Standard, "20.06.1990", "5") + "ss"));
  ASSERT_EQ(debitFile(Edition::Standard).size(), 980u) << "the other debit and ours, once\n" << screen();
  EXPECT_EQ(debit(Edition::Standard, 1).partyName.substr(0, 16), "Anderes Programm");
  EXPECT_EQ(debit(Edition::Standard, 2).partyName.substr(0, 6), "Huber ");
  host.reset();
}

}  // namespace
}  // namespace finovar::testing
