// DORMIX as a program of the suite: its menu, the way back to the edition
// of the bank program that started it, the end on a signal, the counts of
// its files, the help texts of its fields.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "dormix_fixture.h"
#include "help/address_help.h"

namespace finovar::testing {
namespace {

using Dormix = DormixRun;

TEST_F(Dormix, TheMenuShowsItsItemsWithTheBarOnTheFirst) {
  EXPECT_FALSE(run(""));
  EXPECT_EQ(row(1, 1, 40), " ▄ ▐ 15.06.1990▐ F I N O V A R - VER 1.2");
  const char* items[] = {"Adressen Anlegen........", "Adressen Anzeigen/Ändern", "Adressen Auflisten......",
                         "Etiketten Drucken.......", "Textdatei Einlesen......", "Termine Anlegen.........", "Termine Anzeigen/Ändern.",
                         "Termine Auflisten.......", "Termine Drucken.........", "Zurück zum Bankprogramm."};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(row(4 + i, 26, 24), items[i]) << screen();
  EXPECT_EQ(attr(4, 26), 0x70);
  EXPECT_EQ(attr(5, 26), 0x07);
  EXPECT_FALSE(run("{Up}"));
  EXPECT_EQ(attr(13, 26), 0x70) << "Up on the first item goes to the last";
}

TEST_F(Dormix, ReturnsToTheEditionThatStartedIt) {
  struct Case {
    const char* edition;  // FINOVAR_EDITION, nullptr: unset
    std::string keys;
    const char* started;
  };
  const Case cases[] = {
      {nullptr, "{Esc}", "tambro1"},         {nullptr, item(10), "tambro1"},
      {"kestil1", "{Esc}", "kestil1"},       {"kestil1", item(10), "kestil1"},
      {"tambro1", "{Up}{Enter}", "tambro1"}, {"kestil1", item(1) + "{Esc}{Esc}", "kestil1"},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.edition) ::setenv("FINOVAR_EDITION", c.edition, 1);
    EXPECT_TRUE(run(c.keys)) << c.keys;
    EXPECT_EQ(host->programs.started, std::vector<std::string>{c.started}) << c.keys;
  }
}

TEST_F(Dormix, WithoutTheBankProgramItSaysSoAndEnds) {
  host->programs.present.clear();
  EXPECT_TRUE(run("{Esc}"));
  EXPECT_TRUE(everShown("Programm tambro1 nicht gefunden - bitte Installation prüfen"));
  EXPECT_TRUE(host->programs.started.empty());
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
}

// A terminal whose user asks the program to end (SIGTERM, SIGHUP) once the
// keys of the script are typed.
class EndingTerminal : public HeadlessTerminal {
 public:
  std::optional<Key> readKey(std::optional<std::chrono::milliseconds> timeout) override {
    if (keysLeft() == 0) {
      ended_ = true;
      return std::nullopt;
    }
    return HeadlessTerminal::readKey(timeout);
  }
  bool endRequested() const override { return ended_; }

 private:
  bool ended_ = false;
};

TEST_F(Dormix, ASignalEndsItWithTheScreenClearedAndNothingStarted) {
  writeFile(kAddressFile, addressLayout().encode(Address{}));
  // In the menu, in a field of an address, in the list, in a period's date.
  for (const std::string& keys : {std::string(), item(1) + "Herrn{Enter}", item(3), item(8) + "01.0"}) {
    EndingTerminal terminal;
    FixedClock clock({1990, 6, 15});
    RecordingSpeaker speaker;
    Pacer pacer{0};
    MemoryPrinter printer;
    RecordStore files(dataDir);
    RecordingPrograms programs;
    programs.present = {"tambro1", "kestil1"};
    Host h(terminal, clock, speaker, pacer, printer, files, programs, FINOVAR_BIN_DIR);
    terminal.type(keys);
    runDormix(h);
    EXPECT_TRUE(programs.started.empty()) << "nothing started on a signal: " << keys;
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(terminal.text(r), std::string(80, ' ')) << keys << " row " << r;
    EXPECT_EQ(file(kAddressFile).size(), 465u) << "nothing stored";
  }
}

TEST_F(Dormix, TheFilesHoldWholeRecordsAndTheMenuCountsTheWorkingYear) {
  // Two addresses, two appointments this year and one next year.
  EXPECT_FALSE(run(item(1) + "{Enter}Meier{Enter}" + std::string(12, '\r') + "sn{Enter}Schulz{Enter}" +
                   std::string(12, '\r') + "s{Esc}" + item(6) + "20.06.1990{Enter}{Enter}{Enter}Eins{Enter}" +
                   "{Enter}{Enter}sn20.07.1990{Enter}{Enter}{Enter}Zwei{Enter}{Enter}{Enter}sn" +
                   "05.01.1991{Enter}{Enter}{Enter}Drei{Enter}{Enter}{Enter}s{Esc}"));
  // What the address help program counts: the file length by the record length.
  EXPECT_EQ(file(kAddressFile).size(), 2u * 465);
  EXPECT_EQ(file("TERMIN.90").size(), 2u * 190);
  EXPECT_EQ(file("TERMIN.91").size(), 1u * 190);
  EXPECT_EQ(row(18, 22, 32), "  Adressen gespeichert :      2 ") << screen();
  EXPECT_EQ(row(19, 22, 32), "  Termine im Jahr 1990 :      2 ");
  // The address help program, on the same data directory, counts the same.
  const AddressCounts counts = countAddressFiles(host->host());
  EXPECT_EQ(counts.addresses, " 2");
  EXPECT_EQ(counts.appointments, " 2") << "the file of the current year only";
}

TEST_F(Dormix, F3LeafsToTheHelpTextOfTheField) {
  // Page 7 of the help is the field's own text.
  EXPECT_FALSE(run(item(1) + "???????"));
  EXPECT_NE(row(23).find("▌Anrede, z.B. Herrn, Frau, Familie, Firma ▌"), std::string::npos) << screen();
  EXPECT_EQ(attr(23, 20), 0x30) << "black on cyan";
  EXPECT_FALSE(run(item(6) + "???????"));
  EXPECT_NE(row(23).find("▌Datum des Termins TT.MM.JJJJ ▐ F10 = Kalender ▌"), std::string::npos) << screen();
}

}  // namespace
}  // namespace finovar::testing
