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

TEST(AddressText, UmlautsFromUtf8OrFromThePc) {
  EXPECT_EQ(addressesFromText("Herrn;Müller\n").addresses.at(0).name, cp437("Müller"));
  EXPECT_EQ(addressesFromText("Herrn;M\x81ller\n").addresses.at(0).name, "M\x81ller") << "CP437 bytes kept";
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

TEST(AddressText, ALongRemarkGoesOnInTheNextLines) {
  const std::string remark = std::string(50, 'a') + std::string(50, 'b') + std::string(60, 'c');
  const Address a = addressesFromText("Herrn;Meier;;;;;;;;;;" + remark).addresses.at(0);
  EXPECT_EQ(a.remark1, std::string(50, 'a'));
  EXPECT_EQ(a.remark2, std::string(50, 'b'));
  EXPECT_EQ(a.remark3, std::string(50, 'c'));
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

TEST_F(Import, AMissingFileIsToldAndEscAppendsNothing) {
  EXPECT_FALSE(run(item(5) + "fehlt.txt{Enter}"));
  EXPECT_TRUE(everShown("* Diese Textdatei gibt es nicht."));
  writeFile("adressen.txt", "Herrn;Meier\n");
  EXPECT_FALSE(run(item(5) + "adressen.txt{Enter}{Esc}"));
  EXPECT_EQ(file(kAddressFile), "");
  std::filesystem::create_directory(dataDir / "ordner");
  EXPECT_FALSE(run(item(5) + "ordner{Enter}"));
  EXPECT_TRUE(everShown("* Nicht lesbar: ein Verzeichnis statt Datei"));
}

}  // namespace
}  // namespace finovar::testing
