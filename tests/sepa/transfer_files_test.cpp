#include <sys/stat.h>

#include <limits>

#include "tests/sepa/sepa_fixture.h"

namespace finovar {
namespace {

using Sepa = SepaTest;

TEST_F(Sepa, TransfersAreValidUnderTheIsoAndTheEpcSchemaInBothVersions) {
  write("NUEBER.01", standardTransfers({transfer("Müller & Co. <GmbH>", "31.12.2001", 100.0f),
                                        transfer("Bäcker Öztürk", "02.01.2002", 12.5f, "9290701"),
                                        transfer("Bundesbank", "02.01.2002", 1.0f, "1", "10000000")}));
  const Ran r09 = run("NUEBER.01 -o ueb09.xml");
  EXPECT_EQ(r09.status, 0) << r09.err;
  expectValid("ueb09.xml", {"pain.001.001.09.xsd", "epc-pain.001.001.09.xsd"});
  const Ran r03 = run("NUEBER.01 --version 03 -o ueb03.xml");
  EXPECT_EQ(r03.status, 0) << r03.err;
  expectValid("ueb03.xml", {"pain.001.001.03.xsd"});

  for (const char* name : {"ueb09.xml", "ueb03.xml"}) {
    const std::string xml = read(name);
    EXPECT_EQ(valuesOf(xml, "Nm"),
              (std::vector<std::string>{"Hans Mueller + Soehne", "Hans Mueller + Soehne", "Mueller + Co. GmbH",
                                        "Hans Mueller + Soehne", "Baecker Oeztuerk", "Bundesbank"}))
        << name;
    EXPECT_EQ(valuesOf(xml, "InstdAmt"), (std::vector<std::string>{"51.13", "12.50", "1.00"})) << name;
    // One group per own account and date, each with its own control sum.
    EXPECT_EQ(valuesOf(xml, "CtrlSum"), (std::vector<std::string>{"64.63", "51.13", "13.50"})) << name;
    EXPECT_EQ(valuesOf(xml, "NbOfTxs"), (std::vector<std::string>{"3", "1", "2"})) << name;
  }
  EXPECT_EQ(valuesOf(read("ueb09.xml"), "BICFI"),
            (std::vector<std::string>{"COBADEFFXXX", "COBADEFFXXX", "COBADEFFXXX", "COBADEFFXXX", "MARKDEF1100"}));
  EXPECT_EQ(valuesOf(read("ueb03.xml"), "BIC").size(), 5u);
  EXPECT_NE(read("ueb09.xml").find("xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.001.001.09\""), std::string::npos);
  EXPECT_NE(read("ueb03.xml").find("xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.001.001.03\""), std::string::npos);
}

TEST_F(Sepa, ABankWithoutABicGoesByTheIbanAlone) {
  // 30150001 has a main record without a BIC in the bank-code file.
  TransferRecord fromThere = transfer("Huber", "02.01.2002", 5, "1234", "30150001");
  fromThere.ownAccountNo = "4321";
  fromThere.ownBankCode = "30150001";
  write("NUEBER.02", standardTransfers({transfer("Huber", "02.01.2002", 5, "1234", "30150001"), fromThere}));
  for (const char* version : {"09", "03"}) {
    const Ran r = run(std::string("NUEBER.02 -o out.xml --version ") + version);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string xml = read("out.xml");
    // The payer's bank is named NOTPROVIDED; a payee's bank without a BIC is left out.
    EXPECT_EQ(valuesOf(xml, "Id"), (std::vector<std::string>{"NOTPROVIDED"})) << version;
    EXPECT_EQ(valuesOf(xml, version == std::string("09") ? "BICFI" : "BIC"),
              (std::vector<std::string>{"COBADEFFXXX"}))
        << version;
    if (version == std::string("09")) expectValid("out.xml", {"pain.001.001.09.xsd", "epc-pain.001.001.09.xsd"});
    else expectValid("out.xml", {"pain.001.001.03.xsd"});
  }
}

TEST_F(Sepa, StandardErrorEndsWithTheCountAndTheSumsInBothCurrencies) {
  write("NUEBER.01",
        standardTransfers({transfer("Huber", "31.12.2001", 100.0f), transfer("Huber", "02.01.2002", 1.5f)}));
  const Ran r = run("NUEBER.01 -o out.xml");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("1 davon in DM gespeichert (100,00 DM), zum festen Kurs 1,95583"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("die Bank bestätigt die IBAN"), std::string::npos) << r.err;
  const std::string last = r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1);
  EXPECT_EQ(last, "2 Überweisungen, Summe 52,63 EUR = 102,93 DM\n");
}

TEST_F(Sepa, TheDateDecidesTheCurrencyUnlessOneIsGivenForTheWholeFile) {
  write("NUEBER.01",
        standardTransfers({transfer("Huber", "31.12.2001", 100.0f), transfer("Huber", "02.01.2002", 100.0f),
                           transfer("Huber", "31.12.2001", 1.95583f), transfer("Huber", "31.12.2001", 0.01f)}));
  const struct {
    const char* option;
    std::vector<std::string> amounts;
  } cases[] = {{"", {"51.13", "1.00", "0.01", "100.00"}},
               {"--waehrung EUR", {"100.00", "1.96", "0.01", "100.00"}},
               {"--waehrung DM", {"51.13", "1.00", "0.01", "51.13"}}};
  for (const auto& c : cases) {
    const Ran r = run(std::string("NUEBER.01 -o out.xml ") + c.option);
    ASSERT_EQ(r.status, 0) << c.option << r.err;
    EXPECT_EQ(valuesOf(read("out.xml"), "InstdAmt"), c.amounts) << c.option;
    expectValid("out.xml", {"pain.001.001.09.xsd", "epc-pain.001.001.09.xsd"});
  }
  // The currency the screens name for every year (DM kept after 2001) goes
  // for the whole file; the option before it.
  ASSERT_EQ(run("NUEBER.01 -o out.xml", "FINOVAR_WAEHRUNG=DM").status, 0);
  EXPECT_EQ(valuesOf(read("out.xml"), "InstdAmt"), cases[2].amounts);
  ASSERT_EQ(run("NUEBER.01 -o out.xml --waehrung EUR", "FINOVAR_WAEHRUNG=DM").status, 0);
  EXPECT_EQ(valuesOf(read("out.xml"), "InstdAmt"), cases[1].amounts);
}

TEST_F(Sepa, ManySmallDmAmountsAreEachConvertedThenSummed) {
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += standardTransfers({transfer("Huber", "15.06.1990", 0.01f)});
  write("NUEBER.90", bytes);
  const Ran r = run("NUEBER.90 -o out.xml");
  ASSERT_EQ(r.status, 0) << r.err;
  // 300 × 0.01 EUR, not 3 DM converted (1.53 EUR).
  EXPECT_EQ(valuesOf(read("out.xml"), "CtrlSum"), (std::vector<std::string>{"3.00", "3.00"}));
  EXPECT_NE(r.err.find("300 Überweisungen, Summe 3,00 EUR = 3,00 DM"), std::string::npos) << r.err;
  expectValid("out.xml", {"pain.001.001.09.xsd", "epc-pain.001.001.09.xsd"});
}

TEST_F(Sepa, RecordsThatCannotGoToABankAreToldWithNumberAndReasonAndLeftOut) {
  TransferRecord noName = transfer("", "02.01.2002", 5);
  TransferRecord noOwnName = transfer("Huber", "02.01.2002", 5);
  noOwnName.ownName = "";
  TransferRecord badOwn = transfer("Huber", "02.01.2002", 5);
  badOwn.ownAccountNo = "1234567890";
  write("NUEBER.02", standardTransfers({
                         transfer("Gut", "02.01.2002", 5),
                         transfer("Nan", "02.01.2002", std::numeric_limits<float>::quiet_NaN()),
                         transfer("Null", "02.01.2002", 0),
                         transfer("Minus", "02.01.2002", -5),
                         transfer("Buchstaben", "02.01.2002", 5, "53201300O"),
                         transfer("Unbekannt", "02.01.2002", 5, "1", "99999999"),
                         transfer("Falsch", "02.01.2002", 5, "1234567890"),
                         noName,
                         transfer("Datum", "31.02.2002", 5),
                         transfer("Riesig", "02.01.2002", 1e30f),
                         noOwnName,
                         badOwn,
                         transfer("Auch gut", "02.01.2002", 7),
                     }) + "Rest");
  const Ran r = run("NUEBER.02 -o out.xml");
  EXPECT_EQ(r.status, 1) << r.err;
  for (const char* told : {
           "Satz 2: der Betrag ist keine Zahl, nicht übernommen",
           "Satz 3: der Betrag ist nicht größer als 0, nicht übernommen",
           "Satz 4: der Betrag ist nicht größer als 0, nicht übernommen",
           "Satz 5: Empfänger: Buchstaben oder Zeichen in der Kontonummer, nicht übernommen",
           "Satz 6: Empfänger: Kontonummer 1, Bankleitzahl 99999999: Bankleitzahl unbekannt, nicht übernommen",
           "Satz 7: Empfänger: Kontonummer 1234567890, Bankleitzahl 37040044: passt nicht zur Bankleitzahl, nicht "
           "übernommen",
           "Satz 8: kein Name des Empfängers, nicht übernommen",
           "Satz 9: das Datum \"31.02.2002\" ist kein Tag, nicht übernommen",
           "Satz 10: der Betrag ist zu groß, nicht übernommen",
           "Satz 11: kein Name des Auftraggebers, nicht übernommen",
           "Satz 12: eigenes Konto: Kontonummer 1234567890, Bankleitzahl 37040044: passt nicht zur Bankleitzahl",
           "Satz 14: unvollständig (4 von 412 Bytes), nicht übernommen",
           "12 Sätze nicht übernommen",
       })
    EXPECT_NE(r.err.find(told), std::string::npos) << told << "\n" << r.err;
  EXPECT_EQ(valuesOf(read("out.xml"), "EndToEndId"), (std::vector<std::string>{"NUEBER.02-1", "NUEBER.02-13"}));
  expectValid("out.xml", {"pain.001.001.09.xsd", "epc-pain.001.001.09.xsd"});
}

TEST_F(Sepa, ARangeOfRecordsAndADateSpan) {
  write("NUEBER.02", standardTransfers({transfer("A", "02.01.2002", 1), transfer("B", "03.01.2002", 2),
                                        transfer("C", "04.01.2002", 3), transfer("D", "05.01.2002", 4)}));
  const struct {
    const char* options;
    std::vector<std::string> names;
  } cases[] = {{"--saetze 2-3", {"B", "C"}},
               {"--saetze 3-", {"C", "D"}},
               {"--saetze -1", {"A"}},
               {"--saetze 4", {"D"}},
               {"--von 03.01.2002", {"B", "C", "D"}},
               {"--von 03.01.2002 --bis 04.01.2002", {"B", "C"}},
               {"--saetze 1-3 --bis 02.01.2002", {"A"}}};
  for (const auto& c : cases) {
    const Ran r = run(std::string("NUEBER.02 -o out.xml ") + c.options);
    ASSERT_EQ(r.status, 0) << c.options << "\n" << r.err;
    std::vector<std::string> names;
    for (const std::string& n : valuesOf(read("out.xml"), "Nm"))
      if (n != "Hans Mueller + Soehne") names.push_back(n);
    EXPECT_EQ(names, c.names) << c.options;
  }
  // A record outside the span is not told, whatever it holds; an empty selection writes nothing.
  write("NUEBER.03",
        standardTransfers({transfer("Gut", "02.01.2002", 1), transfer("Falsch", "03.01.2002", 2, "1234567890")}));
  Ran r = run("NUEBER.03 -o out3.xml --bis 02.01.2002");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("Satz 2"), std::string::npos) << r.err;
  r = run("NUEBER.03 -o leer.xml --von 01.01.2003");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("kein Satz in der Auswahl"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(path("leer.xml")));
  for (const char* wrong :
       {"-o -", "--saetze 1-99999999999999999999", "--saetze 3-2", "--saetze 0", "--saetze x", "--von 32.01.2002",
        "--von 05.01.2002 --bis "
        "04.01.2002",
        "--waehrung USD", "--unbekannt", "--sequenz XXXX"}) {
    const Ran r = run(std::string("NUEBER.02 -o falsch.xml ") + wrong);
    EXPECT_EQ(r.status, 2) << wrong;
    EXPECT_FALSE(std::filesystem::exists(path("falsch.xml"))) << wrong;
  }
}

