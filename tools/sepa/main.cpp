// finovar-sepa: a transfer or debit file as a SEPA file for a bank of today.
#include <iostream>
#include <string>
#include <vector>

#include "banking/bank_data.h"
#include "platform/host/clock.h"
#include "platform/host/random_text.h"
#include "platform/host/settings.h"
#include "platform/host/standard_options.h"
#include "platform/host/time_of_day.h"
#include "tools/sepa/sepa_run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // "--version 03" chooses the message version; "--version" alone is the
  // program's version, answered with --help below.
  std::vector<char*> standard = {argv[0]};
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (finovar::namesMessageVersion(args, i)) {
      if (args[i] == "--version") ++i;
      continue;
    }
    standard.push_back(argv[i + 1]);
  }
  finovar::answerStandardOptions(
      static_cast<int>(standard.size()), standard.data(),
      {"finovar-sepa", "DATEI -o AUSGABE.xml [--version 03|02] [--saetze VON-BIS] [--von TT.MM.JJJJ] [--bis TT.MM.JJJJ]\n"
                       "       [--waehrung DM|EUR] [--mandatsdatum TT.MM.JJJJ] [--sequenz FRST|RCUR|OOFF|FNAL]\n"
                       "       [--art ART] [--pruefen]",
       "Schreibt eine Überweisungs- oder Lastschriftdatei (UEBER.*, NUEBER.*, LAST.*, NLAST.*)\n"
       "als SEPA-Datei für die Bank: Überweisungen als pain.001.001.09 (--version 03:\n"
       "pain.001.001.03 für Banken, die noch diese Fassung wollen), Lastschriften\n"
       "(Basislastschrift) als pain.008.001.08, die Fassung der SEPA-Regelwerke seit 2023\n"
       "(--version 02: pain.008.001.02, die ältere, für Banken, die noch diese wollen).\n"
       "IBAN und BIC werden aus Kontonummer und\n"
       "Bankleitzahl gebildet, jedes Konto nach dem Prüfverfahren seiner Bank geprüft.\n"
       "Die IBAN folgt der Standardregel; einige Banken bilden IBANs nach eigenen Regeln,\n"
       "die Bank bestätigt die IBAN.\n\n"
       "Beträge von Sätzen vor dem 01.01.2002 sind DM und werden zum festen Kurs 1,95583\n"
       "in Euro umgerechnet und auf den Cent gerundet, spätere sind Euro; --waehrung DM\n"
       "oder EUR gilt für die ganze Datei. Je eigenes Konto und Datum ein Sammelauftrag.\n"
       "Lastschriften brauchen die Gläubiger-ID in FINOVAR_GLAEUBIGER_ID, das Datum der\n"
       "Mandate (--mandatsdatum) und die Sequenz (--sequenz, sonst RCUR); das Mandat\n"
       "eines Zahlungspflichtigen ist seine Vereinbarung in Konto.dat, sonst KONTO-Nummer.\n\n"
       "  -o DATEI         die SEPA-Datei (neu oder eine gewöhnliche Datei; sie wird erst\n"
       "                   ersetzt, wenn sie ganz geschrieben ist)\n"
       "  --saetze VON-BIS nur diese Sätze (5-9, 5-, -9, 7)\n"
       "  --von, --bis     nur die Sätze dieser Tage\n"
       "  --pruefen        nur prüfen und melden, nichts schreiben\n\n"
       "Ein Satz, der nicht zur Bank kann (Konto passt nicht, Bankleitzahl unbekannt,\n"
       "Betrag keine Zahl oder nicht über 0, kein Name), wird mit Nummer und Grund\n"
       "gemeldet und nicht übernommen. Die Fehlerausgabe endet mit Anzahl und Summe in\n"
       "Euro und DM. Rückgabewert: 0 alles übernommen, 1 Sätze ausgelassen oder nichts\n"
       "geschrieben, 2 falscher Aufruf oder fehlende Einstellung.\n"});
  std::string problem;
  const std::optional<finovar::SepaArguments> parsed = finovar::parseSepaArguments(args, problem);
  if (!parsed) {
    std::cerr << "finovar-sepa: " << problem << ". Aufruf: finovar-sepa DATEI -o AUSGABE.xml (mehr: --help)\n";
    return 2;
  }
  finovar::requireReadableSettings();
  std::string bankProblem;
  std::unique_ptr<finovar::BankData> banks;
  if (const std::optional<std::string> named = finovar::bankDataSetting()) {
    // The file the user named, or nothing: no file goes out on other data.
    banks = finovar::BankData::fromBankCodeFile(*named, bankProblem);
    if (!banks) {
      std::cerr << "finovar-sepa: FINOVAR_BANKDATEN: " << bankProblem << " Nichts geschrieben.\n";
      return 2;
    }
  } else {
    banks = finovar::BankData::installed(bankProblem);
    if (!bankProblem.empty()) std::cerr << "finovar-sepa: " << bankProblem << " Die BICs bleiben leer.\n";
  }
  const finovar::SystemClock clock(".");
  const finovar::SepaContext context{*banks, finovar::creditorIdSetting(), clock.today(), finovar::timeOfDayNow(),
                                        finovar::randomLettersAndDigits(8)};
  return finovar::runSepa(*parsed, context, std::cerr);
}
