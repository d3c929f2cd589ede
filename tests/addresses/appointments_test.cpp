// The appointments: stored in the file of their year byte for byte, checked
// as they are typed, found by their day and changed in place, listed and
// printed for a period in the order of date and time.
#include <gtest/gtest.h>

#include "dormix_fixture.h"

namespace finovar::testing {
namespace {

constexpr int kLength = 190;

std::string appointmentBytes(const char* date, const char* time, const char* with, const char* subject) {
  Appointment a;
  a.date = date;
  a.time = time;
  a.duration = "01:00";
  a.with = cp437(with);
  a.subject = cp437(subject);
  a.place = "Bonn";
  return appointmentLayout().encode(a);
}

std::string text(const std::string& utf8, std::size_t width) {
  std::string s = cp437(utf8);
  s.resize(width, ' ');
  return s;
}

class Appointments : public DormixRun {
 protected:
  void writeYear90And91() {
    writeFile("TERMIN.90", appointmentBytes("20.12.1990", "14:00", "Schulz", "Jahresabschluss") +
                               appointmentBytes("01.06.1990", "09:00", "Meier", "Steuer") +
                               appointmentBytes("20.12.1990", "08:15", "Meier", "Frühstück"));
    writeFile("TERMIN.91", appointmentBytes("02.01.1991", "10:00", "Schmidt", "Neujahr"));
  }
};

TEST_F(Appointments, StoredByteForByteInTheFileOfTheirYear) {
  Address schulz;
  schulz.name = "Schulz";
  schulz.phone = "030 998877";
  writeFile(kAddressFile, addressLayout().encode(schulz));
  EXPECT_FALSE(run(item(6) + "20.06.199009:3001:30Sch{Enter}Angebot{Enter}Berlin{Enter}Unterlagen{Enter}s"));
  EXPECT_EQ(row(11, 26, 10), "030 998877") << "the telephone of the address that matches\n" << screen();
  EXPECT_EQ(file("TERMIN.90"), text("20.06.1990", 10) + "09:30" + "01:30" + text("Sch", 30) + text("Angebot", 40) +
                                   text("Berlin", 30) + text("Unterlagen", 50) + std::string(20, ' '));
  EXPECT_TRUE(everShown(" Termin Nr. 1 in TERMIN.90 gespeichert."));
  // The next one, in January, goes to the next year's file; the values offered are the last ones.
  EXPECT_FALSE(run(item(6) + "20.06.199009:3001:30Sch{Enter}Angebot{Enter}Berlin{Enter}Unterlagen{Enter}s"
                             "n05.01.1991{Enter}{Enter}{Enter}Neujahr{Enter}{Enter}{Enter}s{Esc}"));
  EXPECT_EQ(file("TERMIN.90").size(), 2u * kLength);
  EXPECT_EQ(file("TERMIN.91"), text("05.01.1991", 10) + "09:30" + "01:30" + text("Sch", 30) + text("Neujahr", 40) +
                                   text("Berlin", 30) + text("Unterlagen", 50) + std::string(20, ' '));
}

TEST_F(Appointments, DatesAndTimesThatDoNotExistAreAskedAgain) {
  struct Case {
    const char* keys;  // the date and time fields, up to the subject
    const char* message;
  };
  const Case cases[] = {
      {"31.02.1990", "▌ Bitte ein Datum TT.MM.JJJJ eingeben, das es gibt. ▌"},
      {"ab.13.1990", "▌ Bitte ein Datum TT.MM.JJJJ eingeben, das es gibt. ▌"},
      {"20.06.199025:00", "* Uhrzeit bitte als SS:MM (00:00 bis 23:59) oder leer lassen."},
      {"20.06.199009:60", "* Uhrzeit bitte als SS:MM (00:00 bis 23:59) oder leer lassen."},
      {"20.06.1990{Enter}1:30{Enter}", "* Dauer bitte als SS:MM eingeben (z.B. 01:30) oder leer lassen."},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_FALSE(run(item(6) + c.keys));
    EXPECT_TRUE(everShown(c.message)) << c.keys;
    EXPECT_EQ(host->speaker.tones.front(), (Tone{800, 4.55})) << c.keys;
  }
  // F10 after a partial date: the calendar, then the field again; the short date is never taken.
  SetUp();
  EXPECT_FALSE(run(item(6) + "01.01{F10}"));
  EXPECT_EQ(row(8, 35, 24), "║   Juni       1990    ║") << screen();
  EXPECT_FALSE(run(item(6) + "01.01{F10}x{Down}{Enter}{Enter}{Enter}Termin{Enter}{Enter}{Enter}s"));
  EXPECT_EQ(file("TERMIN.90").substr(0, 10), "15.06.1990") << "today's date, offered, taken with Down";
}

TEST_F(Appointments, FoundByTheirDayInTimeOrderAndChangedInPlace) {
  writeYear90And91();
  const std::string before = file("TERMIN.90");
  EXPECT_FALSE(run(item(7) + "20.12.1990"));
  EXPECT_EQ(row(4, 5, 29), "Termin 1 von 2 am 20.12.1990 ") << screen();
  EXPECT_EQ(row(12, 26, 9), "Frühstück");
  EXPECT_EQ(row(7, 66, 3), " 3 ");
  EXPECT_FALSE(run(item(7) + "20.12.1990vv"));
  EXPECT_EQ(row(12, 26, 15), "Jahresabschluss") << screen();
  EXPECT_EQ(host->speaker.tones.back(), (Tone{800, 4.55}));
  // A change to another year is refused; the time changed, the rest kept.
  EXPECT_FALSE(run(item(7) + "20.12.1990vä01.01.1991"));
  EXPECT_TRUE(everShown("* Der Termin bleibt im Jahr 1990 - anderes Jahr: neu anlegen."));
  EXPECT_FALSE(run(item(7) + "20.12.1990vä{Down}15:30{Down}{Down}{Down}{Down}{Down}s"));
  std::string expected = before;
  expected.replace(10, 5, "15:30");
  EXPECT_EQ(file("TERMIN.90"), expected);
  EXPECT_EQ(file("TERMIN.91").size(), 190u);
  // A day without appointments.
  EXPECT_FALSE(run(item(7) + "21.12.1990"));
  EXPECT_TRUE(everShown("* An diesem Tag ist kein Termin eingetragen."));
  EXPECT_FALSE(run(item(8) + "21.12.199031.12.1990"));
  EXPECT_TRUE(everShown("* In diesem Zeitraum ist kein Termin eingetragen."));
}

TEST_F(Appointments, ListedForAPeriodOverTheTurnOfTheYear) {
  writeYear90And91();
  EXPECT_FALSE(run(item(8) + "01.12.199031.01.1991  "));
  EXPECT_EQ(row(1), " Datum     ▐Zeit ▐Dauer▐Mit                     ▐Betreff                        ");
  EXPECT_EQ(row(17), " 20.12.1990 08:15 01:00 Meier                    Frühstück" + std::string(22, ' ')) << screen();
  EXPECT_EQ(row(18, 1, 30), " 20.12.1990 14:00 01:00 Schulz");
  EXPECT_EQ(row(19, 1, 32), " 02.01.1991 10:00 01:00 Schmidt ");
  EXPECT_FALSE(run(item(8) + "01.12.199031.01.1991   "));
  EXPECT_NE(row(25).find("* 3 von 3 Terminen gezeigt."), std::string::npos) << screen();
  // F2 in the last day goes back to the first.
  EXPECT_FALSE(run(item(8) + "01.12.1990{Up}20.12.199020.12.1990  "));
  EXPECT_NE(row(25).find("* 2 von 2 Terminen gezeigt."), std::string::npos) << screen();
  // A period that ends before it starts, or reaches past the next year, is asked again.
  EXPECT_FALSE(run(item(8) + "01.12.199030.11.1990"));
  EXPECT_TRUE(everShown("* Der letzte Tag liegt vor dem ersten - Zeitraum neu eingeben."));
  EXPECT_FALSE(run(item(8) + "01.12.199001.01.1992"));
  EXPECT_TRUE(everShown("* Ein Zeitraum reicht höchstens bis in das nächste Jahr."));
}

TEST_F(Appointments, PrintedForAPeriodInTheOrderOfDateAndTime) {
  writeYear90And91();
  EXPECT_FALSE(run(item(9) + "20.12.199002.01.1991"));
  const std::string block1 = cp437(
      "    20.12.1990  08:15  Dauer: 01:00  Mit: Meier\r\n"
      "                Betreff  : Frühstück\r\n"
      "                Ort      : Bonn\r\n"
      "                Bemerkung: \r\n");
  const std::string rule = "    " + std::string(74, '-') + "\r\n";
  const std::string expected =
      "\x1bP\x1b"
      "E    T E R M I N E   vom 20.12.1990 bis zum 02.01.1991        Stand: 15.06.1990\r\n"
      "    " +
      std::string(74, '=') + "\r\n\r\n" + block1 + rule +
      "    20.12.1990  14:00  Dauer: 01:00  Mit: Schulz\r\n"
      "                Betreff  : Jahresabschluss\r\n"
      "                Ort      : Bonn\r\n"
      "                Bemerkung: \r\n" +
      rule +
      "    02.01.1991  10:00  Dauer: 01:00  Mit: Schmidt\r\n"
      "                Betreff  : Neujahr\r\n"
      "                Ort      : Bonn\r\n"
      "                Bemerkung: \r\n" +
      rule +
      "\x1b"
      "F";
  EXPECT_EQ(host->printer.bytes, expected);
  EXPECT_TRUE(everShown(" 3 Termine gedruckt."));
}

TEST_F(Appointments, APrinterOutOfPaperPrintsTheBlockAgain) {
  writeYear90And91();
  host->printer.failWrite(2, PrinterFault::OutOfPaper);
  EXPECT_FALSE(run(item(9) + "20.12.199020.12.1990 "));
  EXPECT_TRUE(everShown("*▌ Bitte den Drucker einschalten. / Oder Papier einlegen. ▌"));
  const std::string& bytes = host->printer.bytes;
  ASSERT_NE(bytes.find(cp437("Frühstück")), std::string::npos) << "the block that met the fault, printed again";
  EXPECT_EQ(bytes.find(cp437("Frühstück")), bytes.rfind(cp437("Frühstück"))) << "and in the printout once";
  EXPECT_NE(bytes.find("Jahresabschluss"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 2),
            "\x1b"
            "F");
}

TEST_F(Appointments, EscDuringAPrinterFaultThatStaysGivesThePrintingUp) {
  writeYear90And91();
  host->printer.failNext(PrinterFault::DeviceFault, 1000);
  EXPECT_FALSE(run(item(9) + "20.12.199020.12.1990x{Esc}"));
  EXPECT_TRUE(everShown("*▌ Bitte den Drucker einschalten. / Oder Papier einlegen. ▌"));
  EXPECT_TRUE(everShown("* Druck abgebrochen"));
  EXPECT_FALSE(everShown(" Termine gedruckt."));
  EXPECT_EQ(row(4, 26, 24), "Adressen Anlegen........") << "back in the menu\n" << screen();
}

}  // namespace
}  // namespace finovar::testing
