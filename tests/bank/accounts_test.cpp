#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bank/accounts.h"
#include "bank_fixture.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"

namespace finovar::testing {
namespace {

constexpr const char* kCreateUser = "{Down}{Down}{Enter}";
constexpr const char* kShowUser = "{Down}{Down}{Down}{Enter}";
constexpr const char* kCreatePayee = "{Down}{Down}{Down}{Down}{Enter}";
constexpr const char* kShowPayee = "{Down}{Down}{Down}{Down}{Down}{Enter}";

// The ten answers of a user account, the last completing the record.
constexpr const char* kMeyer =
    "Meyer, Hans{Enter}Hauptstr. 1{Enter}5300Bonn{Enter}Sparkasse{Enter}Bonn{Enter}12{Enter}"
    "42{Enter}37050198j";

class Accounts : public BankRun {
 protected:
  std::string fileBytes(const std::string& name) const {
    std::ifstream in(dataDir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  UserAccount user(int n) const {
    return userAccountLayout().decode(fileBytes("benutzer.dat").substr((n - 1) * 150, 150));
  }
  PayeeAccount payee(int n) const {
    return payeeAccountLayout().decode(fileBytes("Konto.dat").substr((n - 1) * 180, 180));
  }
  void storePayees(std::initializer_list<PayeeAccount> payees) {
    std::ofstream out(dataDir / "Konto.dat", std::ios::binary | std::ios::app);
    for (const PayeeAccount& a : payees) out << payeeAccountLayout().encode(a);
  }
  void storeUsers(std::initializer_list<UserAccount> users) {
    std::ofstream out(dataDir / "benutzer.dat", std::ios::binary | std::ios::app);
    for (const UserAccount& a : users) out << userAccountLayout().encode(a);
  }
};

TEST_F(Accounts, FirstUserAccountOnAMissingFileIsRecordOneByteForByte) {
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(std::string(kCreateUser)));
  EXPECT_EQ(row(7, 63, 2), " 1") << screen();
  SetUp();
  EXPECT_FALSE(run(std::string(kCreateUser) + kMeyer));
  const std::string bytes = fileBytes("benutzer.dat");
  ASSERT_EQ(bytes.size(), 150u);
  EXPECT_EQ(bytes.substr(0, 26), "Meyer, Hans" + std::string(15, ' '));
  EXPECT_EQ(bytes.substr(26, 26), "Hauptstr. 1" + std::string(15, ' '));
  EXPECT_EQ(bytes.substr(52, 4), "5300");
  EXPECT_EQ(bytes.substr(56, 26), "Bonn" + std::string(22, ' '));
  EXPECT_EQ(bytes.substr(82, 20), "Sparkasse" + std::string(11, ' '));
  EXPECT_EQ(bytes.substr(102, 20), "Bonn" + std::string(16, ' '));
  EXPECT_EQ(textValue(bytes.substr(122, 4)), 12);
  EXPECT_EQ(bytes.substr(126, 10), "42        ");
  EXPECT_EQ(bytes.substr(136, 8), "37050198");
  EXPECT_EQ(bytes.substr(144, 4), "J   ");
  EXPECT_EQ(bytes.substr(148, 2), "  ");
  EXPECT_EQ(attr(4, 26), 0x70) << "back in the menu\n" << screen();
}

TEST_F(Accounts, AnEmptyPrintFlagIsAskedAgainAlsoInAChangeOnlyJOrNIsStored) {
  // Enter and Down on the empty J/N field ask it again with the J/N message.
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(std::string(kCreateUser) + "Meyer, Hans{Enter}Hauptstr. 1{Enter}5300Bonn{Enter}Sparkasse{Enter}"
                   "Bonn{Enter}12{Enter}42{Enter}37050198{Enter}{Down}"));
  EXPECT_EQ(fileBytes("benutzer.dat").size(), 0u) << "nothing stored yet";
  bool told = false;
  for (const VideoMemory& v : host->terminal.history())
    told = told || utf8FromCp437(v.text(23)).find("(J) = Ja   (N) = Nein   erlaubt") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_GE(host->speaker.tones.size(), 2u);
  // (Ä)ndern, then Down through every field: the flag must be typed.
  SetUp();
  storeUsers({{"Meyer", "", "", "", "", "", "", "42", "37050198", "J"}});
  EXPECT_FALSE(run(std::string(kShowUser) + "42{Enter}" + "\x8E" + "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"));
  EXPECT_EQ(user(1).printOwnAccount, "J   ") << "the record keeps its flag while none is typed";
  SetUp();
  storeUsers({{"Meyer", "", "", "", "", "", "", "42", "37050198", "J"}});
  EXPECT_FALSE(run(std::string(kShowUser) + "42{Enter}Ä{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}n"));
  EXPECT_EQ(user(1).printOwnAccount.substr(0, 1), "N");
}

TEST_F(Accounts, TheNextAccountIsOfferedTheLastOnesValuesButNotTheFlag) {
  EXPECT_FALSE(run(std::string(kCreateUser) + kMeyer + kCreateUser +
                   "{F1}{F1}{F1}{F1}{F1}{F1}{F1}{F1}{F1}{Enter}n"));
  ASSERT_EQ(fileBytes("benutzer.dat").size(), 300u);
  const UserAccount first = user(1), second = user(2);
  EXPECT_EQ(second.name, first.name);
  EXPECT_EQ(second.bankCode, first.bankCode);
  EXPECT_EQ(second.accountNo, first.accountNo);
  EXPECT_EQ(second.printOwnAccount, "N   ") << "Enter in the empty flag field is refused; n is taken";
}

TEST_F(Accounts, BackKeysAndTheAccountNumberRule) {
  // F2 in Name stays in Name; ESC in an empty AccountNo does not leave;
  // F2 in the flag goes back to BankCode.
  EXPECT_FALSE(run(std::string(kCreateUser) + "{F2}A{Enter}{F1}{F1}{F1}{F1}{F1}{F1}{Esc}{Esc}7{Enter}" +
                   "11112222{F2}33334444j"));
  const UserAccount a = user(1);
  EXPECT_EQ(a.name.substr(0, 2), "A ");
  EXPECT_EQ(a.accountNo.substr(0, 2), "7 ");
  EXPECT_EQ(a.bankCode, "33334444");
}

TEST_F(Accounts, AccountNumbersAreDigitsAndBankCodesHaveEight) {
  const auto told = [&](const std::string& text) {
    for (const VideoMemory& v : host->terminal.history())
      if (utf8FromCp437(v.text(23)).find(text) != std::string::npos) return true;
    return false;
  };
  const std::string kDigits = "Eingabe  numerisch von (0) bis (9) erlaubt";
  const std::string kEight = "Eingabe mindestens 8 Zeichen erwartet";
  // Typed: a letter and a blank in the account number are refused as they
  // come; Enter after seven digits of a bank code is refused, the eighth completes it.
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(std::string(kCreateUser) + "Meyer, Hans{Enter}Hauptstr. 1{Enter}5300Bonn{Enter}Sparkasse{Enter}"
                   "Bonn{Enter}12{Enter}7x 0{Enter}7605010{Enter}1j"));
  EXPECT_EQ(user(1).accountNo, "70        ") << screen();
  EXPECT_EQ(user(1).bankCode, "76050101");
  EXPECT_TRUE(told(kDigits));
  EXPECT_TRUE(told(kEight));
  SetUp();
  EXPECT_FALSE(run(std::string(kCreatePayee) + "Neu{Enter}{F1}1000{F1}1{F1}{F1}{F1}7x0{Enter}7605010{Enter}1text{Enter}s"));
  EXPECT_EQ(payee(1).accountNo, "70        ") << screen();
  EXPECT_EQ(payee(1).bankCode, "76050101");
  // Taken over from a record stored before: refused with the same texts
  // until digits are typed.
  SetUp();
  host->terminal.keepHistory(true);
  storeUsers({{"Alt", "", "", "", "", "", "", "7x0", "7605010", "J"}});
  EXPECT_FALSE(run(std::string(kShowUser) + "7{Enter}Ä" + "{Down}{Down}{Down}{Down}{Down}{Down}{Down}" +
                   "{Down}70{Enter}{Down}76050101j"));
  EXPECT_EQ(user(1).accountNo, "70        ") << screen();
  EXPECT_EQ(user(1).bankCode, "76050101");
  EXPECT_TRUE(told(kDigits));
  EXPECT_TRUE(told(kEight));
}

TEST_F(Accounts, LookupIsNumericAndFindsTheFirstEqualRecord) {
  storeUsers({{"Erster", "", "", "", "", "", "", "42", "", "J"},
              {"Zweiter", "", "", "", "", "", "", "0042", "", "N"}});
  EXPECT_FALSE(run(std::string(kShowUser) + "0042{Enter}"));
  EXPECT_EQ(row(7, 32, 8), "Erster  ") << screen();
  EXPECT_EQ(row(7, 63, 2), " 1");
  EXPECT_EQ(attr(7, 32), 0x0F);
  SetUp();
  storeUsers({{"Erster", "", "", "", "", "", "", "42", "", "J"}});
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(std::string(kShowUser) + "43{Enter}"));
  EXPECT_NE(row(23).find("Welches Konto"), std::string::npos) << "asked again\n" << screen();
}