TEST_F(Sepa, ARemittanceLongerThanTheFieldIsCutAtAWholeCharacter) {
  TransferRecord r = transfer("Huber", "02.01.2002", 5);
  const std::string umlauts = cp437(std::string(26 * 2, ' ')).replace(0, 52, std::string(26, '\x84'));
  r.documentNo1 = r.documentNo2 = r.documentNo3 = umlauts.substr(0, 15);
  r.documentExtra1 = r.documentExtra2 = r.documentExtra3 = "1234567890";
  r.remark = umlauts.substr(0, 26);
  write("UEBER.02", transferLayout(Edition::Extended).encode(r));
  const Ran ran = run("UEBER.02 -o out.xml");
  ASSERT_EQ(ran.status, 0) << ran.err;
  const std::vector<std::string> text = valuesOf(read("out.xml"), "Ustrd");
  ASSERT_EQ(text.size(), 1u);
  EXPECT_LE(text[0].size(), 140u);
  EXPECT_GE(text[0].size(), 139u);
  EXPECT_EQ(text[0].rfind("aeaeaeaeaeaeaeaeaeaeaeaeaeaeae 1234567890, ", 0), 0u) << text[0];
  // Every "a" is the start of a whole "ae": no umlaut was cut in two.
  EXPECT_FALSE(std::regex_search(text[0], std::regex("a(?!e)"))) << text[0];
  expectValid("out.xml", {"pain.001.001.09.xsd", "epc-pain.001.001.09.xsd"});
}

