// The addresses: stored byte for byte, found by the beginning of the name or
// the search key, browsed, changed in place, listed with ESC.
#include <gtest/gtest.h>

#include <algorithm>

#include "dormix_fixture.h"

namespace finovar::testing {
namespace {

constexpr int kLength = 465;

struct Placed {
  int offset;
  const char* text;  // UTF-8
};

// A record of blanks with texts at their offsets.
std::string recordWith(std::initializer_list<Placed> texts) {
  std::string r(kLength, ' ');
  for (const Placed& t : texts) {
    const std::string s = cp437(t.text);
    r.replace(t.offset, s.size(), s);
  }
  return r;
}

std::string addressBytes(const char* name, const char* firstName, const char* city, const char* fax = "",
                         const char* key = "") {
  Address a;
  a.name = name;
  a.firstName = firstName;
  a.city = city;
  a.fax = fax;
  a.searchKey = key;
  return addressLayout().encode(a);
}

class Addresses : public DormixRun {
 protected:
  // Three addresses, the second with bytes of its own past the fields.
  void writeThree() {
    std::string second = addressBytes("Schulz", "Erika", "Berlin", "030 998877");
    std::fill(second.begin() + 390, second.end(), 'X');
    writeFile(kAddressFile, addressBytes("Meier", "Hans", "Bonn", "", "Hansi") + second +
                                addressBytes("Schmidt", "Karl", cp437("München").c_str()));
  }
};

TEST_F(Addresses, LayoutIs465BytesWithTheFieldsAtTheirOffsets) {
  const auto& l = addressLayout();
  EXPECT_EQ(l.length(), kLength);
  const Placed offsets[] = {{0, "Salutation"}, {15, "Name"},      {45, "FirstName"},  {70, "Company"},
                            {110, "Street"},   {140, "PostCode"}, {145, "City"},      {175, "Phone"},
                            {195, "Birthday"}, {205, "Fax"},      {225, "SearchKey"}, {240, "Remark1"},
                            {290, "Remark2"},  {340, "Remark3"},  {390, "filler"}};
  for (const Placed& p : offsets) EXPECT_EQ(l.offsetOf(p.text), p.offset) << p.text;
  EXPECT_EQ(appointmentLayout().length(), 190);
}

TEST_F(Addresses, CreatedAddressIsStoredByteForByteAndCounted) {
  EXPECT_FALSE(run(item(1) + "Herrn{Enter}Meier{Enter}Hans{Enter}{Enter}Hauptstr. 5{Enter}53111Bonn{Enter}"
                             "0228 123456{Enter}03.10.1950{Enter}Hansi{Enter}Kunde seit 1985{Enter}{Enter}{Enter}"
                             "s{Esc}"));
  EXPECT_EQ(file(kAddressFile), recordWith({{0, "Herrn"},
                                            {15, "Meier"},
                                            {45, "Hans"},
                                            {110, "Hauptstr. 5"},
                                            {140, "53111"},
                                            {145, "Bonn"},
                                            {175, "0228 123456"},
                                            {195, "03.10.1950"},
                                            {225, "Hansi"},
                                            {240, "Kunde seit 1985"}}));
  EXPECT_TRUE(everShown(" Adresse Nr. 1 gespeichert."));
  // Back in the menu, which counts what is stored.
  EXPECT_EQ(row(18, 22, 32), "  Adressen gespeichert :      1 ") << screen();
}

TEST_F(Addresses, ANewAddressStartsEmptyAndF1TakesOverThePreviousValue) {
  // Address 1 in full; then (N)eue Adresse: a blank mask where Enter leaves
  // a field empty, F1 or Down takes address 1's value (first name, remark).
  const std::string first = "Herrn{Enter}Meier{Enter}Hans{Enter}Firma X{Enter}Hauptstr. 5{Enter}53111Bonn{Enter}"
                            "0228 1{Enter}03.10.1950Fax 2{Enter}Hansi{Enter}Kunde{Enter}{Enter}{Enter}s";
  const std::string second = "n{Enter}Schulz{Enter}{F1}" + std::string(8, '\r') + "{Down}{Enter}{Enter}";
  EXPECT_FALSE(run(item(1) + first + second));
  EXPECT_EQ(row(7, 26, 15), std::string(15, ' ')) << "the new address's screen is empty\n" << screen();
  EXPECT_EQ(row(9, 26, 25), padded("Hans", 25)) << "F1 shows what it took over";
  EXPECT_EQ(row(10, 26, 40), std::string(40, ' '));
  EXPECT_EQ(row(14, 64, 10), std::string(10, ' '));
  EXPECT_EQ(row(18, 26, 5), "Kunde");
  // Stored; back in the menu and in again: empty as well, the last address
  // still there for Down.
  writeFile(kAddressFile, "");
  EXPECT_FALSE(run(item(1) + first + second + "s{Esc}" + item(1) + "{Enter}{Down}" + std::string(12, '\r') + "s"));
  ASSERT_EQ(file(kAddressFile).size(), 3u * kLength);
  EXPECT_EQ(record(kAddressFile, kLength, 2), recordWith({{15, "Schulz"}, {45, "Hans"}, {240, "Kunde"}}));
  EXPECT_EQ(record(kAddressFile, kLength, 3), recordWith({{15, "Schulz"}}));
}

// Another program stores an address just before this one does.
class RacingIo : public FileIo {
 public:
  int open(const std::filesystem::path& p, bool create) override { return real.open(p, create); }
  long long size(int fd) override { return real.size(fd); }
  long long pread(int fd, void* b, std::size_t n, long long o) override { return real.pread(fd, b, n, o); }
  long long pwrite(int fd, const void* b, std::size_t n, long long o) override { return real.pwrite(fd, b, n, o); }
  int sync(int fd) override { return real.sync(fd); }
  void close(int fd) override { real.close(fd); }
  int lock(int fd) override {
    if (!raced) {
      raced = true;
      std::ofstream(path, std::ios::binary | std::ios::app) << addressBytes("Andere", "", "");
    }
    return real.lock(fd);
  }
  void unlock(int fd) override { real.unlock(fd); }
  FileIo& real = systemFileIo();
  std::filesystem::path path;
  bool raced = false;
};

TEST_F(Addresses, ATornLastAddressIsToldOnceAndTheNextOneTakesItsPlace) {
  std::ofstream(dataDir / kAddressFile, std::ios::binary) << std::string(kLength, 'A') << std::string(200, 'x');
  host->terminal.keepHistory(true);
  // The notice and its key when the screen opens the file.
  EXPECT_FALSE(run(item(1) + "x" + "{Enter}Meier{Enter}" + std::string(12, '\r') + "s"));
  EXPECT_TRUE(everShown("dormix.dat endet mit einem unvollständigen Satz (200 von"));
  EXPECT_TRUE(everShown("465 Bytes); der nächste gespeicherte Satz ersetzt ihn."));
  ASSERT_EQ(file(kAddressFile).size(), 2u * kLength);
  EXPECT_EQ(field(file(kAddressFile), kLength + 15, 5), "Meier");
  EXPECT_TRUE(everShown(" Adresse Nr. 2 gespeichert."));
}

TEST_F(Addresses, ANewAddressTakesItsNumberWhenStoredAndKeepsTheOtherProgramsOne) {
  RacingIo io;
  io.path = dataDir / kAddressFile;
  host = std::make_unique<TestHost>(dataDir, Date{1990, 6, 15}, FINOVAR_BIN_DIR, io);
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(item(1) + "{Enter}Meier{Enter}" + std::string(12, '\r') + "s"));
  ASSERT_EQ(file(kAddressFile).size(), 2u * kLength);
  EXPECT_EQ(field(file(kAddressFile), 15, 6), "Andere");
  EXPECT_EQ(field(file(kAddressFile), kLength + 15, 5), "Meier");
  EXPECT_TRUE(everShown(" Adresse Nr. 2 gespeichert.")) << "the number it got";
  EXPECT_EQ(row(7, 66, 3), " 2 ");
  host.reset();
}

TEST_F(Addresses, ABirthdayThatIsNoDayIsAskedAgainAndF10ShowsTheCalendar) {
  // 31.02. is refused; F10 after a partial date shows the calendar and takes nothing.
  EXPECT_FALSE(run(item(1) + "{Enter}Meier{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}31.02.1950"
                             "01.01{F10}x{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}s{Esc}"));
  EXPECT_TRUE(everShown("▌ Bitte ein Datum TT.MM.JJJJ eingeben, das es gibt. ▌"));
  EXPECT_TRUE(everShown("║   Juni       1990    ║"));
  EXPECT_EQ(field(file(kAddressFile), 195, 10), std::string(10, ' '));
  EXPECT_EQ(field(file(kAddressFile), 15, 5), "Meier");
  EXPECT_GE(std::count(host->speaker.tones.begin(), host->speaker.tones.end(), Tone{800, 4.55}), 1);
}

TEST_F(Addresses, FoundByTheBeginningOfTheNameAndBrowsed) {
  writeThree();
  // "Sch" finds Schulz (record 2); V shows Schmidt, V again beeps at the end.
  EXPECT_FALSE(run(item(2) + "Sch{Enter}"));
  EXPECT_EQ(row(8, 26, 6), "Schulz") << screen();
  EXPECT_EQ(row(7, 66, 3), " 2 ");
  EXPECT_FALSE(run(item(2) + "Sch{Enter}vv"));
  EXPECT_EQ(row(8, 26, 7), "Schmidt") << screen();
  EXPECT_EQ(row(12, 32, 7), "München");
  EXPECT_EQ(host->speaker.tones.back(), (Tone{800, 4.55}));
  EXPECT_FALSE(run(item(2) + "Sch{Enter}zzz"));
  EXPECT_EQ(row(8, 26, 6), "Meier ");
  EXPECT_EQ(std::count(host->speaker.tones.begin(), host->speaker.tones.end(), Tone{800, 4.55}), 3)
      << "one beep at the last record, two at the first";
  // The search key finds Meier too; the name is compared as typed (case matters).
  EXPECT_FALSE(run(item(2) + "Hansi{Enter}"));
  EXPECT_EQ(row(8, 26, 6), "Meier ");
  EXPECT_FALSE(run(item(2) + "sch{Enter}"));
  EXPECT_TRUE(everShown("* Tut mir Leid, diese Adresse kenne ich leider nicht."));
}

TEST_F(Addresses, AChangeRewritesOnlyTheShownRecordAndKeepsItsOwnBytes) {
  writeThree();
  const std::string before = file(kAddressFile);
  // Down over the fields up to the fax, a new fax, the rest kept.
  EXPECT_FALSE(run(item(2) + "Sch{Enter}" +
                   "ä{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
                   "030 111222{Enter}{Down}{Down}{Down}{Down}s"));
  const std::string after = file(kAddressFile);
  ASSERT_EQ(after.size(), 3u * kLength);
  EXPECT_EQ(after.substr(0, kLength), before.substr(0, kLength));
  EXPECT_EQ(after.substr(2 * kLength), before.substr(2 * kLength));
  std::string expected = before.substr(kLength, kLength);
  expected.replace(205, 20, padded("030 111222", 20));
  EXPECT_EQ(after.substr(kLength, kLength), expected) << "only the fax changed, the record's own bytes kept";
  EXPECT_TRUE(everShown(" Adresse Nr. 2 geändert."));
  EXPECT_EQ(row(15, 26, 10), "030 111222") << screen();
  // ESC at the question leaves the record as it was.
  EXPECT_FALSE(run(item(2) + "Sch{Enter}" + "ä{Down}{Down}Otto{Enter}{Esc}"));
  EXPECT_EQ(file(kAddressFile), after);
}

TEST_F(Addresses, ShowingWithoutAddressesSaysSoAndGoesBack) {
  EXPECT_FALSE(run(item(2)));
  EXPECT_TRUE(everShown("*Es sind noch keine Adressen angelegt worden. Erst anlegen."));
  EXPECT_EQ(row(4, 26, 24), "Adressen Anlegen........") << screen();
}

TEST_F(Addresses, TheListShowsALineAKeyAndEscEndsIt) {
  std::string bytes;
  for (int n = 1; n <= 30; ++n) bytes += addressBytes(("Name" + std::to_string(n)).c_str(), "Vor", "Ort");
  writeFile(kAddressFile, bytes);
  EXPECT_FALSE(run(item(3) + "  "));
  EXPECT_EQ(row(1, 1, 24), " Satznummer▐ Name, Vorna") << screen();
  EXPECT_EQ(row(17), " 1         Name1, Vor                     Ort" + std::string(35, ' ')) << screen();
  EXPECT_EQ(row(18, 1, 16), " 2         Name2");
  EXPECT_EQ(row(19, 1, 16), " 3         Name3");
  EXPECT_EQ(row(20), std::string(80, ' '));
  EXPECT_FALSE(run(item(3) + "  {Esc}"));
  EXPECT_TRUE(everShown("▐  Abruch vor Dateiende ▐"));
  EXPECT_NE(row(25).find("keine weiteren Adressen"), std::string::npos) << screen();
  EXPECT_FALSE(run(item(3) + "  {Esc}x"));
  EXPECT_EQ(row(4, 26, 24), "Adressen Anlegen........") << "back in the menu";
}

Address fullAddress(const char* salutation, const char* first, const char* name, const char* company,
                    const char* street, const char* postCode, const char* city) {
  Address a;
  a.salutation = cp437(salutation);
  a.firstName = cp437(first);
  a.name = cp437(name);
  a.company = cp437(company);
  a.street = cp437(street);
  a.postCode = postCode;
  a.city = cp437(city);
  return a;
}

class Labels : public DormixRun {
 protected:
  void SetUp() override {
    DormixRun::SetUp();
    writeFile(
        kAddressFile,
        addressLayout().encode(fullAddress("Herrn", "Hans", "Meier", "", "Hauptstr. 5", "53111", "Bonn")) +
            addressLayout().encode(fullAddress("Frau", "Erika", "Schulz", "Schulz GmbH", "Ring 2", "10115", "Berlin")) +
            addressLayout().encode(fullAddress("Firma", "", "Gärtnerei Huber", "", "Au 1", "80331", "München")));
  }
  static std::string label(std::initializer_list<const char*> lines) {
    std::string out;
    int n = 0;
    for (const char* l : lines) {
      out += std::string(*l ? "  " : "") + cp437(l) + "\r\n";
      ++n;
    }
    for (; n < 9; ++n) out += "\r\n";
    return out;
  }
};

TEST_F(Labels, ARangeOfAddressesPrintedOneLabelOfNineLinesEach) {
  // Numbers 2 to 3: the first offered is 1, the last the count.
  EXPECT_FALSE(run(item(4) + "2{Enter}{Down}"));
  EXPECT_EQ(host->printer.bytes, "\x1bP" +
                                     label({"", "Frau", "Erika Schulz", "Schulz GmbH", "Ring 2", "", "10115 Berlin"}) +
                                     label({"", "Firma", "Gärtnerei Huber", "Au 1", "", "80331 München"}));
  EXPECT_TRUE(everShown(" 2 Etiketten gedruckt."));
  // All of them, and a range that ends before it begins asked again.
  host->printer.bytes.clear();
  EXPECT_FALSE(run(item(4) + "3{Enter}1{Enter}"));
  EXPECT_TRUE(everShown("* Die letzte Nummer liegt vor der ersten - bitte neu eingeben."));
  EXPECT_EQ(host->printer.bytes, "");
  EXPECT_FALSE(run(item(4) + "{Down}{Down}"));
  EXPECT_EQ(host->printer.bytes, "\x1bP" + label({"", "Herrn", "Hans Meier", "Hauptstr. 5", "", "53111 Bonn"}) +
                                     label({"", "Frau", "Erika Schulz", "Schulz GmbH", "Ring 2", "", "10115 Berlin"}) +
                                     label({"", "Firma", "Gärtnerei Huber", "Au 1", "", "80331 München"}));
}

TEST_F(Labels, APrinterOutOfPaperPrintsTheLabelAgain) {
  host->printer.failWrite(2, PrinterFault::OutOfPaper);
  EXPECT_FALSE(run(item(4) + "{Down}{Down} "));
  EXPECT_TRUE(everShown("*▌ Bitte den Drucker einschalten. / Oder Papier einlegen. ▌"));
  EXPECT_EQ(std::count(host->printer.bytes.begin(), host->printer.bytes.end(), '\n'), 27) << "three labels, each once";
  EXPECT_NE(host->printer.bytes.find("Erika Schulz"), std::string::npos);
}

}  // namespace
}  // namespace finovar::testing