TEST_F(Accounts, EscInTheLastFieldOfAChangeLeavesTheRecordAsItWas) {
  storeUsers({{"Meyer", "Weg 2", "1000", "Berlin", "Bank", "Ort", "1", "42", "10020030", "J"}});
  const std::string before = fileBytes("benutzer.dat");
  EXPECT_FALSE(run(std::string(kShowUser) + "42{Enter}" + "Ä" + "Neu{Enter}{F1}{F1}{F1}{F1}{F1}{F1}{F1}{F1}{Esc}"));
  EXPECT_EQ(fileBytes("benutzer.dat"), before);
  SetUp();
  storeUsers({{"Meyer", "Weg 2", "1000", "Berlin", "Bank", "Ort", "1", "42", "10020030", "J"}});
  EXPECT_FALSE(run(std::string(kShowUser) + "42{Enter}ä{F1}{F1}{F1}{F1}{F1}{F1}{F1}{F1}{F1}n"));
  EXPECT_EQ(user(1).name.substr(0, 6), "Meyer ");
  EXPECT_EQ(user(1).printOwnAccount, "N   ");
  EXPECT_EQ(fileBytes("benutzer.dat").size(), 150u) << "rewritten in place";
}

TEST_F(Accounts, NoUserAccountsYet) {
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(kShowUser));
  EXPECT_EQ(attr(4, 26), 0x70) << "back in the menu";
  EXPECT_TRUE(std::filesystem::exists(dataDir / "benutzer.dat"));
}