TEST_F(Sepa, AnEmptyFileOrOneWithoutAGoodRecordWritesNothing) {
  write("NUEBER.03", "");
  write("out.xml", "vorher");
  Ran r = run("NUEBER.03 -o out.xml");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("NUEBER.03 enthält keine Sätze. Nichts geschrieben."), std::string::npos) << r.err;
  EXPECT_EQ(read("out.xml"), "vorher");
  write("NUEBER.03", standardTransfers({transfer("Nan", "02.01.2002", std::numeric_limits<float>::quiet_NaN())}));
  r = run("NUEBER.03 -o out.xml");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("kein Satz kann zur Bank. Nichts geschrieben."), std::string::npos) << r.err;
  EXPECT_EQ(read("out.xml"), "vorher");
  r = run("FEHLT.03 --art ueberweisungen -o neu.xml");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("FEHLT.03 ist nicht da"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(path("FEHLT.03")));  // the missing input is not created
  // Nothing but the files the test made is left in the folder.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"NUEBER.03", "out.xml"}));
}

TEST_F(Sepa, TheOutputIsAnOrdinaryOrANewFileAndNeverTheRecordFile) {
  const std::string records = standardTransfers({transfer("Huber", "02.01.2002", 5)});
  write("NUEBER.02", records);
  std::filesystem::create_directory(path("ordner"));
  std::filesystem::create_symlink(path("NUEBER.02"), path("verweis.xml"));
  ASSERT_EQ(::mkfifo(path("rohr.xml").c_str(), 0600), 0);
  write(".finovar-sperre", "");
  for (const char* target : {"ordner", "verweis.xml", "rohr.xml", "NUEBER.02", "nueber.02", "./NUEBER.02",
                             ".finovar-sperre", "KONTO.DAT", "lpt1.prn", "termin.msk"}) {
    const Ran r = run(std::string("NUEBER.02 -o ") + target);
    EXPECT_EQ(r.status, 1) << target;
    EXPECT_NE(r.err.find("Nichts geschrieben"), std::string::npos) << target << ": " << r.err;
  }
  const Ran missing = run("NUEBER.02 -o fehlt/x.xml");
  EXPECT_NE(missing.err.find("In fehlt kann nicht geschrieben werden: das Verzeichnis fehlt. Nichts geschrieben.\n"),
            std::string::npos)
      << missing.err;
  EXPECT_EQ(read("NUEBER.02"), records);
  EXPECT_EQ(read(".finovar-sperre"), "");
  EXPECT_FALSE(std::filesystem::exists(path("KONTO.DAT")));
  EXPECT_TRUE(std::filesystem::is_symlink(path("verweis.xml")));
  // --pruefen checks and tells, and writes nothing.
  const Ran checked = run("NUEBER.02 --pruefen -o neu.xml");
  EXPECT_EQ(checked.status, 0) << checked.err;
  EXPECT_NE(checked.err.find("Geprüft, nichts geschrieben: 1 Überweisung kann zur Bank."), std::string::npos)
      << checked.err;
  EXPECT_FALSE(std::filesystem::exists(path("neu.xml")));
  // An existing ordinary file is replaced whole, its mode kept.
  write("alt.xml", "alt");
  ::chmod(path("alt.xml").c_str(), 0640);
  ASSERT_EQ(run("NUEBER.02 -o alt.xml").status, 0);
  EXPECT_EQ(read("alt.xml").rfind("<?xml", 0), 0u);
  struct stat st {};
  ::stat(path("alt.xml").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(Sepa, HelpVersionAndTheKindOfFile) {
  write("NUEBER.02", standardTransfers({transfer("Huber", "02.01.2002", 5)}));
  write("notiz.txt", standardTransfers({transfer("Huber", "02.01.2002", 5)}));
  EXPECT_EQ(run("notiz.txt -o out.xml").status, 2);
  EXPECT_EQ(run("notiz.txt --art ueberweisungen -o out.xml").status, 0);
  EXPECT_EQ(run("NUEBER.02 --art benutzer -o out.xml").status, 2);
  // A message version that does not exist is a wrong call, not the program's version.
  for (const char* version : {"08", "002", "2019", "neu"}) {
    const Ran wrong = run(std::string("NUEBER.02 --version ") + version + " -o out.xml");
    EXPECT_EQ(wrong.status, 2) << version;
    EXPECT_NE(wrong.err.find(std::string("--version ") + version + " gibt es für Überweisungen nicht"),
              std::string::npos)
        << version << ": " << wrong.err;
  }
  EXPECT_EQ(run("NUEBER.02 --version pain.001.001.03 -o out.xml").status, 0);
  EXPECT_NE(read("out.xml").find("pain.001.001.03"), std::string::npos);
  EXPECT_EQ(run("NUEBER.02 -o").status, 2);
  EXPECT_EQ(run("NUEBER.02").status, 2);
  const Ran noFile = run("-o out.xml");
  EXPECT_EQ(noFile.status, 2);
  EXPECT_NE(noFile.err.find("finovar-sepa: welche Datei? Aufruf: finovar-sepa DATEI"), std::string::npos)
      << noFile.err;
  EXPECT_NE(run("NUEBER.02 --pruef").err.find("finovar-sepa: unbekannte Angabe --pruef."), std::string::npos);
  const std::string command = std::string("'") + FINOVAR_BIN_DIR + "/finovar-sepa' ";
  EXPECT_EQ(std::system((command + "--version | grep -q 'finovar-sepa (FINOVAR)'").c_str()), 0);
  ASSERT_EQ(std::system((command + "--help > '" + path("hilfe.txt").string() + "'").c_str()), 0);
  const std::string help = read("hilfe.txt");
  for (const char* said : {"bestätigt die IBAN", "pain.001.001.09 (Vorgabe", "pain.008.001.08 (Vorgabe",
                           "--version 02: pain.008.001.02", "ueberweisungen-erweitert, lastschriften, "
                           "lastschriften-erweitert", "Einstellungen: FINOVAR_GLAEUBIGER_ID", "FINOVAR_BANKDATEN",
                           "FINOVAR_DATE", "--mandate DATEI.csv", "--ausfuehrung", "--nur-standardregel"})
    EXPECT_NE(help.find(said), std::string::npos) << said << "\n" << help;
  EXPECT_EQ(help.find("FINOVAR_PRINTER"), std::string::npos) << help;
}

}  // namespace
}  // namespace finovar
