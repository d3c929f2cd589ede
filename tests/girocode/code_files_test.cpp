// The codes written to files, read back by an independent decoder and
// compared with what they must carry and with the SEPA file of the same
// records.
#include <sys/stat.h>

#include <limits>

#include "tests/girocode/girocode_fixture.h"
#include "tools/demo/demo_data.h"

namespace finovar {
namespace {

using Girocode = GirocodeTest;

std::vector<Fields> sorted(std::vector<Fields> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(Girocode, EveryDemoTransferOnItsPdfPageCarriesWhatItsSepaFileCarries) {
  std::string why;
  ASSERT_TRUE(writeDemoData(dir_, 2026, why)) << why;
  for (const char* file : {"NUEBER.26", "UEBER.26"}) {
    const Ran codes = girocode(std::string(file) + " -o codes.pdf");
    ASSERT_EQ(codes.status, 0) << file << ":\n" << codes.err;
    EXPECT_NE(codes.err.find("6 Überweisungen als Code in codes.pdf geschrieben"), std::string::npos) << codes.err;
    const std::vector<Fields> pages = decodedPdf("codes.pdf");
    EXPECT_EQ(pages.size(), 6u) << file;
    const Ran sepa = run(std::string(file) + " -o sepa.xml");
    ASSERT_EQ(sepa.status, 0) << sepa.err;
    const std::vector<Fields> fromSepa = codesOfSepaFile(read("sepa.xml"));
    EXPECT_EQ(fromSepa.size(), 6u);
    EXPECT_EQ(sorted(pages), sorted(fromSepa)) << file;
  }
}

// Records that test the conversions: DM, umlauts, the largest amount, a
// bank without a BIC, a text that its umlauts make longer than 140
// characters, and (extended edition) the most text fields a record holds.
class GirocodeRecords : public GirocodeTest {
 protected:
  void SetUp() override {
    GirocodeTest::SetUp();
    TransferRecord umlauts = transfer("Bäcker Öztürk & Söhne", "02.01.2026", 12.5f, "9290701");
    umlauts.textLine1 = cp437("Brötchen für März");
    umlauts.textLine2 = cp437("Kunde Nr. 17");
    TransferRecord longText = transfer("Huber", "02.01.2026", 1);
    longText.textLine1 = std::string(40, '\x81');                // ü
    longText.textLine2 = "x" + std::string(39, '\x94');          // ö
    write("NUEBER.26", standardTransfers({transfer("Huber", "15.03.1995", 100.0f), umlauts,
                                          transfer("Huber", "02.01.2026", 999999936.0f),
                                          transfer("Huber", "02.01.2026", 5, "1234", "30150001"), longText}));
    TransferRecord longest = transfer("Zimmerei Lang", "02.01.2026", 7.0f);
    longest.textLine1.clear();
    longest.documentNo1 = longest.documentNo2 = longest.documentNo3 = "RE-123456789012";
    longest.documentExtra1 = longest.documentExtra2 = longest.documentExtra3 = "vom 01.12.";
    longest.remark = cp437("Skonto 2 % abgezogen, dank");
    write("UEBER.26", transferLayout(Edition::Extended).encode(longest));
  }
};

const std::vector<Fields>& expectedRecords() {
  static const std::vector<Fields> codes = {
      expectedCode("COBADEFFXXX", "Huber", "DE89370400440532013000", "51.13", "Rechnung 4711"),
      expectedCode("COBADEFFXXX", "Baecker Oeztuerk + Soehne", "DE28370400440009290701", "12.50",
                   "Broetchen fuer Maerz Kunde Nr. 17"),
      expectedCode("COBADEFFXXX", "Huber", "DE89370400440532013000", "999999936.00", "Rechnung 4711"),
      expectedCode("", "Huber", "DE22301500010000001234", "5.00", "Rechnung 4711"),
      // Cut to 140 characters, before an "oe" that would not fit whole.
      expectedCode("COBADEFFXXX", "Huber", "DE89370400440532013000", "1.00", [] {
        std::string t;
        for (int i = 0; i < 40; ++i) t += "ue";
        t += " x";
        for (int i = 0; i < 29; ++i) t += "oe";
        return t;
      }()),
  };
  return codes;
}

TEST_F(GirocodeRecords, PdfPagesCarryTheConvertedFieldsAsTheSepaFileDoes) {
  const Ran codes = girocode("NUEBER.26 -o codes.pdf");
  ASSERT_EQ(codes.status, 0) << codes.err;
  EXPECT_NE(codes.err.find("1 davon ist in DM gespeichert"), std::string::npos) << codes.err;
  const std::vector<Fields> pages = decodedPdf("codes.pdf");
  EXPECT_EQ(pages, expectedRecords());
  ASSERT_EQ(run("NUEBER.26 -o sepa.xml").status, 0);
  EXPECT_EQ(sorted(pages), sorted(codesOfSepaFile(read("sepa.xml"))));

  ASSERT_EQ(girocode("UEBER.26 -o long.pdf").status, 0);
  const std::string text = "RE-123456789012 vom 01.12., RE-123456789012 vom 01.12., RE-123456789012 vom 01.12., "
                           "Skonto 2 abgezogen, dank";
  EXPECT_EQ(decodedPdf("long.pdf"),
            (std::vector<Fields>{
                expectedCode("COBADEFFXXX", "Zimmerei Lang", "DE89370400440532013000", "7.00", text)}));
  ASSERT_EQ(run("UEBER.26 -o sepa.xml").status, 0);
  EXPECT_EQ(codesOfSepaFile(read("sepa.xml")), decodedPdf("long.pdf"));
}

TEST_F(GirocodeRecords, TheCurrencySetForEveryYearReadsTheAmountsAsInTheSepaFile) {
  const Ran codes =
      runTool("finovar-girocode", "FINOVAR_DATE=2026-12-31 FINOVAR_WAEHRUNG=DM", "NUEBER.26 -o codes.pdf");
  ASSERT_EQ(codes.status, 0) << codes.err;
  const std::vector<Fields> pages = decodedPdf("codes.pdf");
  EXPECT_EQ(pages[1], expectedCode("COBADEFFXXX", "Baecker Oeztuerk + Soehne", "DE28370400440009290701", "6.39",
                                   "Broetchen fuer Maerz Kunde Nr. 17"));
  ASSERT_EQ(run("NUEBER.26 -o sepa.xml", "FINOVAR_GLAEUBIGER_ID= FINOVAR_WAEHRUNG=DM").status, 0);
  EXPECT_EQ(sorted(pages), sorted(codesOfSepaFile(read("sepa.xml"))));
}

TEST_F(GirocodeRecords, APngOrSvgHoldsTheCodeOfOneRecord) {
  for (std::size_t n = 1; n <= expectedRecords().size(); ++n) {
    const std::string record = " --saetze " + std::to_string(n);
    const Ran png = girocode("NUEBER.26" + record + " -o code.png");
    ASSERT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(decoded("code.png"), expectedRecords()[n - 1]) << n;
    const Ran svg = girocode("NUEBER.26" + record + " -o code.svg");
    ASSERT_EQ(svg.status, 0) << svg.err;
    EXPECT_EQ(decodedSvg("code.svg"), expectedRecords()[n - 1]) << n;
  }
  // More than one: nothing is written, the PDF is offered.
  std::filesystem::remove(path("code.png"));
  const Ran many = girocode("NUEBER.26 --saetze 1-2 -o code.png");
  EXPECT_EQ(many.status, 2);
  EXPECT_NE(many.err.find("in der Auswahl sind 2 Überweisungen"), std::string::npos) << many.err;
  EXPECT_FALSE(std::filesystem::exists(path("code.png")));
}

TEST_F(Girocode, ARecordThatCannotGoToABankGetsNoCodeAndIsTold) {
  TransferRecord noNumber = transfer("Huber", "02.01.2026", std::numeric_limits<float>::quiet_NaN());
  TransferRecord wrongAccount = transfer("Huber", "02.01.2026", 5, "1234567890");
  TransferRecord letters = transfer("Huber", "02.01.2026", 5, "12AB");
  TransferRecord good = transfer("Huber", "02.01.2026", 5);
  // A record cut off at the end of the file (a damaged copy).
  const std::string records = standardTransfers({noNumber, wrongAccount, letters, good});
  write("NUEBER.26", records + standardTransfers({good}).substr(0, 100));
  const Ran r = girocode("NUEBER.26 -o codes.pdf");
  EXPECT_EQ(r.status, 1);
  for (const char* told :
       {"Satz 1: der Betrag ist keine Zahl, kein Code",
        "Satz 2: Empfänger: Kontonummer 1234567890, Bankleitzahl 37040044: passt nicht zur Bankleitzahl, kein Code",
        "Satz 3: Empfänger: Buchstaben oder Zeichen in der Kontonummer, kein Code", "Satz 5: unvollständig (100 von",
        "4 Sätze ohne Code"})
    EXPECT_NE(r.err.find(told), std::string::npos) << told << "\n" << r.err;
  EXPECT_EQ(decodedPdf("codes.pdf"),
            (std::vector<Fields>{expectedCode("COBADEFFXXX", "Huber", "DE89370400440532013000", "5.00",
                                              "Rechnung 4711")}));

  // Nothing that can go: no file.
  write("NUEBER.27", standardTransfers({noNumber}));
  const Ran none = girocode("NUEBER.27 -o none.pdf");
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("kein Satz kann zur Bank. Nichts geschrieben."), std::string::npos) << none.err;
  EXPECT_FALSE(std::filesystem::exists(path("none.pdf")));
}

TEST_F(Girocode, WhatMayNotBeReadOrWrittenIsRefusedAndTheOldFileStays) {
  const std::string records = standardTransfers({transfer("Huber", "02.01.2026", 5)});
  write("NUEBER.26", records);
  write("daten.pdf", records);
  write("LAST.26", "");
  write("alt.pdf", "old");
  std::filesystem::create_directory(path("ordner"));
  std::filesystem::create_directory(path("ordner.pdf"));
  std::filesystem::create_symlink("alt.pdf", path("verweis.pdf"));
  const struct {
    const char* args;
    int status;
    const char* told;
  } cases[] = {
      {"ordner", 2, "ordner ist keine Überweisungsdatei"},
      {"ordner --art ueberweisungen", 1, "ordner ist keine gewöhnliche Datei"},
      {"LAST.26 -o x.pdf", 2, "LAST.26 ist keine Überweisungsdatei"},
      {"NUEBER.26 -o ordner.pdf", 1, "ordner.pdf ist keine gewöhnliche Datei"},
      {"NUEBER.26 -o verweis.pdf", 1, "verweis.pdf ist keine gewöhnliche Datei"},
      {"NUEBER.26 -o fehlt/x.pdf", 1,
       "In fehlt kann nicht geschrieben werden: das Verzeichnis fehlt. Nichts geschrieben.\n"},
      {"NUEBER.26 -o NUEBER.26/x.pdf", 1, "NUEBER.26/x.pdf: der Pfad ist kein Verzeichnis. Nichts geschrieben.\n"},
      {"daten.pdf --art ueberweisungen -o daten.pdf", 1, "ist die Datei, die gelesen wird"},
      {"NUEBER.26 -o ordner", 2, "die Endung sagt, was geschrieben wird"},
      {"NUEBER.26 --mandatsdatum 01.01.2026", 2, "unbekannte Angabe --mandatsdatum"},
      {"NUEBER.26 --saetze 0", 2, "--saetze 0"},
      {"NUEBER.26 --von", 2, "finovar-girocode: --von braucht einen Wert."},
  };
  for (const auto& c : cases) {
    const Ran r = girocode(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.told), std::string::npos) << c.args << "\n" << r.err;
    // A wrong call is told alone, before the bank data are named.
    if (c.status == 2) {
      EXPECT_EQ(r.err.find("Bankdaten"), std::string::npos) << c.args << "\n" << r.err;
    }
  }
  EXPECT_EQ(read("alt.pdf"), "old");
  EXPECT_EQ(read("daten.pdf"), records);
  EXPECT_FALSE(std::filesystem::exists(path("x.pdf")));
}

}  // namespace
}  // namespace finovar