// The part is told when the file is opened (a key closes the notice), then
// overwritten by the next record.
TEST_F(Accounts, APartialLastRecordIsToldAndOverwrittenByTheNextOne) {
  storeUsers({{"Erster", "", "", "", "", "", "", "1", "", "J"}});
  { std::ofstream(dataDir / "benutzer.dat", std::ios::binary | std::ios::app) << std::string(70, 'x'); }
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(std::string(kCreateUser) + "x" + kMeyer));
  ASSERT_EQ(fileBytes("benutzer.dat").size(), 300u);
  EXPECT_EQ(user(2).name.substr(0, 11), "Meyer, Hans");
  bool told = false;
  for (const VideoMemory& v : host->terminal.history())
    told = told || utf8FromCp437(v.text(10)).find("benutzer.dat endet mit einem unvollständigen Satz (70") !=
                       std::string::npos;
  EXPECT_TRUE(told);
}

TEST_F(Accounts, PayeeNameLookupComparesElevenCharactersExactly) {
  storePayees({{"Schmidt", "", "", "", "", "", "", "", "1", "", ""},
               {"Schmidtbauer GmbH", "", "", "", "", "", "", "", "2", "", ""},
               {"schmidt", "", "", "", "", "", "", "", "3", "", ""}});
  struct Case {
    const char* typed;
    const char* shows;  // record number at (7, 63), or "" when not found
  };
  const Case cases[] = {
      {"Schmidt", " 1"}, {"schmidt", " 3"}, {"Schmidtbauer", " 2"}, {"Schmidtbaue", " 2"}, {"Schmid", ""},
  };
  for (const Case& c : cases) {
    SetUp();
    storePayees({{"Schmidt", "", "", "", "", "", "", "", "1", "", ""},
                 {"Schmidtbauer GmbH", "", "", "", "", "", "", "", "2", "", ""},
                 {"schmidt", "", "", "", "", "", "", "", "3", "", ""}});
    EXPECT_FALSE(run(std::string(kShowPayee) + "e" + c.typed + "{Enter}"));
    if (*c.shows) {
      EXPECT_EQ(row(7, 63, 2), c.shows) << c.typed << "\n" << screen();
    } else {
      EXPECT_NE(row(23).find("Welches Konto"), std::string::npos) << c.typed << "\n" << screen();
    }
  }
}

