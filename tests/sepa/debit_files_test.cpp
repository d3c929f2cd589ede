#include "tests/sepa/sepa_fixture.h"

namespace finovar {
namespace {

using SepaDebits = SepaTest;

constexpr const char* kCreditorId = "FINOVAR_GLAEUBIGER_ID=DE98ZZZ09999999999";

PayeeAccount payer(const std::string& name, const std::string& account, const std::string& agreement) {
  PayeeAccount p;
  p.name = cp437(name);
  p.accountNo = account;
  p.bankCode = "37040044";
  p.agreement = cp437(agreement);
  return p;
}

DebitRecord debit(const PayeeAccount& from, const std::string& date, float amount) {
  DebitRecord r;
  r.ownName = "Verein & Co";
  r.ownAccountNo = "532013000";
  r.ownBankCode = "37040044";
  r.partyName = from.name;
  r.partyAccountNo = from.accountNo;
  r.partyBankCode = from.bankCode;
  r.textLine1 = "Beitrag 2002";
  r.debitDate = date;
  r.amount = amount;
  return r;
}

class SepaDebitFiles : public SepaDebits {
 protected:
  void SetUp() override {
    SepaDebits::SetUp();
    const PayeeAccount withMandate = payer("Jörg Maier", "9290701", "Mandat M-17/2001");
    const PayeeAccount without = payer("Anna Schmidt", "532013000", "");
    const PayeeAccount unknown = payer("Nicht Da", "532013000", "");
    write("Konto.dat", payeeAccountLayout().encode(payer("Andere", "1", "x")) +
                           payeeAccountLayout().encode(withMandate) + payeeAccountLayout().encode(without) +
                           payeeAccountLayout().encode(withMandate));
    DebitRecord longText = debit(without, "15.01.2002", 20);
    longText.textLine1 = cp437(std::string(40, 'x'));
    longText.textLine2 = longText.textLine3 = cp437("Grüße " + std::string(34, 'y'));
    longText.textLine4 = cp437(std::string(10, 'y') + "Grüße");
    write("NLAST.02", debitLayout().encode(debit(withMandate, "15.01.2002", 10)) +
                          debitLayout().encode(debit(unknown, "15.01.2002", 5)) + debitLayout().encode(longText) +
                          debitLayout().encode(debit(withMandate, "15.12.2001", 100)));
  }
};

TEST_F(SepaDebitFiles, DebitsAreValidAndCarryCreditorIdMandatesAndSequence) {
  const Ran r = run("NLAST.02 -o last.xml --mandatsdatum 01.10.2001 --sequenz FRST", kCreditorId);
  EXPECT_EQ(r.status, 1) << r.err;  // the unknown payer is left out
  EXPECT_NE(r.err.find("Satz 2: der Zahlungspflichtige steht nicht mit diesem Namen"), std::string::npos) << r.err;
  expectValid("last.xml", {"pain.008.001.08.xsd"});
  const std::string xml = read("last.xml");
  EXPECT_NE(xml.find("xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.001.08\""), std::string::npos);
  EXPECT_EQ(valuesOf(xml, "BICFI").size(), 5u);  // the creditor's agent of each group and each debtor's
  // The older version for a bank that still wants it: the same payments.
  const Ran old = run("NLAST.02 -o last02.xml --version 02 --mandatsdatum 01.10.2001 --sequenz FRST", kCreditorId);
  EXPECT_EQ(old.status, 1) << old.err;
  expectValid("last02.xml", {"pain.008.001.02.xsd"});
  const std::string xml02 = read("last02.xml");
  EXPECT_NE(xml02.find("xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.001.02\""), std::string::npos);
  EXPECT_EQ(valuesOf(xml02, "BIC").size(), 5u);
  EXPECT_EQ(valuesOf(xml02, "InstdAmt"), valuesOf(xml, "InstdAmt"));
  // The agreement text of the payer's first record, or the record number of the payer in Konto.dat.
  EXPECT_EQ(valuesOf(xml, "MndtId"), (std::vector<std::string>{"Mandat-M-17-2001", "KONTO-3", "Mandat-M-17-2001"}));
  EXPECT_EQ(valuesOf(xml, "DtOfSgntr"), (std::vector<std::string>(3, "2001-10-01")));
  EXPECT_EQ(valuesOf(xml, "SeqTp"), (std::vector<std::string>(2, "FRST")));
  EXPECT_EQ(valuesOf(xml, "Cd"), (std::vector<std::string>{"SEPA", "CORE", "SEPA", "CORE"}));
  // 15.12.2001 is a Saturday.
  EXPECT_EQ(valuesOf(xml, "ReqdColltnDt"), (std::vector<std::string>{"2002-01-15", "2001-12-17"}));
  EXPECT_NE(r.err.find("Satz 4: 15.12.2001 ist kein Bankarbeitstag, eingezogen am 17.12.2001\n"), std::string::npos)
      << r.err;
  EXPECT_EQ(valuesOf(xml, "InstdAmt"), (std::vector<std::string>{"10.00", "20.00", "51.13"}));
  EXPECT_EQ(valuesOf(xml, "CtrlSum"), (std::vector<std::string>{"81.13", "30.00", "51.13"}));
  const std::vector<std::string> ids = valuesOf(xml, "Id");
  EXPECT_NE(std::find(ids.begin(), ids.end(), "DE98ZZZ09999999999"), ids.end());
  EXPECT_EQ(valuesOf(xml, "Nm")[0], "Verein + Co");
  // The four text lines, joined, cut at 140 before the "ue" of a "ü".
  const std::vector<std::string> text = valuesOf(xml, "Ustrd");
  ASSERT_EQ(text.size(), 3u);
  EXPECT_EQ(text[1], std::string(40, 'x') + " Gruesse " + std::string(34, 'y') + " Gruesse " + std::string(34, 'y') +
                         " " + std::string(10, 'y') + "Gr");
}

TEST_F(SepaDebitFiles, AMandatesFileGivesEachPayerHisReferenceDateAndSequence) {
  write("mandate.csv",
        "Name;IBAN;Kontonummer;BLZ;Mandatsreferenz;Unterschrieben am;Sequenz\r\n"
        "Jörg Maier;;92 90701;37040044;MAIER-2001/7;01.11.2001;FRST\r\n"
        "NICHT DA;DE89 3704 0044 0532 0130 00;;;ND-1;2001-11-02;OOFF\r\n"
        "Falsch;;1;37040044;mit Blank;01.11.2001;\r\n"
        "Datum;;1;37040044;X-1;32.13.2001;\r\n"
        "Jörg Maier;;9290701;37040044;DOPPELT;01.11.2001;\r\n");
  const Ran r = run("NLAST.02 -o last.xml --mandate mandate.csv --mandatsdatum 01.10.2001", kCreditorId);
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* told : {
           "mandate.csv Zeile 4: die Mandatsreferenz \"mit Blank\" hat mehr als 35 Zeichen oder Zeichen",
           "mandate.csv Zeile 5: \"32.13.2001\" ist kein Tag (TT.MM.JJJJ); die Zeile gilt nicht\n",
           "mandate.csv Zeile 6: der Zahlungspflichtige steht schon in Zeile 2; die Zeile gilt nicht\n"})
    EXPECT_NE(r.err.find(told), std::string::npos) << told << "\n" << r.err;
  expectValid("last.xml", {"pain.008.001.08.xsd"});
  const std::string xml = read("last.xml");
  // One group per date and sequence; the payer the file does not name keeps
  // his reference from Konto.dat and the date of --mandatsdatum.
  EXPECT_EQ(valuesOf(xml, "SeqTp"), (std::vector<std::string>{"FRST", "OOFF", "RCUR", "FRST"}));
  EXPECT_EQ(valuesOf(xml, "MndtId"), (std::vector<std::string>{"MAIER-2001/7", "ND-1", "KONTO-3", "MAIER-2001/7"}));
  EXPECT_EQ(valuesOf(xml, "DtOfSgntr"),
            (std::vector<std::string>{"2001-11-01", "2001-11-02", "2001-10-01", "2001-11-01"}));

