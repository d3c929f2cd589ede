#include "help/bank_help.h"

#include "platform/terminal/cp437.h"

namespace finovar {

namespace {

constexpr int kStatisticsWidth = 48;

// The bank files and their record lengths.
constexpr int kUserLength = 150, kPayeeLength = 180, kDeductionLength = 600, kChequeLength = 300;
constexpr int kTransferLength = 390, kStandardTransferLength = 412;

// Everything up to the last non-blank.
std::size_t visibleLength(const std::string& s) {
  const std::size_t last = s.find_last_not_of(' ');
  return last == std::string::npos ? 0 : last + 1;
}

std::string sentence(const std::string& count, const char* what) {
  const std::string tail = cp437(what);
  std::string s = "Sie haben bisher " + count + "  " + tail;
  // A four-digit count of payees would push "angelegt." onto a line of its
  // own: the sentence then keeps one blank after the count, so it still
  // fills exactly one line.
  if (visibleLength(s) > kStatisticsWidth) s = "Sie haben bisher " + count + " " + tail;
  return s;
}

}  // namespace

BankCounts countBankFiles(Host& host, std::optional<EditionSetting> edition) {
  const std::string year = helpDataYear(host);
  const bool standard = edition == EditionSetting::Standard;
  BankCounts c;
  c.users = recordCountText(host, "benutzer.dat", kUserLength);
  c.payees = recordCountText(host, "Konto.dat", kPayeeLength);
  c.transfers = standard ? recordCountText(host, "NUEBER." + year, kStandardTransferLength)
                         : recordCountText(host, "UEBER." + year, kTransferLength);
  c.deductions = recordCountText(host, "KUERZ." + year, kDeductionLength);
  c.cheques = recordCountText(host, "SCHECK." + year, kChequeLength);
  return c;
}

std::string bankStatisticsText(const BankCounts& c) {
  return sentence(c.users, "Benutzerkonten angelegt.  ") + sentence(c.payees, "Empfängerkonten angelegt. ") +
         sentence(c.transfers, "Überweisungen angelegt.   ") + sentence(c.deductions, "Kürzungen angelegt.       ") +
         sentence(c.cheques, "Scheckausgänge angelegt.  ");
}

std::vector<HelpWindow> bankHelpWindows(const BankCounts& counts) {
  std::vector<HelpWindow> w;
  auto add = [&](int row, int width, const std::string& utf8) { w.push_back({row, width, cp437(utf8)}); };
  add(13, 45, "Zum weiterblättern irgendeine Taste drücken.");
  w.push_back({4, kStatisticsWidth, bankStatisticsText(counts)});
  add(7, 50,
      "Wenn Sie in den Masken ein Datum eingeben müssen, steht Ihnen durch Druck auf die F/10-Taste ein "
      "Kalender zur Verfügung. Er zeigt den laufenden Monat, der heutige Tag ist hervorgehoben. Nach einem "
      "beliebigen Tastendruck verschwindet der Kalender wieder, und Sie tragen das Datum in der Form "
      "TT.MM.JJJJ ein, zum Beispiel 15.06.1990.");
  add(9, 63,
      paragraphs(63, {"W A S  S I E  A L S  E R S T E S  T U E N  S O L L T E N :",
                      "1.) Legen Sie als erstes alle Benutzerkonten (Ihre Konten) an.",
                      "2.) Legen Sie dann unter EMPFÄNGERKONTO ANLEGEN alle Empfänger an, denen Sie Geld "
                      "überweisen, und alle Zahlungspflichtigen, von denen Sie Lastschriften einziehen.",
                      "3.) Erst dann lassen sich Überweisungen und Lastschriften schreiben: Ihr Konto wird "
                      "dort über die Kontonummer gesucht, der Empfänger über den Anfang seines Namens."}));
  add(7, 53,
      "In den Menueteilen ANZEIGEN, ÄNDERN haben Sie die Möglichkeit, einen gespeicherten Satz über seine "
      "Nummer oder den Namen auf den Bildschirm zu holen. Mit (Ä)ndern überschreiben Sie ihn mit neuen "
      "Angaben, mit (L)isten sehen Sie alle Sätze nacheinander, und mit (D)rucken geht der gezeigte Satz "
      "auf den Drucker. Mit ESC kommen Sie jederzeit in das Hauptmenü zurück.");
  add(5, 55,
      "So, jetzt steht dem eigentlichen Zahlungsverkehr nichts mehr im Wege. Unter ÜBERWEISUNGEN ANLEGEN "
      "geben Sie die Nummer Ihres Kontos und den Anfang des Empfängernamens ein; mit (V)or und (Z)urück "
      "blättern Sie durch Empfänger mit gleichem Namensanfang, mit (N)ehmen übernehmen Sie den gezeigten. "
      "Dann folgen Verwendungszweck, Datum und Betrag. Mit (S)peichern legen Sie die Überweisung unter der "
      "nächsten laufenden Nummer ab, mit (D)rucken geht sie auf das Sammelformular, mit (N)eu beginnen Sie "
      "die nächste. Meldet der Drucker einen Fehler, wird das Formular nach dem Beheben von vorn gedruckt.");
  add(7, 55,
      "Im Programmteil ÜBERWEISUNGEN ANZEIGEN besteht die Möglichkeit die einzelnen Überweisungen über ihre "
      "laufende Nummer einzusehen und zu ändern. Mit (N)ame listen Sie alle Überweisungen an einen Empfänger "
      "mit ihrer Summe, mit (A)lle alle Überweisungen des Jahres mit der Gesamtsumme. Nach jeder Zeile wartet "
      "die Liste auf eine Taste, ESC bricht sie ab. Mit (D)rucken von - bis drucken Sie einen ganzen Bereich "
      "laufender Nummern auf einmal.");
  add(5, 58,
      "LASTSCHRIFTEN  ANLEGEN / ANZEIGEN arbeiten wie die Überweisungen, nur in die andere Richtung: Sie "
      "wählen das Konto, dem der Betrag gutgeschrieben wird, und den Zahlungspflichtigen aus Ihren "
      "Empfängerkonten, tragen Abbuchungsdatum, Text und Betrag ein und drucken die Lastschrift auf das "
      "Sammelformular. Beim Anzeigen können Sie Lastschriften über ihre Nummer holen, ändern, je "
      "Zahlungspflichtigem oder alle mit ihrer Summe listen und von - bis drucken.");
  add(3, 32,
      "SCHECKAUSGÄNGE ANLEGEN UND ANZEIGEN sind für die alltägliche Abeit im Betrieb oder im Haushalt "
      "gedacht. Sie halten fest, welchen Scheck Sie wann, an wen, über welchen Betrag und von welchem Konto "
      "ausgestellt haben. Die Liste aller Schecks zeigt am Ende die Summe der ausgegebenen Schecks.");
  add(4, 62,
      "Der wohl nützlichste Programmteil ist in meinen Augen bei vielen Überweisungen und Rechnungen die "
      "RECHNUNGSKÜRZUNG. Wenn Sie eine Rechnung nicht voll bezahlen, tragen Sie Rechnungsnummer, Empfänger "
      "und Überweisungsdatum ein und dann bis zu zehn Positionen mit Seite, Artikelnummer, Menge und "
      "Einzelpreis. Das Programm rechnet die Nettobeträge, die Gesamtsumme, die Mehrwertsteuer und den "
      "Bruttobetrag aus. Mit F10 in einer Positionsnummer schließen Sie die Eingabe vorzeitig ab. Zum "
      "Schluß geben Sie den Grund der Kürzung an, und der Kürzungsbericht kann für den Rechnungssteller "
      "gedruckt werden.");
  add(4, 32,
      "Wenn Sie sich die RECHNUNGSKÜRZUNGEN als Liste anzeigen lassen, werden Sie sich wundern, wieviel Geld "
      "im Laufe eines Jahres zusammenkommt: Die Liste zeigt jede Kürzung mit Empfänger, Rechnungsnummer und "
      "Datum und am Ende die Summe aller Kürzungen, netto.");
  add(4, 42,
      "Wenn Sie sich Daten aus vergangenen Jahren anzeigen lassen wollen, brauchen Sie nur das Systemdatum "
      "zu ändern: Überweisungen, Lastschriften, Kürzungen und Scheckausgänge liegen in einer Datei je Jahr, "
      "und das Programm arbeitet immer mit dem Jahr des Systemdatums. Unter SYSTEMJAHR ÄNDERN stellen Sie "
      "das Jahr um, ohne das Programm zu verlassen. Ihre Konten und Empfänger gelten für alle Jahre.");
  add(4, 46, kNoDeletionText);
  add(5, 36, kKeysText);
  return w;
}

void runQuimbel(Host& host, const std::vector<std::string>& args, std::optional<EditionSetting> edition) {
  const BankCounts counts = countBankFiles(host, edition);
  const std::vector<HelpWindow> windows = bankHelpWindows(counts);
  runHelpProgram(host, args, windows);
}

}  // namespace finovar
