// finovar-import: payees or own accounts from a CSV file into Konto.dat or benutzer.dat.
#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>

#include "banking/bank_data.h"
#include "banking/tool_bank_data.h"
#include "platform/host/clock.h"
#include "platform/host/settings.h"
#include "platform/host/standard_options.h"
#include "platform/files/write_all.h"
#include "tools/import/import_run.h"

namespace {

// The question on the terminal, the answer read from it (not from standard
// input, which may be the file of a pipe): J or N, asked again otherwise.
std::optional<bool> askOnTerminal(const std::string& question) {
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<bool> answer;
  for (int tries = 0; !answer && tries < 5; ++tries) {
    if (!finovar::writeAll(fd, tries == 0 ? question : "Bitte J oder N: ")) break;
    std::string line;
    char c = 0;
    long n = 0;
    while ((n = ::read(fd, &c, 1)) == 1 && c != '\n') {
      if (line.size() < 64) line += c;
    }
    if (n <= 0 && line.empty()) break;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line == "J" || line == "j" || line == "ja" || line == "Ja") answer = true;
    if (line == "N" || line == "n" || line == "nein" || line == "Nein") answer = false;
  }
  ::close(fd);
  return answer ? answer : std::optional<bool>(false);
}

}  // namespace

int main(int argc, char** argv) {
  finovar::answerStandardOptions(
      argc, argv,
      {"finovar-import", "DATEI.csv [--art ART] [--probe | --ja]",
       "Liest Empfänger (Konto.dat) oder mit --art benutzer eigene Konten (benutzer.dat)\n"
       "aus einer CSV-Datei und hängt sie im Datenverzeichnis (dem aktuellen) an.\n"
       "Die Datei ist UTF-8, Windows-1252 (Latin-1) oder Codepage 437 (gesagt wird,\n"
       "als was sie gelesen ist; eine Datei, die zwei mischt, wird abgewiesen), die\n"
       "Felder durch Komma oder Semikolon getrennt, Texte mit Trennzeichen in\n"
       "Anführungszeichen (\"\" für eines darin).\n\n"
       "Die Kopfzeile ist die von finovar-export (Name,Street,PostCode,...,AccountNo,\n"
       "BankCode,...; IBAN, BIC und AccountCheck dürfen dabei sein) oder nennt einige\n"
       "dieser Spalten, auch deutsch (Name, Straße, PLZ, Ort, Bank, Ort der Bank,\n"
       "Zweigstellen-Nr., Kontonummer, BLZ, IBAN, BIC, Vereinbarung, Art, Eigenes\n"
       "Konto drucken): Name und AccountNo mit BankCode, oder statt dieser eine Spalte\n"
       "IBAN mit einer deutschen IBAN, die in Bankleitzahl und Kontonummer zerlegt wird.\n"
       "Eine BIC muss die der Bankleitzahl sein.\n"
       "Fehlen BankName und BankPlace, kommen sie aus den Bankdaten; fehlt ExtraDigit,\n"
       "ist es 1 (Empfänger), fehlt PrintOwnAccount, ist es N. Das Hochkomma, das der\n"
       "Export vor formelartige Texte setzt, wird wieder entfernt.\n\n"
       "Jede Zeile wird geprüft wie in der Maske (Feldbreiten, Ziffern, Postleitzahl,\n"
       "Bankleitzahl mit 8 Ziffern ...; eine Postleitzahl mit fünf Stellen passt nicht\n"
       "in die Dateien) und nach dem Prüfverfahren der Bank; ein Konto,\n"
       "das unter demselben Namen schon gespeichert ist, wird übergangen. Jeder Fehler\n"
       "wird mit seiner Zeilennummer gemeldet; hat eine Zeile einen Fehler, wird nichts\n"
       "gespeichert. Sonst fragt das Programm am Terminal (J/N), bevor es die Sätze\n"
       "anhängt: alle oder keinen, unter der Sperre des Datenverzeichnisses.\n\n"
       "  --art ART  empfaenger (Konto.dat, Vorgabe) oder benutzer (benutzer.dat)\n"
       "  --probe    nur prüfen und melden, nichts speichern\n"
       "  --ja       ohne Rückfrage speichern\n\n"
       "Rückgabewert: 0 gespeichert (oder nichts Neues, oder --probe ohne Fehler),\n"
       "1 fehlerhafte Zeilen, Nein, oder nicht zu speichern, 2 falscher Aufruf oder\n"
       "unlesbare Einstellung.\n"});
  finovar::ImportOptions options;
  options.kind = &finovar::payeeAccountKind();
  const std::string usage = "Aufruf: finovar-import DATEI.csv [--art empfaenger|benutzer] [--probe | --ja]";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string kindName;
    if (a == "--art" && i + 1 < argc) {
      kindName = argv[++i];
    } else if (a.rfind("--art=", 0) == 0) {
      kindName = a.substr(6);
    } else if (a == "--probe") {
      options.probe = true;
    } else if (a == "--ja") {
      options.yes = true;
    } else if (a.rfind("-", 0) == 0 && a != "-") {
      std::cerr << "finovar-import: unbekannte Angabe " << a << ". " << usage << "\n";
      return 2;
    } else if (options.csvFile.empty()) {
      options.csvFile = a;
    } else {
      std::cerr << "finovar-import: nur eine Datei auf einmal. " << usage << "\n";
      return 2;
    }
    if (!kindName.empty() && !(options.kind = finovar::accountKindNamed(kindName))) {
      std::cerr << "finovar-import: unbekannte Art " << kindName << " (empfaenger oder benutzer).\n";
      return 2;
    }
  }
  if (options.csvFile.empty()) {
    std::cerr << "finovar-import: welche Datei? " << usage << "\n";
    return 2;
  }
  if (options.probe && options.yes) {
    std::cerr << "finovar-import: --probe speichert nie, --ja immer: nur eines von beiden.\n";
    return 2;
  }
  finovar::requireReadableSettings();
  const std::unique_ptr<finovar::BankData> banks = finovar::bankDataOfTool("finovar-import", std::cerr);
  if (!banks) {
    std::cerr << "Nichts gespeichert.\n";
    return 2;
  }
  std::cerr << banks->sourceText(finovar::SystemClock(".").today());
  return finovar::runImport(options, ".", *banks, finovar::systemFileIo(), askOnTerminal, std::cerr);
}
