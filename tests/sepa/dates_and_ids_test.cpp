// The dates a bank is asked to pay on, and the ids of the files.
#include "tests/sepa/sepa_fixture.h"

namespace finovar {
namespace {

using SepaDates = SepaTest;

// Sunday 03.01.2027: transfers go on Monday 04.01.2027 at the earliest.
constexpr const char* kSunday = "FINOVAR_DATE=2027-01-03";

TEST_F(SepaDates, ADateThatIsPastTooEarlyOrNoBankDayMovesToTheNextOneTheBankTakes) {
  write("NUEBER.27", standardTransfers({transfer("Alt", "15.01.1995", 100.0f), transfer("Frueh", "04.01.2027", 1),
                                        transfer("Heute", "03.01.2027", 2), transfer("Samstag", "06.03.2027", 3),
                                        transfer("Karfreitag", "26.03.2027", 4)}));
  const char* told[] = {
      "Satz 1: 15.01.1995 liegt zurück, ausgeführt am 04.01.2027\n",
      "Satz 3: 03.01.2027 ist zu früh für die Bank, ausgeführt am 04.01.2027\n",
      "Satz 4: 06.03.2027 ist kein Bankarbeitstag, ausgeführt am 08.03.2027\n",
      "Satz 5: 26.03.2027 ist kein Bankarbeitstag, ausgeführt am 30.03.2027\n",
  };
  const Ran checked = run("NUEBER.27 --pruefen", kSunday);
  EXPECT_EQ(checked.status, 0) << checked.err;
  for (const char* t : told) EXPECT_NE(checked.err.find(t), std::string::npos) << t << checked.err;
  EXPECT_EQ(checked.err.find("Satz 2"), std::string::npos) << checked.err;
  EXPECT_NE(checked.err.find("5 Überweisungen können zur Bank, 4 davon an einem anderen Tag als gespeichert"),
            std::string::npos)
      << checked.err;

  const Ran r = run("NUEBER.27 -o out.xml", kSunday);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* t : told) EXPECT_NE(r.err.find(t), std::string::npos) << t << r.err;
  expectValid("out.xml", {"pain.001.001.09.xsd", "epc-pain.001.001.09.xsd"});
  const std::string xml = read("out.xml");
  EXPECT_EQ(valuesOf(xml, "Dt"), (std::vector<std::string>{"2027-01-04", "2027-03-08", "2027-03-30"}));
  // The 1995 record is DM, whatever day it goes on.
  EXPECT_EQ(valuesOf(xml, "InstdAmt"), (std::vector<std::string>{"51.13", "1.00", "2.00", "3.00", "4.00"}));
}

TEST_F(SepaDates, OneRequestedDateForTheWholeRunMovesAsARecordsDateWould) {
  write("NUEBER.27", standardTransfers({transfer("A", "15.01.1995", 1), transfer("B", "20.01.2027", 2)}));
  write("NLAST.27", debitLayout().encode([] {
    DebitRecord d;
    d.ownName = "Verein";
    d.ownAccountNo = "532013000";
    d.ownBankCode = "37040044";
    d.partyName = "Zahler";
    d.partyAccountNo = "9290701";
    d.partyBankCode = "37040044";
    d.debitDate = "10.01.2027";
    d.amount = 5;
    return d;
  }()));
  PayeeAccount zahler;
  zahler.name = "Zahler";
  zahler.accountNo = "9290701";
  zahler.bankCode = "37040044";
  write("Konto.dat", payeeAccountLayout().encode(zahler));
  const struct {
    const char* run;
    const char* env;
    const char* told;  // nullptr: nothing told
    const char* element;
    std::vector<std::string> dates;
  } cases[] = {
      {"NUEBER.27 -o out.xml --ausfuehrung 29.03.2027", kSunday,
       "--ausfuehrung: 29.03.2027 ist kein Bankarbeitstag, ausgeführt am 30.03.2027\n", "Dt", {"2027-03-30"}},
      {"NUEBER.27 -o out.xml --ausfuehrung 10.02.2027", kSunday, nullptr, "Dt", {"2027-02-10"}},
      // A debit reaches the bank a bank day before it is collected.
      {"NLAST.27 -o out.xml --mandatsdatum 01.10.2026 --ausfuehrung 04.01.2027",
       "FINOVAR_DATE=2027-01-03 FINOVAR_GLAEUBIGER_ID=DE98ZZZ09999999999",
       "--ausfuehrung: 04.01.2027 ist zu früh für die Bank, eingezogen am 05.01.2027\n", "ReqdColltnDt",
       {"2027-01-05"}},
      {"NLAST.27 -o out.xml --mandatsdatum 01.10.2026",
       "FINOVAR_DATE=2027-01-08 FINOVAR_GLAEUBIGER_ID=DE98ZZZ09999999999",
       "Satz 1: 10.01.2027 ist zu früh für die Bank, eingezogen am 12.01.2027\n", "ReqdColltnDt", {"2027-01-12"}},
  };
  for (const auto& c : cases) {
    const Ran r = run(c.run, c.env);
    ASSERT_EQ(r.status, 0) << c.run << "\n" << r.err;
    if (c.told) EXPECT_NE(r.err.find(c.told), std::string::npos) << c.run << "\n" << r.err;
    else EXPECT_EQ(r.err.find("ausgeführt am"), std::string::npos) << c.run << "\n" << r.err;
    EXPECT_EQ(r.err.find("Satz 1: 15.01.1995"), std::string::npos) << r.err;  // the run's date is told once
    EXPECT_EQ(valuesOf(read("out.xml"), c.element), c.dates) << c.run;
    expectValid("out.xml", {std::string(c.element) == "Dt" ? "pain.001.001.09.xsd" : "pain.008.001.08.xsd"});
  }
  EXPECT_EQ(run("NUEBER.27 -o out.xml --ausfuehrung 31.02.2027", kSunday).status, 2);
}

TEST_F(SepaDates, EveryFileHasAMessageIdOfItsOwnAlsoInTheSameSecond) {
  write("NUEBER.02", standardTransfers({transfer("A", "02.01.2002", 1)}));
  std::set<std::string> ids, parts;
  for (int i = 0; i < 100; ++i) {
    const std::string name = "out" + std::to_string(i) + ".xml";
    ASSERT_EQ(run("NUEBER.02 -o " + name).status, 0);
    const std::string xml = read(name);
    const std::vector<std::string> msg = valuesOf(xml, "MsgId");
    ASSERT_EQ(msg.size(), 1u);
    ASSERT_LE(msg[0].size(), 35u);
    // The time to the second, then a part of its own.
    const std::string created = valuesOf(xml, "CreDtTm").at(0);
    std::string stamp;
    for (char ch : created)
      if (ch >= '0' && ch <= '9') stamp += ch;
    ASSERT_EQ(msg[0].substr(0, 15), stamp + "-") << msg[0];
    ids.insert(msg[0]);
    parts.insert(msg[0].substr(15));
    EXPECT_EQ(valuesOf(xml, "PmtInfId"), (std::vector<std::string>{msg[0] + "-1"}));
    EXPECT_EQ(valuesOf(xml, "EndToEndId"), (std::vector<std::string>{"NUEBER.02-1"}));
  }
  EXPECT_EQ(ids.size(), 100u);
  // Two runs of the same second would still differ.
  EXPECT_EQ(parts.size(), 100u);
  expectValid("out0.xml", {"pain.001.001.09.xsd", "epc-pain.001.001.09.xsd"});
}

}  // namespace
}  // namespace finovar