// A change confirmed with nothing changed rewrites the record byte for
// byte, the bytes no field owns too (leftovers an old program kept there).
TEST_F(Accounts, AChangeConfirmedUnchangedRewritesTheRecordByteForByte) {
  storePayees({{"Huber", "Ring 3", "8000", "Muenchen", "1", "Volksbank", "Muenchen", "  77", "123", "70090100",
                "Kd.-Nr. 5"}});
  std::string payees = fileBytes("Konto.dat");
  payees.replace(163, 17, std::string("\0\0Rest alter D\xE1t", 17));
  std::ofstream(dataDir / "Konto.dat", std::ios::binary | std::ios::trunc) << payees;
  EXPECT_FALSE(run(std::string(kShowPayee) + "eHuber{Enter}" + "Ä" +
                   "{F1}{F1}{F1}{F1}{F1}{F1}{F1}{F1}{F1}{F1}{F1}S"));
  EXPECT_EQ(fileBytes("Konto.dat"), payees);
  EXPECT_EQ(payee(1).bankPlace, "Muenchen" + std::string(12, ' '));

  storeUsers({{"Meyer", "Ring 3", "8000", "Muenchen", "Volksbank", "Muenchen", "  77", "123", "70090100", "J"}});
  std::string users = fileBytes("benutzer.dat");
  users.replace(148, 2, std::string("\0\0", 2));
  std::ofstream(dataDir / "benutzer.dat", std::ios::binary | std::ios::trunc) << users;
  EXPECT_FALSE(run(std::string(kShowUser) + "123{Enter}" + "Ä" + "{F1}{F1}{F1}{F1}{F1}{F1}{F1}{F1}{F1}J"));
  EXPECT_EQ(fileBytes("benutzer.dat"), users);
}

TEST_F(Accounts, PayeeCreateWritesNothingUntilS) {
  const std::string fields = "Neu{Enter}{F1}1000{F1}1{F1}{F1}{F1}5{Enter}70090100text{Enter}";
  EXPECT_FALSE(run(std::string(kCreatePayee) + fields + "n"));
  EXPECT_EQ(fileBytes("Konto.dat").size(), 0u);
  EXPECT_EQ(row(7, 63, 2), " 1") << "the same record again";
  SetUp();
  EXPECT_FALSE(run(std::string(kCreatePayee) + fields + "s"));
  ASSERT_EQ(fileBytes("Konto.dat").size(), 180u);
  EXPECT_EQ(payee(1).name.substr(0, 4), "Neu ");
  EXPECT_EQ(payee(1).agreement.substr(0, 5), "text ");
}

TEST_F(Accounts, EscInThePayeeListShowsTheNoticeAndStartsAfresh) {
  storePayees({{"Erster", "Strasse eins ist lang", "", "Bonn", "", "", "", "", "1", "", ""},
               {"Zweiter", "", "", "Koeln", "", "", "", "", "2", "", ""},
               {"Dritter", "", "", "Bonn", "", "", "", "", "3", "", ""}});
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(std::string(kShowPayee) + "l" + "x" + "{Esc}" + "y"));
  bool notice = false, closing = false;
  for (const VideoMemory& v : host->terminal.history()) {
    const std::string r25 = utf8FromCp437(v.text(25));
    notice = notice || r25.find("Abruch vor Dateiende") != std::string::npos;
    closing = closing || r25.find("keine weiteren Empf") != std::string::npos;
  }
  EXPECT_TRUE(notice);
  EXPECT_TRUE(closing);
  EXPECT_NE(row(23).find("(L)isten"), std::string::npos) << "the display starts afresh\n" << screen();
}

}  // namespace
}  // namespace finovar::testing

