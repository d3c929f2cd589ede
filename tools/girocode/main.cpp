// finovar-girocode: the transfers of a file as payment codes that a
// banking app scans, on the terminal or as PDF, PNG or SVG.
#include <iostream>
#include <string>
#include <vector>

#include "banking/bank_data.h"
#include "banking/tool_bank_data.h"
#include "platform/host/settings.h"
#include "platform/host/standard_options.h"
#include "tools/girocode/girocode_run.h"

int main(int argc, char** argv) {
  finovar::answerStandardOptions(
      argc, argv,
      {"finovar-girocode", "DATEI [--saetze VON-BIS] [--von TT.MM.JJJJ] [--bis TT.MM.JJJJ]\n"
                           "       [-o AUSGABE.pdf|.png|.svg] [--waehrung DM|EUR] [--art ART]",
       "Zeigt die Überweisungen einer Überweisungsdatei (UEBER.*, NUEBER.*) als QR-Code\n"
       "für die Banking-App (der Zahlungscode der europäischen Banken, Fassung 002):\n"
       "die App füllt damit die Überweisung aus und zeigt sie zur Prüfung, bevor sie\n"
       "gesendet wird. Ohne -o erscheint im Terminal eine Überweisung nach der anderen\n"
       "(Taste: die nächste, Esc: Ende); das Terminal braucht für einen Code je nach\n"
       "Länge der Angaben etwa 45 x 24 bis 77 x 40 Zeichen und sagt, wenn es zu klein\n"
       "ist.\n\n"
       "IBAN, BIC, die Prüfung der Konten, die Umrechnung von DM (Sätze vor dem\n"
       "01.01.2002, zum festen Kurs 1,95583 auf den Cent) und die Schreibweise von\n"
       "Namen und Verwendungszweck (ä wird ae, höchstens 70 und 140 Zeichen) sind die\n"
       "der SEPA-Datei von finovar-sepa: Code und SEPA-Datei eines Satzes stimmen\n"
       "Feld für Feld überein. Ein Satz, der nicht zur Bank kann, wird mit Nummer und\n"
       "Grund gemeldet und bekommt keinen Code.\n\n"
       "  -o DATEI         die Codes in eine Datei: .pdf eine A4-Seite je Überweisung\n"
       "                   (Code und Angaben zum Ausdrucken), .png oder .svg den Code\n"
       "                   einer Überweisung (--saetze NUMMER); neu oder eine\n"
       "                   gewöhnliche Datei, ersetzt erst, wenn sie ganz geschrieben ist\n"
       "  --saetze VON-BIS nur diese Sätze (5-9, 5-, -9, 7)\n"
       "  --von, --bis     nur die Sätze dieser Tage\n"
       "  --waehrung       DM oder EUR für die ganze Datei statt nach dem Datum (ohne\n"
       "                   sie FINOVAR_WAEHRUNG, wenn gesetzt)\n"
       "  --art ART        die Art einer anders benannten Datei (wie bei finovar-export)\n\n"
       "Rückgabewert: 0 jeder Satz bekam seinen Code, 1 Sätze ohne Code oder nichts\n"
       "geschrieben, 2 falscher Aufruf, 128 + n nach dem Signal n.\n"});
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string problem;
  const std::optional<finovar::GirocodeArguments> parsed = finovar::parseGirocodeArguments(args, problem);
  if (!parsed) {
    finovar::tellWrongCall("finovar-girocode", problem, "DATEI [-o AUSGABE.pdf]");
    return 2;
  }
  finovar::requireReadableSettings();
  // The bank data finovar-sepa takes, so that the code and the SEPA file agree.
  const std::unique_ptr<finovar::BankData> banks = finovar::bankDataOfTool("finovar-girocode", std::cerr);
  if (!banks) {
    std::cerr << "Nichts geschrieben.\n";
    return 2;
  }
  return finovar::runGirocode(*parsed, *banks, std::cerr);
}
