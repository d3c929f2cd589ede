// Addresses read from a text file: the fields of a line, the lines that are
// no address, and the appending to the address file.
#include <gtest/gtest.h>

#include "addresses/address_import.h"
#include "dormix_fixture.h"

namespace finovar::testing {
namespace {

TEST(AddressText, FieldsInTheOrderOfTheScreenMissingOnesEmpty) {
  const ImportedAddresses r = addressesFromText(
      "Herrn; Meier ;Hans;;Hauptstr. 5;53111;Bonn;0228 1;03.10.1950;0228 2;Hansi;Kunde\r\n"
      "\r\n"
      "Frau;Schulz;Erika\n");
  ASSERT_EQ(r.addresses.size(), 2u);
  EXPECT_TRUE(r.skipped.empty());
  const Address& a = r.addresses[0];
  EXPECT_EQ(a.salutation, "Herrn");
  EXPECT_EQ(a.name, "Meier");
  EXPECT_EQ(a.street, "Hauptstr. 5");
  EXPECT_EQ(a.birthday, "03.10.1950");
  EXPECT_EQ(a.searchKey, "Hansi");
  EXPECT_EQ(a.remark1, "Kunde");
  EXPECT_EQ(r.addresses[1].firstName, "Erika");
  EXPECT_EQ(r.addresses[1].city, "");
}

TEST(AddressText, UmlautsFromUtf8Latin1OrThePc) {
  const std::string mueller = cp437("Müller");
  const struct {
    const char* bytes;
    std::string name;
  } cases[] = {
      {"Herrn;M\xC3\xBCller\n", mueller},                        // UTF-8
      {"\xEF\xBB\xBFHerrn;M\xC3\xBCller\n", mueller},            // UTF-8 with a byte order mark
      {"Herrn;M\xFCller;J\xF6rg;;Stra\xDF" "e 1\n", mueller},      // Latin-1
      {"Herrn;M\x81ller;J\x94rg;;Stra\xE1" "e 1\n", mueller},      // CP437
      {"\xCD\xCD\xCD\xCD\xCD\xCD\nHerrn;M\x81ller\n", mueller},  // CP437, a line of boxes above
      {"Herrn;Gro\xE1\n", cp437("Groß")},                        // ß alone is CP437's
  };
  for (const auto& c : cases) {
    const ImportedAddresses r = addressesFromText(c.bytes);
    EXPECT_TRUE(r.text) << c.bytes;
    ASSERT_FALSE(r.addresses.empty()) << c.bytes;
    EXPECT_EQ(r.addresses.back().salutation, "Herrn") << c.bytes;
    EXPECT_EQ(r.addresses.back().name, c.name) << c.bytes;
  }
  const Address latin1 = addressesFromText("Herrn;M\xFCller;J\xF6rg;;Stra\xDF" "e 1\n").addresses.at(0);
  EXPECT_EQ(latin1.firstName, cp437("Jörg"));
  EXPECT_EQ(latin1.street, cp437("Straße 1"));
}

TEST(AddressText, BytesThatAreNoTextGiveNoAddresses) {
  std::string binary = "Herrn;Meier\n";
  binary += std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10);
  EXPECT_FALSE(addressesFromText(binary).text);
  std::string controls = std::string(90, 'a') + ";b\n";
  controls += "\x01\x02";
  EXPECT_FALSE(addressesFromText(controls).text) << "two control bytes in 95";
  EXPECT_TRUE(addressesFromText("Herrn;Meier\t\f\r\n\x1A").text) << "tab, page end, DOS end of file";
}

TEST(AddressText, LinesThatAreNoAddressAreSkippedByTheirNumber) {
  const ImportedAddresses r = addressesFromText(
      "Herrn;;Hans\n"                   // no name
      "Herrn;Meier;;;;;;;31.02.1950\n"  // no such day
      "a;b;c;d;e;f;g;h;;j;k;l;m\n"      // thirteen fields
      "Frau;Schulz\n");
  EXPECT_EQ(r.skipped, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(r.addresses.size(), 1u);
  EXPECT_EQ(r.addresses[0].name, "Schulz");
}

TEST(AddressText, ALongRemarkGoesOnInTheNextLinesBetweenWords) {
  const std::string words = "Kunde seit 1985, zahlt immer puenktlich, bitte nur vormittags anrufen, "
                            "Lieferungen an das Lager in der Hafenstrasse 12 hinten rechts, Tor 3";
  const Address a = addressesFromText("Herrn;Meier;;;;;;;;;;" + words).addresses.at(0);
  EXPECT_EQ(a.remark1, "Kunde seit 1985, zahlt immer puenktlich, bitte nur");
  EXPECT_EQ(a.remark2, "vormittags anrufen, Lieferungen an das Lager in");
  EXPECT_EQ(a.remark3, "der Hafenstrasse 12 hinten rechts, Tor 3");
  // A word longer than a line is cut; what does not fit three lines is dropped.
  const std::string remark = std::string(60, 'a') + " " + std::string(50, 'b') + " " + std::string(60, 'c');
  const Address b = addressesFromText("Herrn;Meier;;;;;;;;;;" + remark).addresses.at(0);
  EXPECT_EQ(b.remark1, std::string(50, 'a'));
  EXPECT_EQ(b.remark2, std::string(10, 'a'));
  EXPECT_EQ(b.remark3, std::string(50, 'b'));
}

using Import = DormixRun;

TEST_F(Import, TheAddressesOfAFileAreAppendedAfterThoseStored) {
  Address stored;
  stored.name = "Alt";
  writeFile(kAddressFile, addressLayout().encode(stored));
  writeFile("adressen.txt", "Herrn;Meier;Hans;;;53111;Bonn\nFrau;;Erika\nFrau;Schulz;Erika;;;10115;Berlin\n");
  EXPECT_FALSE(run(item(5) + "adressen.txt{Enter}a"));
  EXPECT_TRUE(everShown(" 2 Adressen, Zeilen übergangen: 1 ▌ (A)nhängen ▌ Esc= Ende ▌"));
  EXPECT_TRUE(everShown(" Angehängt: Nr. 2 bis 3."));
  const std::string bytes = file(kAddressFile);
  ASSERT_EQ(bytes.size(), 3u * 465);
  EXPECT_EQ(bytes.substr(15, 3), "Alt");
  EXPECT_EQ(bytes.substr(465, 465),
            addressLayout().encode(addressesFromText("Herrn;Meier;Hans;;;53111;Bonn").addresses[0]));
  EXPECT_EQ(bytes.substr(930 + 15, 6), "Schulz");
  EXPECT_EQ(row(18, 22, 32), "  Adressen gespeichert :      3 ") << "back in the menu\n" << screen();
}

TEST_F(Import, OneAddressIsCountedInTheSingular) {
  writeFile("eine.txt", "Herrn;Meier;Hans\n");
  EXPECT_FALSE(run(item(5) + "eine.txt{Enter}{Esc}"));
  EXPECT_TRUE(everShown(" 1 Adresse ▌ (A)nhängen ▌ Esc= Ende ▌")) << screen();
}

TEST_F(Import, TheChoiceStaysWholeOnTheMessageLineWithLargeCounts) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "a;b\n;\n";
  writeFile("gross.txt", text);
  EXPECT_FALSE(run(item(5) + "gross.txt{Enter}{Esc}"));
  EXPECT_TRUE(everShown(" 100000 Adressen, übergangen: 100000 ▌ (A)nhängen ▌ Esc= Ende ▌"));
  EXPECT_EQ(file(kAddressFile), "");
}

TEST_F(Import, AFileMissingUnreadableOrNoTextIsToldAndEscAppendsNothing) {
  EXPECT_FALSE(run(item(5) + "fehlt.txt{Enter}"));
  EXPECT_TRUE(everShown("* Diese Textdatei gibt es nicht."));
  writeFile("adressen.txt", "Herrn;Meier\n");
  EXPECT_FALSE(run(item(5) + "adressen.txt{Enter}{Esc}"));
  EXPECT_EQ(file(kAddressFile), "");
  std::filesystem::create_directory(dataDir / "ordner");
  EXPECT_FALSE(run(item(5) + "ordner{Enter}"));
  EXPECT_TRUE(everShown("* Nicht lesbar: ein Verzeichnis statt Datei"));
  writeFile("bild.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR;;;\n;x;y\n", 24));
  EXPECT_FALSE(run(item(5) + "bild.png{Enter}"));
  EXPECT_TRUE(everShown("* Das ist keine Textdatei - nichts einzulesen."));
  EXPECT_EQ(file(kAddressFile), "");
}

}  // namespace
}  // namespace finovar::testing