  // Without --mandatsdatum only the payers of the file can go.
  const Ran without = run("NLAST.02 -o ohne.xml --mandate mandate.csv", kCreditorId);
  EXPECT_EQ(without.status, 1) << without.err;
  EXPECT_NE(without.err.find("Satz 3: der Zahlungspflichtige steht nicht in mandate.csv, und ohne --mandatsdatum ist "
                             "der Tag seines Mandats unbekannt, nicht übernommen\n"),
            std::string::npos)
      << without.err;
  EXPECT_EQ(valuesOf(read("ohne.xml"), "MndtId").size(), 3u);
}

// A payer whose row does not count goes without a mandate, not with the
// reference the payee file would give him.
TEST_F(SepaDebitFiles, APayerWhoseRowDoesNotCountIsLeftOut) {
  write("mandate.csv", "Mandatsreferenz,Datum,Name,Kontonummer,BLZ\nAS-9,31.09.2001,Anna Schmidt,532013000,37040044\n");
  const Ran r = run("NLAST.02 -o last.xml --mandate mandate.csv --mandatsdatum 01.10.2001", kCreditorId);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("mandate.csv Zeile 2: \"31.09.2001\" ist kein Tag (TT.MM.JJJJ); die Zeile gilt nicht\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("Satz 3: die Zeile 2 des Zahlungspflichtigen in mandate.csv gilt nicht; ohne sie kein "
                       "Mandat, nicht übernommen\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(valuesOf(read("last.xml"), "MndtId"), (std::vector<std::string>{"Mandat-M-17-2001", "Mandat-M-17-2001"}));
  // A row of his that counts, before or after, gives him his mandate.
  for (const char* rows : {"AS-9,01.09.2001,Anna Schmidt,532013000,37040044\nAS-8,31.09.2001,Anna Schmidt,532013000,37040044\n",
                           "AS-8,31.09.2001,Anna Schmidt,532013000,37040044\nAS-9,01.09.2001,Anna Schmidt,532013000,37040044\n"}) {
    write("mandate.csv", std::string("Mandatsreferenz,Datum,Name,Kontonummer,BLZ\n") + rows);
    const Ran ok = run("NLAST.02 -o ok.xml --mandate mandate.csv --mandatsdatum 01.10.2001", kCreditorId);
    EXPECT_EQ(ok.err.find("ohne sie kein Mandat"), std::string::npos) << ok.err;
    const std::vector<std::string> ids = valuesOf(read("ok.xml"), "MndtId");
    EXPECT_NE(std::find(ids.begin(), ids.end(), "AS-9"), ids.end()) << ok.err;
  }
}

TEST_F(SepaDebitFiles, AMandateSignedAfterTodayIsRefused) {
  write("mandate.csv", "Mandatsreferenz,Datum,Name,Kontonummer,BLZ\nAS-9,04.12.2001,Anna Schmidt,532013000,37040044\n");
  const Ran r = run("NLAST.02 -o last.xml --mandate mandate.csv --mandatsdatum 01.10.2001", kCreditorId);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("Satz 3: das Mandat (mandate.csv Zeile 2) ist am 04.12.2001 unterschrieben, nach heute "
                       "(03.12.2001), nicht übernommen\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(valuesOf(read("last.xml"), "MndtId"), (std::vector<std::string>{"Mandat-M-17-2001", "Mandat-M-17-2001"}));

  const struct {
    const char* options;
    const char* told;
  } stops[] = {
      {"--mandatsdatum 04.12.2001", "--mandatsdatum 04.12.2001 liegt nach heute (03.12.2001)"},
      {"--mandate fehlt.csv", "fehlt.csv: "},
      {"--mandate NLAST.02", "NLAST.02 ist keine Textdatei"},
      {"--mandate konto.csv", "nennt keine Spalte Mandatsreferenz"},
  };
  write("konto.csv", "Name,Kontonummer,BLZ\nAnna Schmidt,532013000,37040044\n");
  for (const auto& c : stops) {
    const Ran stopped = run(std::string("NLAST.02 -o neu.xml ") + c.options, kCreditorId);
    EXPECT_EQ(stopped.status, 2) << c.options << "\n" << stopped.err;
    EXPECT_NE(stopped.err.find(c.told), std::string::npos) << stopped.err;
    EXPECT_FALSE(std::filesystem::exists(path("neu.xml"))) << c.options;
  }
}

TEST_F(SepaDebitFiles, WithoutAGoodCreditorIdOrMandateDateNothingIsWritten) {
  const struct {
    const char* env;
    const char* options;
    const char* told;
  } cases[] = {
      {"FINOVAR_GLAEUBIGER_ID=", "--mandatsdatum 01.10.2001",
       "Lastschriften brauchen die Gläubiger-Identifikationsnummer. Sie wird in der Einstellung FINOVAR_GLAEUBIGER_ID "
       "angegeben"},
      {"FINOVAR_GLAEUBIGER_ID=DE97ZZZ09999999999", "--mandatsdatum 01.10.2001", "hat falsche Prüfziffern"},
      {"FINOVAR_GLAEUBIGER_ID=DE98ZZZ0999", "--mandatsdatum 01.10.2001", "hat nicht die Form DEkkZZZ0nnnnnnnnnn"},
      {kCreditorId, "", "--mandatsdatum TT.MM.JJJJ"},
      {kCreditorId, "--mandatsdatum 01.10.2001 --version 03", "gibt es für Lastschriften nicht"},
  };
  for (const auto& c : cases) {
    const Ran r = run(std::string("NLAST.02 -o last.xml ") + c.options, c.env);
    EXPECT_EQ(r.status, 2) << c.env << " " << c.options;
    EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(path("last.xml"))) << c.env << " " << c.options;
  }
  // The example names every option the next run needs.
  const Ran noId = run("NLAST.02 -o last.xml --version 02 --ausfuehrung 04.02.2002 --sequenz FRST");
  EXPECT_NE(noId.err.find("  FINOVAR_GLAEUBIGER_ID=DE98ZZZ09999999999 finovar-sepa NLAST.02 -o last.xml --version 02 "
                          "--ausfuehrung 04.02.2002 --mandatsdatum TT.MM.JJJJ --sequenz FRST\n"),
            std::string::npos)
      << noId.err;
  // Checking alone needs no mandate date.
  const Ran checked = run("NLAST.02 --pruefen", kCreditorId);
  EXPECT_EQ(checked.status, 1) << checked.err;
  EXPECT_NE(checked.err.find("3 Lastschriften, Summe 81,13 EUR = 158,68 DM"), std::string::npos) << checked.err;
}

TEST_F(SepaDebitFiles, APayersBankWithoutABicIsNamedNotProvided) {
  PayeeAccount noBic = payer("Ohne Bic", "1234", "");
  noBic.bankCode = "30150001";
  write("Konto.dat", payeeAccountLayout().encode(noBic));
  write("NLAST.02", debitLayout().encode(debit(noBic, "15.01.2002", 10)));
  const Ran r = run("NLAST.02 -o last.xml --mandatsdatum 01.10.2001", kCreditorId);
  ASSERT_EQ(r.status, 0) << r.err;
  expectValid("last.xml", {"pain.008.001.08.xsd"});
  const std::vector<std::string> ids = valuesOf(read("last.xml"), "Id");
  EXPECT_NE(std::find(ids.begin(), ids.end(), "NOTPROVIDED"), ids.end());
  EXPECT_EQ(valuesOf(read("last.xml"), "MndtId"), (std::vector<std::string>{"KONTO-1"}));
}

TEST_F(SepaDebitFiles, TheExtendedEditionsFileAndAFolderWithoutPayees) {
  std::filesystem::copy_file(path("NLAST.02"), path("LAST.02"));
  Ran r = run("LAST.02 -o last.xml --mandatsdatum 01.10.2001", kCreditorId);
  EXPECT_EQ(r.status, 1) << r.err;
  expectValid("last.xml", {"pain.008.001.08.xsd"});
  EXPECT_EQ(valuesOf(read("last.xml"), "SeqTp"), (std::vector<std::string>(2, "RCUR")));
  std::filesystem::remove(path("Konto.dat"));
  r = run("LAST.02 -o neu.xml --mandatsdatum 01.10.2001", kCreditorId);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("kein Satz kann zur Bank"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(path("neu.xml")));
  EXPECT_FALSE(std::filesystem::exists(path("Konto.dat")));  // not created by looking for it
}

}  // namespace
}  // namespace finovar