namespace finovar::testing {
namespace {

class AccountStoreFails : public Accounts {};

TEST_F(AccountStoreFails, ADiskThatRefusesIsToldAndNothingIsReportedStored) {
  struct Case {
    int err;
    const char* told;
  };
  const Case cases[] = {{ENOSPC, "Nicht gespeichert: der Datenträger ist voll"},
                        {EACCES, "Nicht gespeichert: die Datei ist schreibgeschützt"},
                        {EROFS, "Nicht gespeichert: Datenträger schreibgeschützt"},
                        {EIO, "Nicht gespeichert: Ein-/Ausgabefehler des Geräts"}};
  for (const Case& c : cases) {
    SetUp();
    RefusingIo io;
    io.err = c.err;
    host = std::make_unique<TestHost>(dataDir, Date{1990, 6, 15}, FINOVAR_BIN_DIR, io);
    host->terminal.keepHistory(true);
    EXPECT_FALSE(run(std::string(kCreateUser) + kMeyer));
    EXPECT_EQ(fileBytes("benutzer.dat").size(), 0u);
    bool told = false;
    for (const VideoMemory& v : host->terminal.history())
      told = told || utf8FromCp437(v.text(23)).find(c.told) != std::string::npos;
    EXPECT_TRUE(told) << c.told;
    EXPECT_EQ(attr(4, 26), 0x70) << "back in the menu";
    host.reset();  // before `io` goes
  }
}

// Another program stores an account just before this one does.
class RacingIo : public RefusingIo {
 public:
  int lock(int fd) override {
    if (!raced) {
      raced = true;
      UserAccount other;
      other.name = "Andere";
      std::ofstream(path, std::ios::binary | std::ios::app) << userAccountLayout().encode(other);
    }
    return RefusingIo::lock(fd);
  }
  std::filesystem::path path;
  bool raced = false;
};

TEST_F(AccountStoreFails, ANewAccountTakesItsNumberWhenStoredAndTheScreenSaysWhichItGot) {
  RacingIo io;
  io.path = dataDir / "benutzer.dat";
  host = std::make_unique<TestHost>(dataDir, Date{1990, 6, 15}, FINOVAR_BIN_DIR, io);
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(std::string(kCreateUser) + kMeyer));
  ASSERT_EQ(fileBytes("benutzer.dat").size(), 300u) << "the other program's account is kept";
  EXPECT_EQ(user(1).name.substr(0, 6), "Andere");
  EXPECT_EQ(user(2).name.substr(0, 11), "Meyer, Hans");
  bool corrected = false;
  for (const VideoMemory& v : host->terminal.history()) corrected = corrected || v.text(7, 63, 2) == " 2";
  EXPECT_TRUE(corrected) << "the number on the screen becomes 2";
  host.reset();
}

TEST_F(AccountStoreFails, AReadErrorIsToldAndNotTakenForTheEndOfTheRegister) {
  struct Case {
    const char* keys;
    int messageRow;
    const char* notSaid;  // what the program says when the register holds no such record
  };
  const Case cases[] = {{"{Down}{Down}{Down}{Enter}42{Enter}", 23, "nicht bekannt"},
                        {"{Down}{Down}{Down}{Down}{Down}{Enter}eHuber{Enter}", 23, "kenne ich leider nicht"},
                        {"{Down}{Down}{Down}{Down}{Down}{Enter}l", 25, nullptr}};
  for (const Case& c : cases) {
    SetUp();
    storeUsers({{"Meyer", "", "", "", "", "", "", "42", "", "J"}});
    storePayees({{"Huber", "", "", "", "", "", "", "", "1", "", ""}});
    RefusingIo io;
    io.readErr = EIO;
    host = std::make_unique<TestHost>(dataDir, Date{1990, 6, 15}, FINOVAR_BIN_DIR, io);
    host->terminal.keepHistory(true);
    EXPECT_FALSE(run(c.keys));
    std::string said;
    for (const VideoMemory& v : host->terminal.history()) said += utf8FromCp437(v.text(c.messageRow)) + "\n";
    EXPECT_NE(said.find("Nicht lesbar: Ein-/Ausgabefehler des Geräts"), std::string::npos) << c.keys << "\n" << said;
    if (c.notSaid) {
      EXPECT_EQ(said.find(c.notSaid), std::string::npos) << c.keys << "\n" << said;
    }
    host.reset();
  }
}

TEST_F(AccountStoreFails, AnUnknownCountNeverPutsANewAccountOnRecordOne) {
  storeUsers({{"Erster", "", "", "", "", "", "", "1", "", "J"}});
  const std::string before = fileBytes("benutzer.dat");
  RefusingIo io;
  io.sizeFailures = 2;  // the length cannot be read (on opening, then for the count), then it can again
  host = std::make_unique<TestHost>(dataDir, Date{1990, 6, 15}, FINOVAR_BIN_DIR, io);
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(std::string(kCreateUser) + kMeyer));
  EXPECT_EQ(fileBytes("benutzer.dat"), before);
  bool told = false;
  for (const VideoMemory& v : host->terminal.history())
    told = told || utf8FromCp437(v.text(23)).find("Nicht lesbar") != std::string::npos;
  EXPECT_TRUE(told);
  host.reset();
}

TEST_F(Accounts, ControlBytesInARecordShowAsTheirGlyphs) {
  storeUsers({{std::string("A\x1b[2J\x07Z", 7), "", "", "", "", "", "", "42", "", "J"}});
  EXPECT_FALSE(run(std::string(kShowUser) + "42{Enter}"));
  EXPECT_EQ(row(7, 32, 7), "A←[2J•Z") << screen();
}

}  // namespace
}  // namespace finovar::testing
